/*
 * Opens the print preview on made-up pages and follows its ways out: cancelling, mailing, printing
 * and posting the PDF. The fixture builds the app, adds a preview to the shell's layer, and open()
 * fills, unblocks and shows it. Printing goes through the driver's fake desktop into a file, and
 * the PDF goes to a local HTTP peer, so the tests can read back what was produced. The preview
 * closes after a cancel, an accepted print job or a PDF request, and stays open when printing
 * fails.
 */
#include "app/config.h"
#include "kit/drukuj/drukuj.h"
#include "support/app_driver.h"
#include "support/pdf_reader.h"
#include "support/peers/http_peer.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace support;
using testing::ElementsAre;

namespace {

/// A preview in the shell's layer for it, beneath the dialogs.
class Preview : public testing::Test {
protected:
    Preview() { preview->fitTo(640, 1136); }

    /// One page for each text, under the header "Head".
    void open(const QStringList& pages)
    {
        auto body = std::make_shared<lista_sekcji>();
        for (const QString& text : pages)
            body->push_back({{{.tresc = text}}});
        preview->ustaw_dane(body, std::make_shared<lista_elementow>(lista_elementow{{.tresc = "Head"}}), {});
        // The block must be lifted before ustaw_strone, which shows nothing while this flag is
        // set.
        preview->flaga_blokowania_wlaczenia = false;
        preview->ustaw_strone();
        preview->ustaw_scene();
        // Set by hand, as the test bypasses the app's own way to the preview; closed() expects it
        // to be back at None.
        app::data.f_param = app::Modal::PrintPreview;
    }

    static bool closed() { return !Driver::shows("pages") && app::data.f_param == app::Modal::None; }

    // The clip's extent in stage coordinates, so that clips under different parents can be
    // compared.
    static QRectF onStage(const char* path)
    {
        const auto clip = Driver::find(path);
        return clip->stageTransform().mapRect(clip->extent());
    }

    // Must stay ahead of preview: members are initialized in this order, and preview is added to
    // the shell that user builds.
    AppDriver user;
    const Ptr<drukuj> preview = user.find("scena_drukuj")->add<drukuj>("drukuj", {}, "drukuj_event");
};

} // namespace

TEST_F(Preview, StaysClosedAfterCancelUntilItIsUnblocked)
{
    // A new preview starts blocked, and cancelling blocks it again, so the same call has no effect
    // in both places.
    preview->ustaw_strone();
    EXPECT_TRUE(closed());

    open({"One"});
    EXPECT_THAT(user.texts("drukuj"), ElementsAre("Cancel", "PDF", "Send", "Head", "One"));
    user.tap("mc_anuluj");
    EXPECT_TRUE(closed());
    preview->ustaw_strone();
    EXPECT_TRUE(closed());
}

TEST_F(Preview, HidesOkForAnEmptyDocumentUntilTheNoticeEnds)
{
    open({});
    EXPECT_FALSE(user.shows("mc_ok"));
    // Stands in for the end of the notice, which is what brings the button back.
    preview->komunikat_stop();
    EXPECT_TRUE(user.shows("mc_ok"));
}

TEST_F(Preview, CentresThePagesAndKeepsTheButtonsAtTheEdges)
{
    open({"One"});
    EXPECT_EQ(onStage("scroll"), QRectF(15, 50, 610, 926));
    EXPECT_EQ(onStage("mc_ok"), QRectF(393, 1020, 227, 96));

    // The odd width puts the centre between pixels: (1819 - 610)/2 = 604.5, shown at 605. The
    // height left for the pages is the stage's less 210, here 990, and the button keeps 20 from
    // the right edge, as 393 + 227 = 620 does on a width of 640.
    preview->fitTo(1819, 1200);
    EXPECT_EQ(onStage("mc_drukuj_tlo"), QRectF(0, 0, 1819, 1200));
    EXPECT_EQ(onStage("scroll"), QRectF(605, 50, 610, 990));
    EXPECT_EQ(onStage("mc_anuluj").topLeft(), QPointF(17, 1084));
    EXPECT_EQ(onStage("mc_ok").right(), 1799);
    EXPECT_EQ(onStage("mc_pdf").right(), onStage("mc_ok").left() - 18);
}

TEST_F(Preview, ShowsANewDocumentAtTheOffsetItWasLeftAt)
{
    open({"One", "Two", "Three"});
    user.drag({300, 800}, {300, 300});
    user.tap("mc_anuluj");

    open({"Four", "Five"});
    EXPECT_THAT(user.texts("pages"), ElementsAre("Head", "Four", "Head", "Five"));
    // The drag moved the pages up by 800 - 300 = 500, and that offset outlives both the closing
    // and the change of document.
    EXPECT_EQ(onStage("mc_kartka").top(), 50 - 500);
}

TEST_F(Preview, OpensTheMailFormInPlaceOfPrinting)
{
    const PdfReader printout;
    // Were the tap to print after all, it would leave this file behind.
    user.desktop->printToFile = printout.path();
    open({"One"});
    user.tap("mc_ok");
    EXPECT_FALSE(QFile::exists(printout.path()));

    // Unlike the pages, the form is not moved to a whole pixel when the width is odd.
    preview->fitTo(641, 1136);
    EXPECT_EQ(onStage("mail/mc_in").topLeft(), QPointF(30.5, 70));
    user.tap("mc_anuluj"); // Covered by the form.
    user.tap("mail/bt_anuluj");
    EXPECT_FALSE(user.shows("mail"));
    EXPECT_FALSE(closed());
}

