// The report on paper, through a real print system and the real print dialog.

#include "app/config.h"
#include "platform/printing.h"
#include "platform/system/system.h"
#include "support/app_driver.h"
#include "support/pdf_reader.h"
#include "support/peers/print_system.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// At the results of 100 m², with the system's print dialog.
class PrintSystemFlow : public testing::Test {
protected:
    explicit PrintSystemFlow(const QString& variant = "bl_en") : user(variant)
    {
        app::config.is_ipad = false;
        user.desktop->printDialog = platform::system::makeDesktop();
        user.addWall("100");
        user.goToResults();
        user.tap("bt_print");
    }

    /// Taps Print and accepts the dialog as it opens, having done what the test asks first.
    void startPrint(const std::function<void()>& first = {})
    {
        QTimer::singleShot(0, [first] {
            if (first)
                first();
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog) << "No print dialog";
            dialog->accept();
        });
        user.tap("drukuj/mc_ok");
    }

    /// Prints, and waits until the job has been answered: the preview closes, or an alert says why not.
    void print(const std::function<void()>& first = {})
    {
        startPrint(first);
        ASSERT_TRUE(Driver::await([&] { return answered(); })) << system.log().toStdString();
    }

    bool answered() const { return !previewOpen() || user.shows("alert/bt_ok"); }

    /// Prints to that file, with no print system to print to.
    void printToFile(const QString& path)
    {
        print([&] {
            auto* file = QApplication::activeModalWidget()->findChild<QLineEdit*>("filename");
            ASSERT_TRUE(file) << "No file in the print dialog";
            file->setText(path);
        });
    }

    bool previewOpen() const { return user.shows("pages"); }

    PrintSystem system;
    AppDriver user;
};

class PrintSystemFlowInFrench : public PrintSystemFlow {
protected:
    PrintSystemFlowInFrench() : PrintSystemFlow("bl_fr") {}
};

class PrintSystemFlowInDutch : public PrintSystemFlow {
protected:
    PrintSystemFlowInDutch() : PrintSystemFlow("nl_nl") {}
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(PrintSystemFlow, PrintsTheReportAsOneA4PageNamedAfterIt)
{
    print();
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_FALSE(previewOpen());

    const PdfReader printout(system.printed("Vantoscope"));
    ASSERT_EQ(printout.pages().size(), 1) << system.log().toStdString();
    EXPECT_EQ(printout.pageSize(), "595 x 842");
    for (const char* figure : {"Wall area: 100 m²", "Gas heating: 9211 kWh/year",
                               "Electric heating: 1442 €/year", "Fuel heating: 121 t/50 years"})
        EXPECT_THAT(printout.pages()[0].toStdString(), HasSubstr(figure));
}

TEST_F(PrintSystemFlow, SaysSoAndStaysOpenWhenTheQueueRefusesTheJob)
{
    system.rejectJobs();
    print();
    EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());
    EXPECT_EQ(system.printed("Vantoscope"), "");
}

TEST_F(PrintSystemFlow, SaysSoAndStaysOpenWhenThePrintSystemStopsDuringTheDialog)
{
    print([&] { system.stop(); });
    EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());
}

TEST_F(PrintSystemFlow, HandsTheDialogsChoicesButThoseOfPagesToTheQueue)
{
    print([] {
        auto* dialog = QApplication::activeModalWidget();
        auto* copies = dialog->findChild<QSpinBox*>("copies");
        auto* longEdge = dialog->findChild<QRadioButton*>("duplexLong");
        ASSERT_TRUE(copies && longEdge) << "The print dialog lacks its options";
        copies->setValue(2);
        longEdge->setChecked(true);
    });
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    ASSERT_EQ(PdfReader(system.printed("Vantoscope")).pages().size(), 1);
    const auto job = system.jobAttributes("Vantoscope");
    EXPECT_EQ(job.value("copies"), "2");
    EXPECT_EQ(job.value("sides"), "two-sided-long-edge");
    EXPECT_EQ(job.value("media"), "A4");
    // The queue prints in colour, and the dialog leaves it so.
    EXPECT_EQ(job.value("print-color-mode"), "color");
}

