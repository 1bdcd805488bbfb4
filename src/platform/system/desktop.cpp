#include "platform/stage.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace platform::system {

namespace {

class SystemDesktop final : public Desktop {
public:
    void openInBrowser(const QUrl& address) override { QDesktopServices::openUrl(address); }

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

    std::unique_ptr<QPagedPaintDevice> choosePrinter() override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(printer.get(), &stage().window());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer;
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