TEST_F(Preview, PrintsEveryPageOnceTheDialogIsAccepted)
{
    app::config.is_ipad = false;
    open({"One", "Two", "Three"});
    EXPECT_EQ(user.text("mc_ok"), "Print");
    // No file is set yet, so the fake print dialog ends without being accepted and the preview
    // must stay open.
    user.tap("mc_ok");
    EXPECT_TRUE(user.shows("scroll/pages"));
    EXPECT_FALSE(user.shows("mail"));

    const PdfReader printout;
    user.desktop->printToFile = printout.path();
    user.tap("mc_ok");
    EXPECT_THAT(printout.pages(), ElementsAre("Head\nOne", "Head\nTwo", "Head\nThree"));
    // The attempt that was not accepted had its job named too, hence two names for one printout.
    EXPECT_THAT(user.desktop->jobNames, ElementsAre("Vantoscope", "Vantoscope"));
    EXPECT_TRUE(closed());
}

TEST_F(Preview, StaysOpenAndSaysSoWhenThePrintSystemDoesNotTakeTheJob)
{
    app::config.is_ipad = false;
    const PdfReader printout;
    user.desktop->printToFile = printout.path();
    user.desktop->printSystemTakesJobs = false;
    open({"One", "Two"});
    user.tap("mc_ok");
    EXPECT_EQ(user.text("alert/t_tresc"), "The report was not printed. Check the printer and try again.");
    user.tap("alert/bt_ok");
    EXPECT_FALSE(closed());
    EXPECT_THAT(user.texts("scroll/pages"), ElementsAre("Head", "One", "Head", "Two"));

    // The second try uses the same preview without opening it again, so the failure must have left
    // its pages intact.
    user.desktop->printSystemTakesJobs = true;
    user.tap("mc_ok");
    EXPECT_FALSE(user.shows("alert/bt_ok"));
    EXPECT_TRUE(closed());
}

TEST_F(Preview, GivesItsPdfAsBase64AndStaysOpen)
{
    open({"One", "Two", "Three"});
    const PdfReader pdf(QByteArray::fromBase64(preview->pobierz_do_pdf().toLatin1()));
    EXPECT_THAT(pdf.pages(), ElementsAre("Head\nOne", "Head\nTwo", "Head\nThree"));
    EXPECT_NEAR(pdf.leftOf("Head"), 50 - 28.35, 0.1);
    EXPECT_FALSE(closed());
}

TEST_F(Preview, PostsThePdfBehindAWaitNoticeAndOpensTheAnsweredAddress)
{
    HttpPeer server;
    // The answer is relative to the base address and ends in a line break, which must not end up
    // in the address opened.
    server.answer("pdf.php?file=1\n");
    app::config.adres_url = server.baseAddress();
    open({"One", "Two"});

    user.tap("mc_pdf");
    // The notice stands for 200 ms: at 199 it is still there, and one more millisecond takes away
    // both it and the preview, before the server's answer is awaited.
    user.wait(199);
    EXPECT_THAT(user.texts("komunikat"),
                ElementsAre("Generowanie pliku 'pdf'", "Trwa generowanie pliku 'pdf'.\nProszę czekać"));
    EXPECT_FALSE(closed());
    user.wait(1);
    EXPECT_EQ(user.text("komunikat"), "");
    EXPECT_TRUE(closed());

    ASSERT_TRUE(user.await([&] { return !user.desktop->opened.isEmpty(); }));
    EXPECT_THAT(user.desktop->opened, ElementsAre(QUrl(server.baseAddress() + "pdf.php?file=1")));
    const auto& request = server.requests.at(0);
    EXPECT_EQ(request.target, "/base/pdf.php?method=inline&name=generated.pdf");
    EXPECT_EQ(request.headers["content-type"], "application/pdf");
    EXPECT_THAT(PdfReader(request.body).pages(), ElementsAre("Head\nOne", "Head\nTwo"));
}

TEST_F(Preview, GivesThePdfsAddressWhenNoBrowserShowsIt)
{
    HttpPeer server;
    server.answer("pdf.php?name=a.pdf&plik=1");
    app::config.adres_url = server.baseAddress();
    user.desktop->hasBrowser = false;
    open({"One"});
    user.tap("mc_pdf");
    user.wait(200);
    // The preview is already gone when the browser fails, so the alert has to carry the full
    // address.
    EXPECT_TRUE(closed());

    ASSERT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
    EXPECT_EQ(user.text("alert/t_tresc"),
              "The browser could not be opened. You can open the PDF yourself at this address:\n" +
                  server.baseAddress() + "pdf.php?name=a.pdf&plik=1");
}

TEST_F(Preview, SaysSoWhenThePdfDoesNotArriveAndOpensNothing)
{
    HttpPeer server;
    // In turn: nothing listens at the address, an error status with an otherwise good answer, an
    // empty answer, and an answer that names a local file, which must not be opened although the
    // status is 200.
    const struct {
        QString base;
        const char* answer;
        int status;
    } cases[] = {
        {HttpPeer::deadAddress(), "", 200},
        {server.baseAddress(), "pdf.php?file=1", 500},
        {server.baseAddress(), "", 200},
        {server.baseAddress(), "file:///etc/passwd", 200},
    };
    for (const auto& [base, answer, status] : cases) {
        SCOPED_TRACE(answer);
        app::config.adres_url = base;
        server.answer(answer, status);
        open({"One"});
        user.tap("mc_pdf");
        user.wait(200);

        ASSERT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
        EXPECT_EQ(user.text("alert/t_tresc"), "The PDF could not be created.");
        EXPECT_THAT(user.desktop->opened, testing::IsEmpty());
        // Without this the alert would still be up in the next pass, and its await would end at
        // once on the old one.
        user.tap("alert/bt_ok");
    }
}
