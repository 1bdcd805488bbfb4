#include "support/peers/print_system.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace support {

namespace {

/// Keeps a job as "NAME.pdf" in the folder of its device address, keeper:FOLDER, and first the options that
/// the queue hands the printer with it, its copies among them, as "NAME.options". Without arguments a
/// backend tells what it is.
constexpr auto backend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct keeper "Unknown" "Keeps each job"'; exit 0; }
folder=${DEVICE_URI#keeper:}
printf 'copies=%s %s\n' "$4" "$5" >"$folder/.options$1" && mv "$folder/.options$1" "$folder/$3.options" &&
    cat ${6:+"$6"} >"$folder/.job$1" && mv "$folder/.job$1" "$folder/$3.pdf"
)";

void write(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
    file.setPermissions(permissions);
}

} // namespace

PrintSystem::PrintSystem()
{
    const QDir folder(m_folder.path());
    for (const char* sub : {"spool", "cache", "state", "temp", "log", "printed", "bin/backend"})
        folder.mkpath(sub);
    // The scheduler runs its helpers from the system's folder of programs, and the backend from ours.
    for (const char* sub : {"daemon", "filter", "cgi-bin", "monitor", "notifier", "driver"})
        QFile::link("/usr/lib/cups/" + QString(sub), folder.filePath("bin/") + sub);
    // Owned by the user alone, so that a scheduler started by root runs it as root.
    write(folder.filePath("bin/backend/keeper"), backend, QFile::ReadOwner | QFile::ExeOwner);
    const auto in = [&](const char* path) { return folder.filePath(path).toUtf8(); };
    write(folder.filePath("cups-files.conf"),
          "ServerRoot " + in(".") + "\nServerBin " + in("bin") + "\nRequestRoot " + in("spool") +
              "\nCacheDir " + in("cache") + "\nStateDir " + in("state") + "\nTempDir " + in("temp") +
              "\nErrorLog " + in("log/error_log") + "\nAccessLog " + in("log/access_log") + "\nPageLog " +
              in("log/page_log") + "\nPrintcap " + in("printcap") + "\nDataDir /usr/share/cups\n",
          QFile::ReadOwner | QFile::WriteOwner);
    // The scheduler writes a job's file at once, and not half a minute later: a job that it has let go of
    // meanwhile would be listed without its attributes, its name among them.
    write(folder.filePath("cupsd.conf"),
          "Listen " + in("socket") +
              "\nBrowsing No\nWebInterface No\nLogLevel info\nDefaultAuthType None\nDirtyCleanInterval 0\n"
              "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
              "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n",
          QFile::ReadOwner | QFile::WriteOwner);

    start();

    // Both this process, through the library, and the tools below print to it.
    qputenv("CUPS_SERVER", in("socket"));
    cupsSetServer(in("socket").constData());
    run("lpadmin", {"-p", queue, "-E", "-v", "keeper:" + folder.filePath("printed"), "-P", KEEPER_PPD});
    run("lpadmin", {"-d", queue});
}

