#include "server/answer_files.h"
#include "server/folder.h"
#include "server/http_server.h"
#include "server/log.h"
#include "server/pdf_receiver.h"
#include "server/project_store.h"
#include "server/report_mailer.h"
#include "server/secret_key.h"
#include "server/smtp_relay.h"
#include "server/storage.h"

#include <QCoreApplication>

#include <malloc.h>
#include <sys/stat.h>
#include <systemd/sd-daemon.h>

#include <csignal>
#include <cstring>

namespace server {

namespace {

constexpr std::chrono::hours downloadLifetime(24);
/// How often expired files are looked for, so that they take no room for long.
constexpr timespec sweepInterval{.tv_sec = 60};
/// Ends the wait for the next sweep at once: a test need not wait a minute for it, nor an administrator who
/// has set files' times back.
constexpr int sweepSignal = SIGUSR1;

/// Keeps the signals that end the program, and the sweep's, from every thread started later, for the main
/// one to wait on.
sigset_t holdSignals()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int each : {SIGINT, SIGTERM, sweepSignal})
        sigaddset(&held, each);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    return held;
}

/// A file beyond the size limit and a peer gone mid-answer end the write with an error, EFBIG or EPIPE, that
/// the request can report; the signals that come with them would end the whole server.
void ignoreWriteSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

/// The listening socket that the system holds for the server from boot (its socket unit), so that no other
/// account can take the port while the server is stopped or restarting; -1 when none was handed over, as
/// for a server started by hand.
int handedListener()
{
    const int count = sd_listen_fds(true);
    if (count < 0)
        throw std::runtime_error(std::string("cannot take the sockets handed to the server: ") +
                                 std::strerror(-count));
    if (count == 0)
        return -1;
    if (count > 1)
        throw std::runtime_error("the server takes one listening socket, and was handed " +
                                 std::to_string(count));
    if (sd_is_socket_inet(SD_LISTEN_FDS_START, AF_UNSPEC, SOCK_STREAM, 1, 0) <= 0)
        throw std::runtime_error("the socket handed to the server is no listening TCP socket");
    return SD_LISTEN_FDS_START;
}

/// glibc serves a large block from the heap of the thread that asks once a block of that size has been given
/// back, and each worker's heap then keeps its largest request's copies for good. Above a fixed size, blocks
/// are mapped on their own and go back to the system when freed.
void giveLargeBlocksBack()
{
    constexpr int ownMapping = 256 << 10;
    mallopt(M_MMAP_THRESHOLD, ownMapping);
}

void serve(const Options& options)
{
    giveLargeBlocksBack();
    ignoreWriteSignals();
    const sigset_t signals = holdSignals();
    umask(S_IRWXG | S_IRWXO); // Projects and reports are nobody else's to read.

    if (!QDir().mkpath(options.dataDir))
        throw std::runtime_error("cannot write to the folder " + options.dataDir.toStdString());
    const QString projectsPath = options.dataDir + "/projects";
    const QByteArray secret = secretKey(options.dataDir + "/project.key",
                                        [&] { return ProjectStore::keptUnderAKey(projectsPath); });
    Storage storage(options.dataDir, options.maxStorage);
    const Folder downloads(options.dataDir + "/downloads", storage, downloadLifetime);
    const Folder projects(
        projectsPath, storage, {},
        Storage::Limit{options.maxKept, "the projects kept on the server fill their share of its storage"});
    const SmtpRelay relay(options.relay);
    // Answers being sent take as much room again as the storage at most, and none of the storage's own.
    const AnswerFiles answers(options.dataDir, options.maxStorage);
    const ProjectStore store(downloads, projects, answers, secret);
    const ReportMailer mailer(relay);
    const PdfReceiver receiver(downloads);
    downloads.removeExpired();

    // Large bodies arrive on the disk of the data, not in a temporary folder that may be memory.
    Limits limits = Limits::fromEnvironment();
    limits.bodyFolder = options.dataDir;
    const HttpServer http(options.host, options.port, QUrl(VANTOSCOPE_SERVER_URL).path(),
                          {{"dysk.php", &store}, {"pdf_gen/index.php", &mailer}, {"pdf.php", &receiver}},
                          options.hostNames, handedListener(), limits);
    // Whoever started the server waits for this line.
    std::printf("Listening at %s\n", http.baseAddress().toEncoded().constData());
    std::fflush(stdout);

    for (int signal;
         (signal = sigtimedwait(&signals, nullptr, &sweepInterval)) != SIGINT && signal != SIGTERM;)
        downloads.removeExpired();
}

} // namespace

} // namespace server

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("vantoscope-server");
    QCoreApplication::setApplicationVersion(VANTOSCOPE_VERSION);
    try {
        server::serve(server::readOptions(QCoreApplication::arguments()));
    } catch (const std::exception& failure) {
        server::log(failure.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
