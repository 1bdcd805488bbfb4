#include "platform/system/print_queue.h"

#include <QLibrary>
#include <QPrintEngine>
#include <QPrinter>
#include <QScopeGuard>

#include <cups/cups.h>

#include <optional>

namespace platform::system {

namespace {

/// Where Qt's print dialog leaves the options that it hands to the print system itself, as names and
/// values in turn: the pages, the page set, pages per sheet, the banners and the like.
constexpr auto dialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
constexpr qsizetype writeSize = 65'536; // bytes

// The functions of libcups that a print takes. The program does not link the library, which would load it
// and all that it needs, from Kerberos to GnuTLS, at every start.
// clang-format off
#define CUPS_FUNCTIONS(function) \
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
    const bool finished = accepted(cups.cupsFinishDestDocument(http, destination, info));
    return (written && finished) ||
           refused(cups, written ? "finishing the document" : "writing the document");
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

bool sendToQueue(const QueueJob& job, const QByteArray& pdf)
{
    const Cups* loaded = cups();
    if (!loaded)
        return false;
    const Cups& cups = *loaded;

    const QList<QByteArray> name = job.printer.split('/');
    cups_dest_t* destination =
        cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name[0], name.size() > 1 ? name[1].constData() : nullptr);
    if (!destination)
        return refused(cups, "finding the queue");
    const auto freeDestination = qScopeGuard([&] { cups.cupsFreeDests(1, destination); });
    // The library's own connection to the scheduler, as the queues that it lists are the scheduler's.
    http_t* http = CUPS_HTTP_DEFAULT;
    cups_dinfo_t* info = cups.cupsCopyDestInfo(http, destination);
    if (!info)
        return refused(cups, "reading the queue");
    const auto freeInfo = qScopeGuard([&] { cups.cupsFreeDestInfo(info); });

    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [option, value] : job.options)
        count = cups.cupsAddOption(option, value, count, &options);
    const auto freeOptions = qScopeGuard([&] { cups.cupsFreeOptions(count, options); });
    const char* colour = job.monochrome ? CUPS_PRINT_COLOR_MODE_MONOCHROME : CUPS_PRINT_COLOR_MODE_COLOR;
    if (job.monochrome || cups.cupsCheckDestSupported(http, destination, info, CUPS_PRINT_COLOR_MODE, colour))
        count = cups.cupsAddOption(CUPS_PRINT_COLOR_MODE, colour, count, &options);

    int id = 0;
    if (!accepted(cups.cupsCreateDestJob(http, destination, info, &id, job.title, count, options)))
        return refused(cups, "creating the job");
    if (sendDocument(cups, http, destination, info, id, job.title, pdf))
        return true;
    // A job without its document would wait for it, and then print nothing or a part.
    if (!accepted(cups.cupsCancelDestJob(http, destination, id)))
        refused(cups, "cancelling the unfinished job");
    return false;
}

} // namespace platform::system