PrintSystem::~PrintSystem()
{
    m_door.reset();
    stop();
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QByteArray PrintSystem::printed(const QString& jobName)
{
    // The program leaves as soon as the scheduler has the job, so this waits until the scheduler has ended
    // every job, which it does once the backend has written the file.
    int unfinished = -1;
    const bool ended = QTest::qWaitFor([&] { return (unfinished = unfinishedJobs()) <= 0; }, printingTakes);
    if (unfinished < 0)
        return {};
    if (!ended) {
        ADD_FAILURE() << unfinished << " jobs did not end within " << printingTakes << " ms\n"
                      << log().toStdString();
        return {};
    }
    QFile file(QDir(m_folder.filePath("printed")).filePath(jobName + ".pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PrintSystem::unfinishedJobs() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs(&jobs, queue, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    if (count < 0)
        ADD_FAILURE() << "The print system could not be asked for its jobs: " << cupsLastErrorString();
    return count;
}

QMap<QString, QString> PrintSystem::printedOptions(const QString& jobName) const
{
    QFile file(QDir(m_folder.filePath("printed")).filePath(jobName + ".options"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(file.readAll().trimmed().constData(), 0, &options);
    QMap<QString, QString> named;
    for (int index = 0; index < count; ++index)
        named.insert(options[index].name, options[index].value);
    cupsFreeOptions(count, options);
    return named;
}

QStringList PrintSystem::jobStates(const QString& jobName) const
{
    QStringList states;
    for (const auto& job : jobs(jobName).value_or(QList<QMap<QString, QString>>()))
        states.append(job.value("job-state"));
    return states;
}

std::optional<QList<QMap<QString, QString>>> PrintSystem::jobs(const QString& jobName) const
{
    // A job that the scheduler is still writing down may be listed without its attributes, its name among
    // them, so such a list is asked for again for a while.
    std::optional<QList<QMap<QString, QString>>> all;
    const bool whole = QTest::qWaitFor(
        [&] {
            all = allJobs();
            return !all ||
                   std::ranges::all_of(*all, [](const auto& job) { return job.contains("job-name"); });
        },
        printingTakes);
    if (!all)
        return std::nullopt;
    if (!whole)
        ADD_FAILURE() << "The print system lists a job without its attributes for " << printingTakes
                      << " ms\n"
                      << log().toStdString();
    QList<QMap<QString, QString>> named;
    for (const auto& job : *all) {
        if (job.value("job-name") == jobName)
            named.append(job);
    }
    return named;
}

std::optional<QList<QMap<QString, QString>>> PrintSystem::allJobs() const
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/printers/" + QByteArray(queue));
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // The scheduler shows a job's name to its owner alone.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ADD_FAILURE() << "The print system could not be asked for its jobs: " << cupsLastErrorString();
        ippDelete(response);
        return std::nullopt;
    }
    // Jobs come oldest first, each as a group of attributes, after the group of the answer's own.
    QList<QMap<QString, QString>> all;
    QMap<QString, QString> job;
    const auto endOfGroup = [&] {
        if (job.contains("job-id"))
            all.append(job);
        job.clear();
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        if (!ippGetName(attribute)) {
            endOfGroup();
            continue;
        }
        char value[1024];
        ippAttributeString(attribute, value, sizeof(value));
        job[ippGetName(attribute)] = QString::fromUtf8(value);
    }
    endOfGroup();
    ippDelete(response);
    return all;
}

void PrintSystem::rejectJobs()
{
    run("cupsreject", {queue});
}

void PrintSystem::start()
{
    const QDir folder(m_folder.path());
    // A scheduler that was killed leaves its socket.
    QFile::remove(folder.filePath("socket"));
    m_scheduler.emplace("cupsd", QStringList{"-f", "-c", folder.filePath("cupsd.conf"), "-s",
                                             folder.filePath("cups-files.conf")});
    // The socket's file is there once the scheduler has bound it, which may be a while before it answers:
    // lpadmin run in between fails. So it waits for an answer to a request.
    if (!QTest::qWaitFor([&] { return QFile::exists(folder.filePath("socket")) && answers(); }, 30'000))
        throw std::runtime_error(("the print system did not start: " + log()).toStdString());
}

bool PrintSystem::answers() const
{
    constexpr int connectionTakes = 1'000; // ms
    http_t* connection = httpConnect2(m_folder.filePath("socket").toUtf8().constData(), 0, nullptr, AF_UNSPEC,
                                      HTTP_ENCRYPTION_NEVER, 1, connectionTakes, nullptr);
    if (!connection)
        return false;
    // Any answer will do, even that there is no default queue yet.
    ipp_t* response = cupsDoRequest(connection, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = response != nullptr;
    ippDelete(response);
    httpClose(connection);
    return answered;
}

void PrintSystem::pause()
{
    m_scheduler->signal(SIGSTOP);
}

void PrintSystem::resume()
{
    if (m_scheduler)
        m_scheduler->signal(SIGCONT);
}

void PrintSystem::holdDocuments(qsizetype passed)
{
    m_held = 0;
    m_door = std::make_unique<QLocalServer>();
    const QString door = m_folder.filePath("door");
    if (!m_door->listen(door))
        throw std::runtime_error(("cannot listen at " + door).toStdString());
    // The library reads it anew in each thread, but this one has been told the scheduler's own.
    qputenv("CUPS_SERVER", door.toUtf8());
    QObject::connect(m_door.get(), &QLocalServer::newConnection, m_door.get(), [this, passed] {
        while (QLocalSocket* program = m_door->nextPendingConnection()) {
            program->setProperty("passed", passed);
            pass(program);
        }
    });
}

void PrintSystem::pass(QLocalSocket* program)
{
    auto* scheduler = new QLocalSocket(program);
    QObject::connect(scheduler, &QLocalSocket::readyRead, program,
                     [program, scheduler] { program->write(scheduler->readAll()); });
    QObject::connect(program, &QLocalSocket::readyRead, scheduler, [this, program, scheduler] {
        const QByteArray sent = program->readAll();
        const qsizetype passed = program->property("passed").toLongLong();
        scheduler->write(sent.left(passed));
        program->setProperty("passed", std::max<qsizetype>(0, passed - sent.size()));
        m_held += std::max<qsizetype>(0, sent.size() - passed);
    });
    const auto end = [program] {
        program->disconnectFromServer();
        program->deleteLater();
    };
    QObject::connect(scheduler, &QLocalSocket::disconnected, program, end);
    QObject::connect(scheduler, &QLocalSocket::errorOccurred, program, end);
    QObject::connect(program, &QLocalSocket::disconnected, program, end);
    scheduler->connectToServer(m_folder.filePath("socket"));
}

void PrintSystem::stop()
{
    resume();
    if (m_scheduler) {
        // A scheduler just let go on can take the signal between looking for one and waiting for its
        // sockets, and then sleeps until its next timer, half a minute on; another signal wakes it.
        EXPECT_EQ(m_scheduler->stop(200), 0) << log().toStdString();
        m_scheduler.reset();
    }
}

QString PrintSystem::log() const
{
    QFile file(m_folder.filePath("log/error_log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void PrintSystem::run(const QString& tool, const QStringList& arguments)
{
    ChildProcess process(tool, arguments);
    if (process.wait() != 0)
        throw std::runtime_error((tool + " failed: " + process.log() + log()).toStdString());
}

} // namespace support
