#include "platform/printing.h"
#include "platform/stage.h"
#include "platform/system/print_queue.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace platform::system {

namespace {

/// When xdg-open starts the browser itself, it answers only when the browser ends, with the browser's exit
/// code, which may be long after the page was shown. A failure later than this is taken for that.
constexpr qint64 openerAnswersWithin = 5000; // ms

/// A printer or a file of the print dialog. Qt's own engine does not check that the print system or the
/// file took the whole job, so the document goes to either from here.
class DialogPrintout final : public Printout {
public:
    QPageLayout pageLayout() const override { return printer.pageLayout(); }

    bool deliver(const QByteArray& pdf) override
    {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            return saveWhole(printer.outputFileName(), pdf);
        return sendToQueue(queueJob(printer), pdf);
    }

    QPrinter printer{QPrinter::HighResolution};
};

class SystemDesktop final : public Desktop {
public:
    /// Qt's own opener tells only whether the opener started, so the program waits for the opener's answer.
    void openInBrowser(const QUrl& address, std::function<void()> failed) override
    {
        const qint64 started = services().clock->now();
        auto* opener = new QProcess(qApp);
        opener->setProgram("xdg-open");
        opener->setArguments({address.toString(QUrl::FullyEncoded)});
        opener->setProcessChannelMode(QProcess::ForwardedChannels);
        opener->setStandardInputFile(QProcess::nullDevice());
        const auto answered = [opener, started, failed = std::move(failed)](bool opened) {
            if (!opened && failed && services().clock->now() - started <= openerAnswersWithin)
                failed();
            opener->deleteLater();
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
        auto printout = std::make_unique<DialogPrintout>();
        printout->printer.setPageSize(QPageSize(QPageSize::A4));
        printout->printer.setDocName(jobName);
        QPrintDialog dialog(&printout->printer, &stage().window());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printout;
    }

    QString languageCode() const override
    {
        return QLocale::system().uiLanguages().value(0).section('-', 0, 0);
    }

    void exit() override { QApplication::quit(); }

private:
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
