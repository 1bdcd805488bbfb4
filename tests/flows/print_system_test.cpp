// The report on paper, through a real print system and the real print dialog.

#include "app/config.h"
#include "platform/system/system.h"
#include "support/app_driver.h"
#include "support/pdf_reader.h"
#include "support/peers/print_system.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <gmock/gmock.h>

using namespace support;
using testing::HasSubstr;

namespace {

/// At the results of 100 m², with the system's print dialog.
class PrintSystemFlow : public testing::Test {
protected:
    PrintSystemFlow()
    {
        app::config.is_ipad = false;
        user.desktop->printDialog = platform::system::makeDesktop();
        user.addWall("100");
        user.goToResults();
        user.tap("bt_print");
    }

    /// Taps Print and accepts the dialog as it opens, having done what the test asks first.
    void print(const std::function<void()>& first = {})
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

    bool previewOpen() const { return user.shows("pages"); }

    PrintSystem system;
    AppDriver user;
};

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

TEST_F(PrintSystemFlow, PrintsToAFileWhenThereIsNoPrintSystem)
{
    system.stop();
    const PdfReader printout;
    print([&] {
        auto* file = QApplication::activeModalWidget()->findChild<QLineEdit*>("filename");
        ASSERT_TRUE(file) << "No file in the print dialog";
        file->setText(printout.path());
    });
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_FALSE(previewOpen());
    ASSERT_EQ(printout.pages().size(), 1);
    EXPECT_THAT(printout.pages()[0].toStdString(), HasSubstr("Gas heating: 9211 kWh/year"));
}
