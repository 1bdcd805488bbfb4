// From the start screen to the report in the customer's hands.

#include "app/config.h"
#include "platform/system/system.h"
#include "support/app_driver.h"
#include "support/pdf_reader.h"
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"
#include "support/peers/smtp_peer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <csignal>

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// For 100 m² in Belgium with the preset thickness, station and heating.
constexpr auto englishReport = R"(Tolvi Insulation Mirovel
Wall area: 100 m²
Windows and doors area: 0 m²
Insulation material: Mirovel Cavity Wall
Cavity width: 70 mm
Results
Energy savings
Gas heating: 9211 kWh/year
Fuel heating: 9211 kWh/year
Electric heating: 17271 kWh/year
Payback
Gas heating: 3 years 11 months
Fuel heating: 3 years 1 months
Electric heating: 1 years 6 months
Cost savings
Gas heating: 553 €/year
Fuel heating: 709 €/year
Electric heating: 1442 €/year
Reduce CO2 emission
Gas heating: 91 t/50 years
Fuel heating: 121 t/50 years
Electric heating: 101 t/50 years
The results of our Vantoscope)";

// Needs a driver with no preview open and leaves it with one. The two walls add up to 60 + 40 =
// 100 m², the area that the figures expected in these tests belong to.
void openPreview(AppDriver& user)
{
    user.addWall("60");
    user.addWall("40");
    user.goToResults();
    user.tap("bt_print");
}

/// The rectangle around all that is not white.
QRect inked(const QImage& page)
{
    // Starts null, and uniting a null rectangle with another gives the other, so the first inked
    // pixel sets it. A blank page returns it still null.
    QRect all;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) != Qt::white)
                all |= QRect(x, y, 1, 1);
        }
    }
    return all;
}

} // namespace

// The message is typed once, before the first try, so finding it in the mail shows that a failed
// try keeps what the form holds.
TEST(ReportFlow, MailsTheReportAfterAFailedTry)
{
    AppDriver user("bl_fr");
    SmtpPeer smtp;
    RealServer server({"--smtp", smtp.url()});
    app::config.adres_url = server.baseAddress();
    // Returns the text of the alert that answers the try, and dismisses the alert so that the form
    // can be used again.
    const auto sendTo = [&](const QString& recipient) {
        user.fill("ti_email", recipient);
        user.tap("bt_wyslij");
        EXPECT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
        const QString outcome = user.text("alert/t_tresc");
        user.tap("alert/bt_ok");
        return outcome;
    };

    openPreview(user);
    user.tap("drukuj/mc_ok");
    user.fill("ti_tresc", "Chère Zoé,\nvoilà.");
    EXPECT_EQ(sendTo("unknown@example.org"), app::lang.txt[118]);
    EXPECT_EQ(sendTo("zoe+murs@example.org"), app::lang.txt[117]);
    // After the mail that went out, the preview has closed by itself and no dialog is left open.
    EXPECT_EQ(user.text("drukuj"), "");
    EXPECT_EQ(app::data.f_param, app::Modal::None);

    const auto mails = smtp.mails();
    // The refused recipient left no mail behind. It must stop here on a mismatch, as mails[0] is
    // read next.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_THAT(mails[0].recipients, ElementsAre("zoe+murs@example.org"));
    EXPECT_EQ(mails[0].subject(), "Votre estimation");
    for (const char* part : {"Chère Zoé,\nvoilà.", "100 m²", "Mirovel Cavity Wall", "17271 kWh/an",
                             "3 ans 11 mois", "121 tonnes de CO2/50 ans"})
        EXPECT_THAT(mails[0].plain.toStdString(), HasSubstr(part));
    EXPECT_THAT(mails[0].html.toStdString(), HasSubstr("1442 €/an"));

    // A new preview of the same results offers the last recipient again.
    user.tap("bt_print");
    user.tap("drukuj/mc_ok");
    EXPECT_EQ(user.text("ti_email"), "zoe+murs@example.org");
}

TEST(ReportFlow, ServesAPdfOfOneWholePageInEveryLanguage)
{
    // Each text must be found in one piece, so the English one also checks the order of the lines
    // and their breaks.
    const std::pair<const char*, const char*> variants[] = {
        {"bl_en", englishReport},
        {"bl_fr", "Chauffage électrique: 101 tonnes de CO2/50 ans"},
        {"nl_nl", "Oppervlakte spouwmuren: 100 m²"},
    };
    RealServer server;
    for (const auto& [variant, expected] : variants) {
        SCOPED_TRACE(variant);
        AppDriver user(variant);
        app::config.adres_url = server.baseAddress();
        openPreview(user);
        user.tap("mc_pdf");
        user.wait(200);
        ASSERT_TRUE(user.await([&] { return !user.desktop->opened.isEmpty(); }));

        const PdfReader pdf(client::get(user.desktop->opened[0]).body);
        ASSERT_EQ(pdf.pages().size(), 1);
        EXPECT_THAT(pdf.pages()[0].toStdString(), HasSubstr(expected));
        EXPECT_EQ(pdf.imageCount(), 0);
        const QImage page = pdf.picture();
        // No ink may lie in the outer 20 pixels. A blank page fails too, since a QRect never
        // contains a null one.
        EXPECT_TRUE(page.rect().adjusted(20, 20, -20, -20).contains(inked(page)));
    }
}

