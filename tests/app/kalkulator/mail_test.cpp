/*
 * Fills in and sends the mail form against a local HTTP peer, and checks both the request that
 * arrives and the way its answer is treated. The form sits in the real application, so waiting
 * messages and alerts come from the shell and are tapped there. Words that the form dispatches are
 * collected in order and tell whether it asked to close or reported success. The peer's answer has
 * to be set before the send button is tapped.
 */
#include "app/config.h"
#include "app/kalkulator/mail/mail.h"
#include "support/app_driver.h"
#include "support/peers/http_peer.h"

#include <gmock/gmock.h>

using namespace app;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The form beneath the shell's dialogs, and a mailer that answers as it is told.
class MailForm : public testing::Test {
protected:
    MailForm()
    {
        config.adres_url = mailer.baseAddress();
        form->fitTo(640, 1136);
        // The text is read from the form at the moment of each event, since the next event
        // overwrites it.
        form->listen("mail_event", &user, [this] { words.push_back(form->event_str); });
    }

    /// Waits for the alert, dismisses it and gives its text.
    QString outcome()
    {
        // The answer comes over a real connection, so the alert has to be waited for. By then the
        // waiting message must be gone, hence its empty text.
        EXPECT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
        EXPECT_EQ(user.text("komunikat"), "");
        const QString text = user.text("alert/t_tresc");
        user.tap("alert/bt_ok");
        return text;
    }

    const QString sent = "The message was sent.";
    const QString notSent = "There was an error. Your message has not been sent.";

    AppDriver user;
    HttpPeer mailer;
    // Initialized from the driver, so it has to stay declared after it. Holding the pointer also
    // keeps the form alive once it is taken off the stage.
    const Ptr<mail> form = user.find("scena_drukuj")->add<mail>("mail", {}, "mail_event");
    std::vector<std::string_view> words;
};

} // namespace

TEST_F(MailForm, PrefillsTheSubjectAndTheMessageByItsMode)
{
    lang = lang_bl_fr;
    for (const auto& [mode, text] : {std::pair{1, "Votre déclaration"}, {2, "Votre estimation"}, {3, ""}}) {
        // Built after the change of language, so it is French, whereas the fixture's form keeps
        // the English texts it was created with.
        const auto other = std::make_shared<mail>("mail_event", mail::Mode(mode));
        EXPECT_EQ(other->mc_in->ti_temat->text(), text);
        EXPECT_EQ(other->mc_in->ti_tresc->text(), text);
    }
    EXPECT_THAT(user.texts("mail"), ElementsAre("Recipient's address:", "", "Subject:", "Your statement",
                                                "Message:", "Your statement", "Cancel", "Send"));
}

TEST_F(MailForm, PostsWhatWasTypedWithTheRowsItHoldsAtThatMoment)
{
    mailer.answer("0");
    // The plus, percent, ampersand, outer spaces, accents and line break would each be altered by
    // a faulty form encoding. The peer decodes the body and must get them back unchanged.
    user.fill("ti_email", "jan+wall@example.org");
    user.fill("ti_temat", " 100% & more ");
    user.fill("ti_tresc", "Chère Zoé,\n<voilà>");
    // Set after the form was created, which shows that the rows are read when it is sent. The
    // second row has no second value, and its JSON leaves out "w_2".
    form->obj_mail = {{{MailRow::Summary, "Wall \"area\"", "12 m²"}, {MailRow::Footnote, "a<br>b"}}};
    user.tap("bt_wyslij");
    EXPECT_EQ(user.stage->focus(), nullptr);
    EXPECT_THAT(user.texts("komunikat"), ElementsAre("Communication", "Sending messages. Please wait."));

    EXPECT_EQ(outcome(), sent);
    EXPECT_THAT(words, ElementsAre("zamknij_okno", "wyslano"));
    EXPECT_EQ(mailer.requests.at(0).target, "/base/pdf_gen/index.php");
    EXPECT_EQ(
        mailer.requests.at(0).form(),
        (QMap<QString, QString>{
            {"adres_odbiorcy", "jan+wall@example.org"},
            {"tytul", " 100% & more "},
            {"wiadomosc", "Chère Zoé,\n<voilà>"},
            {"tab_mail_json", R"([{"typ":1,"w_1":"Wall \"area\"","w_2":"12 m²"},{"typ":5,"w_1":"a<br>b"}])"},
        }));
}

TEST_F(MailForm, TakesNothingButASuccessfulZeroForSent)
{
    // These are answers that a loose conversion would take for 0: empty or blank text, a fraction
    // cut to its whole part, and 2³², which is 0 in 32 bits. The last one is a true 0 under a
    // failing status.
    const std::pair<const char*, int> failures[] = {
        {"1", 200},   {"-1", 200},         {"", 200},  {" \n", 200}, {"<html>Oops</html>", 200},
        {"0.5", 200}, {"4294967296", 200}, {"0", 500},
    };
    for (const auto& [answer, status] : failures) {
        mailer.answer(answer, status);
        user.tap("bt_wyslij");
        EXPECT_EQ(outcome(), notSent) << answer << ' ' << status;
    }
    config.adres_url = HttpPeer::deadAddress();
    user.tap("bt_wyslij");
    EXPECT_EQ(outcome(), notSent);
    // A failure dispatches nothing, so the form stays open and the same form can send again below.
    EXPECT_THAT(words, IsEmpty());

    config.adres_url = mailer.baseAddress();
    // White space around the zero is ignored, and a success status other than 200 counts too.
    mailer.answer(" 0\r\n", 202);
    user.tap("bt_wyslij");
    EXPECT_EQ(outcome(), sent);
}

TEST_F(MailForm, StillHandlesTheAnswerAfterItWasCancelled)
{
    mailer.answer("0");
    user.tap("bt_wyslij");
    user.tap("komunikat");
    user.tap("mail/bt_anuluj");
    EXPECT_THAT(words, ElementsAre("zamknij_okno"));
    // Takes the form off the stage while its request is still running. The first "zamknij_okno"
    // comes from the cancel button, the other two words from the answer.
    form->parent()->removeChildren();

    EXPECT_EQ(outcome(), sent);
    EXPECT_THAT(words, ElementsAre("zamknij_okno", "zamknij_okno", "wyslano"));
}