TEST_F(PrintSystemFlow, SendsTheWholeReportWhenTheTemporaryFolderIsFull)
{
    SmallDisk temporary;
    SKIP_WITHOUT(temporary);
    temporary.fill();
    const QByteArray earlier = qgetenv("TMPDIR");
    {
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", earlier); });
        print();
    }
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_FALSE(previewOpen());
    const PdfReader printout(system.printed("Vantoscope"));
    ASSERT_EQ(printout.pages().size(), 1);
    EXPECT_THAT(printout.pages()[0].toStdString(), HasSubstr("Gas heating: 9211 kWh/year"));
}

TEST_F(PrintSystemFlowInDutch, SaysSoAndLeavesNoJobWhenThePrintSystemCannotKeepTheReport)
{
    SmallDisk spool(system.spool());
    SKIP_WITHOUT(spool);
    spool.fill(8 * 1024);
    print();
    EXPECT_EQ(user.text("alert/t_tresc"),
              "Het rapport is niet geprint. Controleer de printer en probeer het opnieuw.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());
    EXPECT_TRUE(Driver::await([&] { return system.unfinishedJobs() == 0; }));
}

TEST_F(PrintSystemFlowInFrench, KeepsTheFileAsItWasWhenTheDiskIsFullAndWritesItOnceThereIsRoom)
{
    SmallDisk disk;
    SKIP_WITHOUT(disk);
    system.stop();
    const QString report = disk.filePath("rapport.pdf");
    {
        QFile earlier(report);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    }
    disk.fill(8 * 1024);
    printToFile(report);
    EXPECT_EQ(user.text("alert/t_tresc"),
              "Le rapport n'a pas été imprimé. Vérifiez l'imprimante et réessayez.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());
    EXPECT_EQ(contentOf(report), "earlier");
    EXPECT_THAT(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                ElementsAre(".filler", "rapport.pdf"));

    disk.empty();
    printToFile(report);
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_FALSE(previewOpen());
    EXPECT_EQ(PdfReader(contentOf(report)).pages().size(), 1);
}

TEST_F(PrintSystemFlow, PrintsToAFileWhenThereIsNoPrintSystem)
{
    system.stop();
    const PdfReader printout;
    printToFile(printout.path());
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_FALSE(previewOpen());
    ASSERT_EQ(printout.pages().size(), 1);
    EXPECT_THAT(printout.pages()[0].toStdString(), HasSubstr("Gas heating: 9211 kWh/year"));
}

TEST_F(PrintSystemFlow, PrintsTheOnePageWhateverPagesTheDialogChose)
{
    // Pages typed past the report the dialog itself refuses, as its range ends at the report's one page.
    const auto pastThePage = [](QWidget& dialog) {
        auto* range = dialog.findChild<QRadioButton*>("printRange");
        auto* from = dialog.findChild<QSpinBox*>("from");
        auto* to = dialog.findChild<QSpinBox*>("to");
        ASSERT_TRUE(range && from && to) << "The print dialog lacks its range";
        EXPECT_EQ(from->maximum(), 1);
        EXPECT_EQ(to->maximum(), 1);
        range->setChecked(true);
        from->setValue(2);
        to->setValue(2);
    };
    const PdfReader file;
    const struct {
        const char* choice;
        std::function<void(QWidget& dialog)> choose;
        bool toFile;
    } cases[] = {
        {"a range past the page", pastThePage, false},
        {"the even pages",
         [](QWidget& dialog) {
             auto* pageSet = dialog.findChild<QComboBox*>("pageSetCombo");
             ASSERT_TRUE(pageSet) << "The print dialog lacks its page set";
             pageSet->setCurrentIndex(pageSet->findText("Even Pages"));
         },
         false},
        {"a range past the page, to a file",
         [&](QWidget& dialog) {
             auto* printers = dialog.findChild<QComboBox*>("printers");
             ASSERT_TRUE(printers) << "The print dialog lacks its printers";
             printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
             dialog.findChild<QLineEdit*>("filename")->setText(file.path());
             pastThePage(dialog);
         },
         true},
    };
    for (const auto& [choice, choose, toFile] : cases) {
        SCOPED_TRACE(choice);
        print([&] { choose(*QApplication::activeModalWidget()); });
        EXPECT_FALSE(user.shows("alert/bt_ok"));
        EXPECT_FALSE(previewOpen());
        EXPECT_EQ((toFile ? file.pages() : PdfReader(system.printed("Vantoscope")).pages()).size(), 1)
            << system.log().toStdString();
        if (!toFile) {
            const auto job = system.jobAttributes("Vantoscope");
            EXPECT_FALSE(job.contains("page-ranges")) << job.value("page-ranges").toStdString();
            EXPECT_FALSE(job.contains("page-set")) << job.value("page-set").toStdString();
        }
        user.tap("bt_print");
    }
}

TEST_F(PrintSystemFlow, GoesOnWhileThePrintSystemIsSilentAndGivesUpAfterHalfAMinute)
{
    // Qt's dialog waits for the print system itself while it sets the printer up, so the print system goes
    // silent once the dialog is done.
    startPrint([&] {
        QObject::connect(qobject_cast<QDialog*>(QApplication::activeModalWidget()), &QDialog::accepted,
                         [&] { system.pause(); });
    });
    user.wait(platform::PrintJob::printSystemAnswersWithin - 1);
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    // The window answers all along, here a wider one, which lays the preview out anew.
    user.resize({852, 1136});
    EXPECT_EQ(user.find("drukuj/scroll")->x(), 121);
    user.wait(1);
    EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());

    // Once the print system goes on, the job that was given up makes none, and another try prints.
    system.resume();
    print();
    EXPECT_FALSE(previewOpen());
    EXPECT_EQ(PdfReader(system.printed("Vantoscope")).pages().size(), 1);
    EXPECT_THAT(system.jobStates("Vantoscope"), ElementsAre("completed"));
}

TEST_F(PrintSystemFlow, QuitsWhileAJobWaitsForASilentPrintSystem)
{
    system.holdDocuments(8 * 1024);
    startPrint();
    ASSERT_TRUE(Driver::await([&] { return system.holdsADocument(); }));
    system.pause();
    user.back();
    user.back();
    user.back();
    user.tap("confirm/bt_tak");
    EXPECT_TRUE(user.desktop->exited);
    // The program ends, its stage and services first, with the job still on its way.
}

TEST_F(PrintSystemFlow, CancelsAJobCutOffOnceThePrintSystemAnswersAgain)
{
    const struct {
        const char* cut;
        std::function<void()> cutOff, goOn;
        int answerAfter; ///< ms
    } cases[] = {
        {"by its end", [&] { system.stop(); }, [&] { system.start(); }, 0},
        {"by its silence", [&] { system.pause(); }, [&] { system.resume(); },
         platform::PrintJob::printSystemAnswersWithin},
    };
    for (const auto& [cut, cutOff, goOn, answerAfter] : cases) {
        SCOPED_TRACE(cut);
        // The queue sees the job made and its document begin.
        system.holdDocuments(8 * 1024);
        startPrint();
        ASSERT_TRUE(Driver::await([&] { return system.holdsADocument(); }));
        cutOff();
        user.wait(answerAfter);
        ASSERT_TRUE(Driver::await([&] { return answered(); }));
        EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
        user.tap("alert/bt_ok");
        EXPECT_TRUE(previewOpen());

        goOn();
        EXPECT_TRUE(Driver::await([&] { return system.jobStates("Vantoscope").endsWith("canceled"); }))
            << system.jobStates("Vantoscope").join(' ').toStdString() << system.log().toStdString();
        EXPECT_EQ(system.printed("Vantoscope"), "");
    }
}
