// The report on paper, through a real print system and the real print dialog.

#include "app/config.h"
#include "platform/printing.h"
#include "platform/system/print_queue.h"
#include "platform/system/system.h"
#include "support/app_driver.h"
#include "support/pdf_reader.h"
#include "support/peers/print_system.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <condition_variable>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Lets a stopped print system go on after a while of real time, unless it is let go first, so that a window
/// that waits for the print system after all makes the test fail rather than hang.
class SafetyNet {
public:
    static constexpr auto after = std::chrono::seconds(10);

    explicit SafetyNet(qint64 scheduler)
        : m_thread([this, scheduler] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, after, [this] { return m_letGo; })) {
                  m_caught = true;
                  ::kill(pid_t(scheduler), SIGCONT);
              }
          })
    {
    }
    SafetyNet(const SafetyNet&) = delete;
    ~SafetyNet() { letGo(); }

    /// True when it had to let the print system go on.
    bool letGo()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_letGo = true;
        }
        m_done.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        return m_caught;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_letGo = false;
    bool m_caught = false;
    std::thread m_thread;
};

/// At the results of 100 m², with the system's print dialog.
class PrintSystemFlow : public testing::Test {
protected:
    static constexpr int dialogLooks = 10; // ms

    explicit PrintSystemFlow(const QString& variant = "bl_en") : user(variant)
    {
        app::config.is_ipad = false;
        user.desktop->printDialog = platform::system::makeDesktop();
        user.addWall("100");
        user.goToResults();
        user.tap("bt_print");
    }

    /// Does that once the print dialog is open, as the program may wait for the print system first, or once
    /// a dialog other than the one given is.
    void inTheDialog(const std::function<void(QDialog& dialog)>& action, const QDialog* other = nullptr)
    {
        auto* looking = new QTimer(&m_looks);
        looking->setInterval(dialogLooks);
        QObject::connect(looking, &QTimer::timeout, [looking, action, other] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == other)
                return;
            looking->deleteLater();
            looking->stop();
            action(*dialog);
        });
        looking->start();
    }

    /// Stops the print system and presses Print in the dialog; false, with a failure, when the press waited
    /// for the print system.
    bool printWhileStopped(QDialog& dialog)
    {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!buttons) {
            ADD_FAILURE() << "The print dialog lacks its buttons";
            return false;
        }
        system.pause();
        SafetyNet net(system.schedulerProcess());
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (net.letGo()) {
            ADD_FAILURE() << "Print waited for the stopped print system";
            return false;
        }
        return true;
    }

    /// Taps Print and accepts the dialog as it opens, having done what the test asks first.
    void startPrint(const std::function<void()>& first = {})
    {
        inTheDialog([first](QDialog& dialog) {
            if (first)
                first();
            dialog.accept();
        });
        user.tap("drukuj/mc_ok");
    }

    /// Starts a print of which the queue sees the job made and its document begin, and nothing more.
    void startHeldPrint()
    {
        system.holdDocuments(8 * 1024);
        startPrint();
        ASSERT_TRUE(Driver::await([&] { return system.holdsADocument(); }));
    }

    /// From the results, with the preview open, to the list of walls, where Back asks the exit question.
    void backToTheExitQuestion() const
    {
        user.back();
        user.back();
        user.back();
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

    /// Chooses the dialog's printer to a file, and that file; false, with a failure, when it lacks them.
    static bool chooseFile(QWidget& dialog, const QString& path)
    {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        if (!printers) {
            ADD_FAILURE() << "The print dialog lacks its printers";
            return false;
        }
        printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
        dialog.findChild<QLineEdit*>("filename")->setText(path);
        return true;
    }

    bool previewOpen() const { return user.shows("pages"); }

    /// Takes the shell off the stage, as the end of a run does, and lets the print jobs' threads end within
    /// that time, while this thread passes on what they send; false when they did not.
    bool endProgram(std::chrono::milliseconds within)
    {
        user.stage->removeChildren();
        user.shell.reset();
        auto ended =
            std::async(std::launch::async, [within] { return platform::system::letJobsEnd(within); });
        if (!Driver::await(
                [&] { return ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }))
            return false;
        return ended.get();
    }

    PrintSystem system;
    AppDriver user;

private:
    /// Holds the looks for a dialog, which end with the test.
    QObject m_looks;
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
    const auto job = system.printedOptions("Vantoscope");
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
             ASSERT_TRUE(chooseFile(dialog, file.path()));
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
            const auto job = system.printedOptions("Vantoscope");
            EXPECT_FALSE(job.contains("page-ranges")) << job.value("page-ranges").toStdString();
            EXPECT_FALSE(job.contains("page-set")) << job.value("page-set").toStdString();
        }
        user.tap("bt_print");
    }
}