TEST(ReportFlow, PrintsOnADesktop)
{
    // This makes drukuj/mc_ok print, where the other tests get the mail form from the same button.
    app::config.is_ipad = false;
    AppDriver user;
    const PdfReader printout;
    user.desktop->printToFile = printout.path();
    openPreview(user);
    user.tap("drukuj/mc_ok");

    ASSERT_EQ(printout.pages().size(), 1);
    EXPECT_THAT(printout.pages()[0].toStdString(), testing::StartsWith(englishReport));
    EXPECT_FALSE(user.shows("pages"));
}

// Going back from the mail form takes the preview away first and leaves the form over the results.
TEST(ReportFlow, BackClosesThePreviewAndTheNextReportIsANewOne)
{
    AppDriver user;
    openPreview(user);
    EXPECT_EQ(user.find("drukuj/scroll")->x(), 15);
    user.tap("drukuj/mc_ok");
    user.back();
    EXPECT_FALSE(user.shows("pages"));
    EXPECT_TRUE(user.shows("wynik"));

    // The form outlasts both the preview and the screen beneath it.
    user.back();
    user.tap("mail/bt_anuluj");
    user.addWall("12.5");
    user.goToResults();
    user.tap("bt_print");
    // 60 + 40 + 12.5 = 112.5. A single match shows that no line of the earlier report is left in
    // the pages.
    EXPECT_THAT(user.texts("pages").filter("Wall area"), ElementsAre("Wall area: 112.5 m²"));

    user.resize({852, 1136});
    // Both positions fit a 610 wide preview in the middle: (852 - 610) / 2 = 121, and 15 on a
    // stage 640 wide.
    EXPECT_EQ(user.find("drukuj/scroll")->x(), 121);
}

TEST(ReportFlow, ADragOfThePagesEndsWhereverTheFingerIsLifted)
{
    AppDriver user;
    openPreview(user);
    // The report itself is too short to scroll.
    user.find("pages")->add<clips::Box>("more", {0, 2000});
    const auto top = [&] { return user.find("pages")->toStage({}).y(); };

    user.drag({300, 800}, {635, 600});
    // The pages rest at 50 and follow the finger 200 up, from 800 to 600.
    EXPECT_EQ(top(), 50 - 200);
    // The finger is already up, so this move must not drag the pages along.
    user.moveTo({300, 300});
    user.frames();
    EXPECT_EQ(top(), 50 - 200);
}

TEST(ReportFlow, QuitsWhileTheBrowserThatItsPdfOpenedStaysOpen)
{
    // An opener that starts the browser itself answers only once the browser ends.
    const QTemporaryDir bin;
    QFile opener(bin.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // The sleep stands in for the browser. Its process id goes into a file beside the script, and
    // the wait keeps the opener running as long as it does.
    opener.write("#!/bin/sh\nsleep 600 &\necho $! >\"$0.browser\"\nwait\n");
    // Linux refuses to execute a file that is still open for writing.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front, so that this xdg-open is found before an installed one.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    RealServer server;

    {
        AppDriver user;
        user.desktop->browser = platform::system::makeDesktop();
        app::config.adres_url = server.baseAddress();
        openPreview(user);
        user.tap("mc_pdf");
        user.wait(200);
        ASSERT_TRUE(user.await([&] { return QFile::exists(opener.fileName() + ".browser"); }));
        user.back();
        user.back();
        user.tap("confirm/bt_tak");
        EXPECT_TRUE(user.desktop->exited);
    }
    // The program is gone, its services first, as at the end of a run. Nothing of it waits for the opener.
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
    QFile browserId(opener.fileName() + ".browser");
    ASSERT_TRUE(browserId.open(QIODevice::ReadOnly));
    const pid_t browser = browserId.readAll().trimmed().toInt();
    // An unreadable id becomes 0, and kill with 0 would signal the test's own process group.
    ASSERT_GT(browser, 0);
    // Signal 0 sends nothing and only tells whether the process exists.
    EXPECT_EQ(::kill(browser, 0), 0) << "The browser was closed";
    ::kill(browser, SIGTERM);
}
