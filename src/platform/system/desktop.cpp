#include "platform/printing.h"
#include "platform/stage.h"
#include "platform/system/print_queue.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>

namespace platform::system {

namespace {

/// When xdg-open starts the browser itself, it answers only when the browser ends, with the browser's exit
/// code, which may be long after the page was shown. A failure later than this is taken for that.
constexpr qint64 openerAnswersWithin = 5000; // ms

/// How long a page that sends the browser on is kept after its opener answered, for a browser that was
/// already running, to which the opener only hands the page's path, to read it.
constexpr int pageKeptFor = 60'000; // ms

/// A folder that no other account may enter: the user's runtime folder where the login has one of the
/// user's own, else one below the user's cache, made for this. Empty when neither will do.
QString privateFolder()
{
    const auto isPrivate = [](const QByteArray& path) {
        struct stat status {};
        return lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
               status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    };
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivate(runtime))
        return QFile::decodeName(runtime);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString own = cache + "/vantoscope-pages";
    QDir().mkpath(cache);
    mkdir(QFile::encodeName(own).constData(), S_IRWXU);
    return isPrivate(QFile::encodeName(own)) ? own : QString();
}

/// A page that sends the browser on to the address, written where only this user may read it, whose path
/// is all that the opener's and the browser's command lines then show: every account reads every command
/// line, and the address of a PDF or a download holds its secret name. Empty when it cannot be written.
QString forwardingPage(const QUrl& address)
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return {};
    constexpr int nameBytes = 16;
    QByteArray random(nameBytes, '\0');
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QString path = folder + "/vantoscope-" + QString::fromLatin1(random.toHex()) + ".html";
    const QByteArray escaped = address.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8();
    // The script replaces the page in the history, so that Back does not lead to it once it is gone.
    const QByteArray page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" "
        "content=\"0;url=" +
        escaped + "\"><title>Vantoscope</title></head>\n<body><a href=\"" + escaped + "\">" + escaped +
        "</a><script>location.replace(document.links[0].href)</script></body></html>\n";
    const int file = open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return {};
    const bool written = write(file, page.constData(), size_t(page.size())) == page.size();
    if (close(file) != 0 || !written) {
        QFile::remove(path);
        return {};
    }
    return path;
}

/// A printer or a file of the print dialog. Qt's own engine does not check that the print system or the
/// file took the whole job, so the document goes to either from here.
class DialogPrintout final : public Printout {
public:
    QPageLayout pageLayout() const override { return printer.pageLayout(); }

    void deliver(const QByteArray& pdf, std::function<void(bool taken)> taken) override
    {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            taken(saveWhole(printer.outputFileName(), pdf));
        else
            m_sending.emplace(queueJob(printer), pdf, std::move(taken));
    }

    QPrinter printer{QPrinter::HighResolution};

private:
    std::optional<QueueSending> m_sending;
};

/// What a print system that did not answer in time was given: the report is not printed.
class UnansweredPrintout final : public Printout {
public:
    QPageLayout pageLayout() const override { return {QPageSize(QPageSize::A4), QPageLayout::Portrait, {}}; }
    void deliver(const QByteArray& /*pdf*/, std::function<void(bool taken)> taken) override { taken(false); }
};

/// Qt's print dialog, which sets the printer up for the chosen queue, and shows the queue's properties, only
/// once the print system has answered a question of its own, and is closed as cancelled when the print system
/// stays silent. A file needs no print system.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) { askBeforeProperties(); }

    /// The dialog was accepted, and closed as the print system did not answer.
    bool unanswered() const { return m_unanswered; }

    void accept() override
    {
        afterAnswer([this] { QPrintDialog::accept(); });
    }

private:
    /// Runs the step at once for a file, and for a queue once the print system has answered; a press again
    /// meanwhile waits for the same answer.
    void afterAnswer(std::function<void()> step)
    {
        if (m_question)
            return;
        if (printer()->outputFormat() == QPrinter::PdfFormat) {
            step();
            return;
        }
        // The print system may still stop before Qt asks it, which a question cannot help.
        m_question.emplace([this, step = std::move(step)](bool answered) {
            // Qt's accept may keep the dialog open, such as for options that conflict, for another try.
            m_question.reset();
            if (answered) {
                step();
                return;
            }
            m_unanswered = true;
            reject();
        });
    }

    /// Qt's Properties reads the queue's options from the print system over the library's default connection,
    /// so its button is taken over where Qt 6's dialog is as expected, and left as it is otherwise.
    void askBeforeProperties()
    {
        auto* button = findChild<QPushButton*>("properties");
        auto* widget = findChild<QWidget*>("QPrintWidget");
        constexpr auto slot = "_q_btnPropertiesClicked";
        if (!button || !widget || widget->metaObject()->indexOfSlot("_q_btnPropertiesClicked()") < 0 ||
            !disconnect(button, SIGNAL(clicked()), widget, SLOT(_q_btnPropertiesClicked())))
            return;
        connect(button, &QPushButton::clicked, this,
                [this, widget] { afterAnswer([widget] { QMetaObject::invokeMethod(widget, slot); }); });
    }

    std::optional<PrintSystemQuestion> m_question;
    bool m_unanswered = false;
};