TEST_F(PrintSystemFlow, GoesOnWhileThePrintSystemIsSilentAndGivesUpAfterHalfAMinute)
{
    const auto goesOn = [&] {
        user.wait(platform::PrintJob::printSystemAnswersWithin - 1);
        EXPECT_FALSE(user.shows("alert/bt_ok"));
        // The window answers all along, here a wider one, which lays the preview out anew.
        user.resize({852, 1136});
        EXPECT_EQ(user.find("drukuj/scroll")->x(), 121);
        user.resize({640, 1136});
        user.wait(1);
    };
    const struct {
        const char* silent;
        std::function<void()> print;
    } cases[] = {
        {"once the dialog is done",
         [&] {
             startPrint([&] {
                 QObject::connect(qobject_cast<QDialog*>(QApplication::activeModalWidget()),
                                  &QDialog::accepted, [&] { system.pause(); });
             });
             goesOn();
         }},
        {"while the dialog is open",
         [&] {
             inTheDialog([&](QDialog& dialog) {
                 if (printWhileStopped(dialog)) {
                     EXPECT_TRUE(dialog.isVisible());
                     goesOn();
                 }
             });
             user.tap("drukuj/mc_ok");
         }},
    };
    for (const auto& [silent, print] : cases) {
        SCOPED_TRACE(silent);
        print();
        EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
        user.tap("alert/bt_ok");
        EXPECT_TRUE(previewOpen());
        system.resume();
    }

    // Once the print system goes on, what was given up prints nothing, and another try prints.
    print();
    EXPECT_FALSE(previewOpen());
    EXPECT_EQ(PdfReader(system.printed("Vantoscope")).pages().size(), 1);
    EXPECT_THAT(system.jobStates("Vantoscope"), ElementsAre("completed"));
}

