#include "platform/system/print_queue.h"

#include "platform/printing.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QPrintEngine>
#include <QPrinter>
#include <QScopeGuard>

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::system {

namespace {

/// Where Qt's print dialog leaves the options that it hands to the print system itself, as names and
/// values in turn: the pages, the page set, pages per sheet, the banners and the like.
constexpr auto dialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
constexpr qsizetype writeSize = 65'536; // bytes
/// How often a wait for the print system looks whether the job has been given up.
constexpr double givenUpLooks = 0.25; // s
constexpr int connectWithin = 30'000; // ms
/// A job cut off is cancelled as soon as the print system can be reached again, if that is within this time.
constexpr auto cancelTriesFor = std::chrono::minutes(10);
constexpr auto betweenCancelTries = std::chrono::seconds(1);

// The functions of libcups that a print takes. The program does not link the library, which would load it
// and all that it needs, from Kerberos to GnuTLS, at every start.
// clang-format off
#define CUPS_FUNCTIONS(function) \
    function(httpConnect2) \
    function(httpSetTimeout) \
    function(httpClose) \
    function(httpGetStatus) \
    function(cupsServer) \
    function(cupsEncryption) \
    function(ippPort) \
    function(cupsGetNamedDest) \
    function(cupsCopyDestInfo) \
    function(cupsCheckDestSupported) \
    function(cupsCreateDestJob) \
    function(cupsStartDestDocument) \
    function(cupsWriteRequestData) \
    function(cupsFinishDestDocument) \
    function(cupsCancelDestJob) \
    function(cupsFreeDestInfo) \
    function(cupsFreeDests) \
    function(cupsAddOption) \
    function(cupsFreeOptions) \
    function(cupsLastErrorString)
// clang-format on

struct Cups {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name.
#define CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    CUPS_FUNCTIONS(CUPS_MEMBER)
#undef CUPS_MEMBER
};

/// Null when the library or one of its functions is missing, which is logged once.
const Cups* cups()
{
    static const std::optional<Cups> loaded = []() -> std::optional<Cups> {
        QLibrary library("cups", 2);
        Cups functions;
#define CUPS_RESOLVE(name)                                                                                   \
    functions.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                            \
    if (!functions.name) {                                                                                   \
        qWarning("The print system's library cannot be used: %s", qPrintable(library.errorString()));        \
        return std::nullopt;                                                                                 \
    }
        CUPS_FUNCTIONS(CUPS_RESOLVE)
#undef CUPS_RESOLVE
        return functions;
    }();
    return loaded ? &*loaded : nullptr;
}

/// The document is one page, which a range or a set of pages could only leave out.
bool choosesPages(const QString& option)
{
    return option == u"page-ranges" || option == u"page-set";
}

bool refused(const Cups& cups, const char* step)
{
    qWarning("The print system did not take the job, %s: %s", step, cups.cupsLastErrorString());
    return false;
}

bool accepted(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

/// The last request on the connection had an answer. A print system that ends before it answers leaves the
/// library's last status as it was, which may be a success.
bool answered(const Cups& cups, http_t* http)
{
    return cups.httpGetStatus(http) >= HTTP_STATUS_OK;
}

QByteArray sides(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return CUPS_SIDES_ONE_SIDED;
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? CUPS_SIDES_TWO_SIDED_PORTRAIT
                                                                           : CUPS_SIDES_TWO_SIDED_LANDSCAPE;
    case QPrinter::DuplexLongSide:
        return CUPS_SIDES_TWO_SIDED_PORTRAIT;
    case QPrinter::DuplexShortSide:
        return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
    }
    return CUPS_SIDES_ONE_SIDED;
}

/// Writes the document into the job that the print system made for it.
bool sendDocument(const Cups& cups, http_t* http, cups_dest_t* destination, cups_dinfo_t* info, int job,
                  const QByteArray& title, const QByteArray& pdf)
{
    if (cups.cupsStartDestDocument(http, destination, info, job, title, CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        return refused(cups, "starting the document");
    bool written = true;
    for (qsizetype from = 0; written && from < pdf.size(); from += writeSize) {
        const qsizetype size = std::min(writeSize, pdf.size() - from);
        written =
            cups.cupsWriteRequestData(http, pdf.constData() + from, size_t(size)) == HTTP_STATUS_CONTINUE;
    }
    // The answer tells why the writing stopped, if it did.
    if (!accepted(cups.cupsFinishDestDocument(http, destination, info)) || !written)
        return refused(cups, written ? "finishing the document" : "writing the document");
    if (!answered(cups, http)) {
        qWarning("The print system did not take the job, finishing the document: no answer came");
        return false;
    }
    return true;
}

} // namespace

QueueJob queueJob(const QPrinter& printer)
{
    QueueJob job{printer.printerName().toUtf8(),
                 printer.docName().toUtf8(),
                 {},
                 printer.colorMode() == QPrinter::GrayScale};
    job.options.emplace_back("media", printer.pageLayout().pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        job.options.emplace_back(CUPS_COPIES, QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            job.options.emplace_back("Collate", "True");
    }
    job.options.emplace_back(CUPS_SIDES, sides(printer));
    const QStringList chosen = printer.printEngine()->property(dialogOptions).toStringList();
    for (qsizetype name = 0; name + 1 < chosen.size(); name += 2) {
        if (!choosesPages(chosen[name]))
            job.options.emplace_back(chosen[name].toUtf8(), chosen[name + 1].toUtf8());
    }
    return job;
}

/// The jobs' threads that have not ended yet.
struct RunningJobs {
    std::mutex changing;
    std::condition_variable ended;
    int count = 0;
};

/// Never destroyed: a thread that still waits for the print system as the program ends holds it to the last.
RunningJobs& runningJobs()
{
    static auto* const running = new RunningJobs;
    return *running;
}

struct QueueSending::Shared {
    std::atomic<bool> givenUp = false;
    /// Holds off giving up while an answer goes to the window's thread.
    std::mutex answering;
    /// Called on the window's thread.
    std::function<void(bool)> taken;
};

namespace {

int keepWaiting(http_t* /*http*/, void* /*data*/)
{
    return 1;
}

int waitUnlessGivenUp(http_t* /*http*/, void* givenUp)
{
    return static_cast<const std::atomic<bool>*>(givenUp)->load() ? 0 : 1;
}

/// A connection of the thread's own to the scheduler, as the library's default one would be, which waits for
/// the scheduler for as long as it takes. Null when the scheduler cannot be reached.
class Connection {
public:
    explicit Connection(const Cups& cups)
        : m_cups(cups), m_http(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                                 cups.cupsEncryption(), 1, connectWithin, nullptr))
    {
        if (m_http)
            cups.httpSetTimeout(m_http, givenUpLooks, keepWaiting, nullptr);
    }
    Connection(const Connection&) = delete;
    ~Connection()
    {
        if (m_http)
            m_cups.httpClose(m_http);
    }

    /// From now on a wait ends with a failure once the flag is set.
    void stopWaitingWhen(const std::atomic<bool>& givenUp) const
    {
        // The library takes the flag as its own data, which it only hands back to the callback.
        m_cups.httpSetTimeout(m_http, givenUpLooks, waitUnlessGivenUp,
                              const_cast<std::atomic<bool>*>(&givenUp));
    }

    operator http_t*() const { return m_http; }

private:
    const Cups& m_cups;
    http_t* m_http;
};

/// Cancels the job over a connection of its own, as the one that the job went over may be lost. A print
/// system that cannot be reached is tried again for a while, as it may be starting again.
void cancelJob(const Cups& cups, cups_dest_t* destination, int job)
{
    const auto until = std::chrono::steady_clock::now() + cancelTriesFor;
    while (true) {
        const Connection http(cups);
        if (http) {
            const ipp_status_t status = cups.cupsCancelDestJob(http, destination, job);
            if (answered(cups, http) && accepted(status))
                return;
            // Short of a server error, a refusal is final, such as one of a job that is already gone.
            if (answered(cups, http) && status < IPP_STATUS_ERROR_INTERNAL) {
                refused(cups, "cancelling the unfinished job");
                return;
            }
        }
        if (std::chrono::steady_clock::now() >= until) {
            refused(cups, "cancelling the unfinished job");
            return;
        }
        std::this_thread::sleep_for(betweenCancelTries);
    }
}

/// Has the answer called on the window's thread. False when the job has been given up, and nobody hears.
bool answer(const std::shared_ptr<QueueSending::Shared>& shared, bool printed)
{
    const std::scoped_lock lock(shared->answering);
    if (shared->givenUp)
        return false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared, printed] {
            // The answer may give the job up, and with it what it calls.
            const auto taken = std::move(shared->taken);
            if (!shared->givenUp && taken)
                taken(printed);
        },
        Qt::QueuedConnection);
    return true;
}

/// The job as the print queue's thread sends it, from finding the queue to cancelling what is left of it.
void sendJob(const Cups& cups, const std::shared_ptr<QueueSending::Shared>& shared, const QueueJob& job,
             const QByteArray& pdf)
{
    const Connection http(cups);
    if (!http) {
        answer(shared, refused(cups, "connecting to the print system"));
        return;
    }
    const QList<QByteArray> name = job.printer.split('/');
    cups_dest_t* destination =
        cups.cupsGetNamedDest(http, name[0], name.size() > 1 ? name[1].constData() : nullptr);
    if (!destination) {
        answer(shared, refused(cups, "finding the queue"));
        return;
    }
    const auto freeDestination = qScopeGuard([&] { cups.cupsFreeDests(1, destination); });
    cups_dinfo_t* info = cups.cupsCopyDestInfo(http, destination);
    if (!info) {
        answer(shared, refused(cups, "reading the queue"));
        return;
    }
    const auto freeInfo = qScopeGuard([&] { cups.cupsFreeDestInfo(info); });

    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [option, value] : job.options)
        count = cups.cupsAddOption(option, value, count, &options);
    const auto freeOptions = qScopeGuard([&] { cups.cupsFreeOptions(count, options); });
    const char* colour = job.monochrome ? CUPS_PRINT_COLOR_MODE_MONOCHROME : CUPS_PRINT_COLOR_MODE_COLOR;
    if (job.monochrome || cups.cupsCheckDestSupported(http, destination, info, CUPS_PRINT_COLOR_MODE, colour))
        count = cups.cupsAddOption(CUPS_PRINT_COLOR_MODE, colour, count, &options);

    // A job given up before it is made is not made. One given up while the print system makes it is waited
    // for all the same, so that it can be cancelled.
    if (shared->givenUp)
        return;
    int id = 0;
    if (!accepted(cups.cupsCreateDestJob(http, destination, info, &id, job.title, count, options))) {
        answer(shared, refused(cups, "creating the job"));
        return;
    }
    http.stopWaitingWhen(shared->givenUp);
    const bool printed = !shared->givenUp && sendDocument(cups, http, destination, info, id, job.title, pdf);
    // A job without its document would wait for it, and then print nothing or a part; and one given up has
    // been called not printed.
    if (!answer(shared, printed) || !printed)
        cancelJob(cups, destination, id);
}

/// Any answer will do, and this one is small.
void askPrintSystem(const Cups& cups, const std::shared_ptr<QueueSending::Shared>& shared)
{
    const Connection http(cups);
    if (http) {
        http.stopWaitingWhen(shared->givenUp);
        if (cups_dest_t* destination = cups.cupsGetNamedDest(http, nullptr, nullptr))
            cups.cupsFreeDests(1, destination);
    }
    answer(shared, true);
}

/// Gives the job or the question up, and calls nothing from now on.
void giveUp(QueueSending::Shared& shared)
{
    const std::scoped_lock lock(shared.answering);
    shared.givenUp = true;
    shared.taken = nullptr;
}

} // namespace