/// Whether the print system answers, while the window goes on drawing and laying out. The input waits
/// meanwhile, as the print it came for is not on the screen yet. Null when the program quits first.
std::optional<bool> printSystemAnswers()
{
    QEventLoop waiting;
    std::optional<bool> answers;
    const PrintSystemQuestion question([&](bool answered) {
        answers = answered;
        waiting.quit();
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    return answers;
}

/// An opener that the program can let go of while it runs, which goes on as it would after the program
/// ends. Qt's own would kill it, and with it a browser that it runs.
class Opener final : public QProcess {
public:
    using QProcess::QProcess;

    /// It answers nothing from now on, and stays as it is when this is destroyed.
    void letGo()
    {
        disconnect();
        setProcessState(NotRunning);
    }
};

class SystemDesktop final : public Desktop {
public:
    /// An opener that still runs, as one does while the browser that it started stays open, is let go: the
    /// browser stays, and nothing waits for the program.
    ~SystemDesktop() override
    {
        for (const auto& opener : m_openers) {
            if (opener) {
                opener->letGo();
                delete opener;
            }
        }
        for (const QString& page : m_pages)
            QFile::remove(page);
    }

    /// Qt's own opener tells only whether the opener started, so the program waits for the opener's answer.
    /// The opener is handed a page that sends the browser on, which goes a while after the opener answered,
    /// or with the program.
    void openInBrowser(const QUrl& address, std::function<void()> failed) override
    {
        const qint64 started = services().clock->now();
        const QString page = forwardingPage(address);
        if (page.isEmpty()) {
            qWarning(
                "The browser was not opened: no page could be written in a folder of this user's alone.");
            if (failed)
                QTimer::singleShot(0, std::move(failed));
            return;
        }
        m_pages.insert(page);
        auto* opener = new Opener(qApp);
        std::erase_if(m_openers, [](const QPointer<Opener>& earlier) { return earlier.isNull(); });
        m_openers.emplace_back(opener);
        opener->setProgram("xdg-open");
        opener->setArguments({page});
        opener->setProcessChannelMode(QProcess::ForwardedChannels);
        opener->setStandardInputFile(QProcess::nullDevice());
        const auto answered = [this, opener, page, started, failed = std::move(failed)](bool opened) {
            if (!opened && failed && services().clock->now() - started <= openerAnswersWithin)
                failed();
            opener->deleteLater();
            after(pageKeptFor, this, [this, page] {
                m_pages.erase(page);
                QFile::remove(page);
            });
        };
        QObject::connect(opener, &QProcess::finished, opener,
                         [answered](int code, QProcess::ExitStatus status) {
                             answered(status == QProcess::NormalExit && code == 0);
                         });
        QObject::connect(opener, &QProcess::errorOccurred, opener, [answered](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                answered(false);
        });
        opener->start();
    }

    void chooseFile(const FileFilter& filter, Chosen chosen) override
    {
        // Qt reads the patterns from the brackets that end the description.
        const QString patterns = '(' + QString(filter.patterns).replace(';', ' ') + ')';
        choose(filter.description.endsWith(patterns) ? filter.description
                                                     : filter.description + ' ' + patterns,
               QStandardPaths::DownloadLocation, std::move(chosen));
    }

    bool canBrowsePhotos() const override { return true; }

    void choosePhoto(Chosen chosen) override
    {
        choose("JPEG, PNG, WebP, TIFF (*.jpg *.jpeg *.png *.webp *.tif *.tiff *.JPG *.JPEG *.PNG)",
               QStandardPaths::PicturesLocation, std::move(chosen));
    }

    std::unique_ptr<Printout> choosePrinter(const QString& jobName) override
    {
        // Qt's printer asks the print system for its default queue as soon as it is made.
        const std::optional<bool> answers = printSystemAnswers();
        if (!answers)
            return nullptr;
        if (!*answers)
            return std::make_unique<UnansweredPrintout>();
        auto printout = std::make_unique<DialogPrintout>();
        printout->printer.setPageSize(QPageSize(QPageSize::A4));
        printout->printer.setDocName(jobName);
        PrintDialog dialog(&printout->printer, &stage().window());
        // The report is one page. The dialog ignores the option that would take its range away.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setMinMax(1, 1);
        if (dialog.exec() == QDialog::Accepted)
            return printout;
        if (dialog.unanswered())
            return std::make_unique<UnansweredPrintout>();
        return nullptr;
    }

    QString languageCode() const override
    {
        return QLocale::system().uiLanguages().value(0).section('-', 0, 0);
    }

    /// Qt's quit would ask the window to close first, which the program answers with its exit question.
    void exit() override { QApplication::exit(0); }

private:
    /// The openers that have not answered yet, and perhaps some that have.
    std::vector<QPointer<Opener>> m_openers;
    /// The pages that send the browser on that are still there.
    std::set<QString> m_pages;

    static void choose(const QString& nameFilter, QStandardPaths::StandardLocation place, Chosen chosen)
    {
        const QString folder = QStandardPaths::writableLocation(place);
        auto* dialog = new QFileDialog(&stage().window(), {},
                                       QDir(folder).exists() ? folder : QDir::homePath(), nameFilter);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
        dialog->open();
    }
};

} // namespace

Ptr<Desktop> makeDesktop()
{
    return std::make_shared<SystemDesktop>();
}

} // namespace platform::system