TEST_F(PrintSystemFlow, ShowsTheQueuesPropertiesOnceThePrintSystemAnswersAndGivesUpWhenItIsSilent)
{
    const auto properties = [](QDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>("properties");
        if (!button)
            ADD_FAILURE() << "The print dialog lacks its Properties";
        return button;
    };
    // Answered, the properties show, and the print goes on once they are closed.
    bool shown = false;
    inTheDialog([&](QDialog& dialog) {
        inTheDialog(
            [&](QDialog& propertiesDialog) {
                shown = true;
                propertiesDialog.reject();
                dialog.accept();
            },
            &dialog);
        if (auto* button = properties(dialog))
            QTest::mouseClick(button, Qt::LeftButton);
    });
    user.tap("drukuj/mc_ok");
    ASSERT_TRUE(Driver::await([&] { return answered(); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(PdfReader(system.printed("Vantoscope")).pages().size(), 1);

    // Silent, the window goes on, and the dialog is closed as for Print.
    user.tap("bt_print");
    inTheDialog([&](QDialog& dialog) {
        auto* button = properties(dialog);
        if (!button)
            return;
        system.pause();
        SafetyNet net(system.schedulerProcess());
        // Properties that waited show once the print system goes on; closing them lets the test end.
        inTheDialog([](QDialog& propertiesDialog) { propertiesDialog.reject(); }, &dialog);
        QTest::mouseClick(button, Qt::LeftButton);
        if (net.letGo()) {
            ADD_FAILURE() << "Properties waited for the stopped print system";
            return;
        }
        EXPECT_TRUE(dialog.isVisible());
        user.wait(platform::PrintJob::printSystemAnswersWithin);
    });
    user.tap("drukuj/mc_ok");
    EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());
}

TEST_F(PrintSystemFlow, LetsPrintBeCancelledWhileThePrintSystemIsSilent)
{
    inTheDialog([&](QDialog& dialog) {
        if (!printWhileStopped(dialog))
            return;
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        // One that still waits is closed, so that the test ends.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "Cancel did not close the dialog";
            dialog.reject();
        }
    });
    user.tap("drukuj/mc_ok");
    user.wait(platform::PrintJob::printSystemAnswersWithin);
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_TRUE(previewOpen());
}

TEST_F(PrintSystemFlow, GivesUpWhenThePrintSystemIsSilentAsTheDialogIsToOpen)
{
    system.pause();
    SafetyNet net(system.schedulerProcess());
    QTimer::singleShot(0, [&] {
        // A dialog open by now came once the print system went on; closing it lets the test end.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "The dialog waited for the print system";
            dialog->reject();
            return;
        }
        user.resize({852, 1136});
        EXPECT_EQ(user.find("drukuj/scroll")->x(), 121);
        user.wait(platform::PrintJob::printSystemAnswersWithin);
    });
    user.tap("drukuj/mc_ok");
    ASSERT_FALSE(net.letGo()) << "Print waited for the stopped print system";
    EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
    user.tap("alert/bt_ok");
    EXPECT_TRUE(previewOpen());
}

TEST_F(PrintSystemFlow, PrintsToAFileAtOnceWhenThePrintSystemStopsWhileTheDialogIsOpen)
{
    const PdfReader file;
    inTheDialog([&](QDialog& dialog) {
        ASSERT_TRUE(chooseFile(dialog, file.path()));
        printWhileStopped(dialog);
        // One that waits for the print system is closed, so that the test ends.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "The dialog waits for the print system";
            dialog.reject();
        }
    });
    user.tap("drukuj/mc_ok");
    EXPECT_FALSE(previewOpen());
    EXPECT_EQ(file.pages().size(), 1);
}

TEST_F(PrintSystemFlow, SaysThatAPrintIsUnderWayAndCancelsItBeforeTheProgramEnds)
{
    const QString question =
        "The application will be closed\nA print is still under way: it will be cancelled.\n"
        "Are you sure?";
    ASSERT_NO_FATAL_FAILURE(startHeldPrint());
    backToTheExitQuestion();
    EXPECT_EQ(user.text("confirm/t_tresc"), question);
    user.tap("confirm/bt_nie");
    EXPECT_FALSE(user.stage->window().close());
    EXPECT_EQ(user.text("confirm/t_tresc"), question);
    user.tap("confirm/bt_tak");
    EXPECT_TRUE(user.desktop->exited);

    // The program ends as a run does: its stage first, which gives the job up, and then it lets the cancel
    // reach the print system. Threads of earlier tests in this process may still wait for theirs, so what
    // counts is that this one's has gone through: the job, held until then, has ended.
    endProgram(std::chrono::seconds(2));
    EXPECT_EQ(system.unfinishedJobs(), 0) << system.log().toStdString();
}

TEST_F(PrintSystemFlow, QuitsWhileAJobWaitsForASilentPrintSystem)
{
    ASSERT_NO_FATAL_FAILURE(startHeldPrint());
    system.pause();
    backToTheExitQuestion();
    user.tap("confirm/bt_tak");
    EXPECT_TRUE(user.desktop->exited);
    // A print system that stays silent holds the end of the program up for the given time only.
    EXPECT_FALSE(endProgram(std::chrono::milliseconds(100)));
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
        ASSERT_NO_FATAL_FAILURE(startHeldPrint());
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