QueueSending::QueueSending(QueueJob job, QByteArray pdf, std::function<void(bool taken)> taken)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->taken = std::move(taken);
    const Cups* loaded = cups();
    if (!loaded) {
        answer(m_shared, false);
        return;
    }
    // The thread holds what it needs, and ends by itself, however long the print system takes.
    RunningJobs& running = runningJobs();
    {
        const std::scoped_lock lock(running.changing);
        ++running.count;
    }
    std::thread([&cups = *loaded, &running, shared = m_shared, job = std::move(job), pdf = std::move(pdf)] {
        sendJob(cups, shared, job, pdf);
        const std::scoped_lock lock(running.changing);
        --running.count;
        running.ended.notify_all();
    }).detach();
}

QueueSending::~QueueSending()
{
    giveUp(*m_shared);
}

bool letJobsEnd(std::chrono::milliseconds within)
{
    RunningJobs& running = runningJobs();
    std::unique_lock lock(running.changing);
    if (running.ended.wait_for(lock, within, [&] { return running.count == 0; }))
        return true;
    qWarning("The print system did not answer within %lld ms: a print given up may stay in its queue",
             qlonglong(within.count()));
    return false;
}

PrintSystemQuestion::PrintSystemQuestion(std::function<void(bool answered)> answered)
    : m_shared(std::make_shared<QueueSending::Shared>())
{
    m_shared->taken = std::move(answered);
    services().clock->schedule(PrintJob::printSystemAnswersWithin, [asked = std::weak_ptr(m_shared)] {
        const auto shared = asked.lock();
        if (!shared)
            return;
        // What is called is only ever touched on this thread.
        const auto silent = std::move(shared->taken);
        giveUp(*shared);
        if (silent) {
            qWarning("The print system did not answer within %d s",
                     PrintJob::printSystemAnswersWithin / 1000);
            silent(false);
        }
    });
    const Cups* loaded = cups();
    if (!loaded) {
        answer(m_shared, true);
        return;
    }
    // As a job's, the thread ends by itself, however long the print system takes.
    std::thread([&cups = *loaded, shared = m_shared] { askPrintSystem(cups, shared); }).detach();
}

PrintSystemQuestion::~PrintSystemQuestion()
{
    giveUp(*m_shared);
}

} // namespace platform::system
