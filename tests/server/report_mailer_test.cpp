/*
 * Runs a server process against an SMTP peer held by the test and compares each mail that arrives
 * with the form that was posted. Every request goes through mail(), which posts a complete form
 * with some of its fields replaced; delivered() adds the checks of a mail that went through and
 * hands back what the peer received. Within a test the fixture's server and relay stay the same,
 * so a refusal shows in the peer's list staying empty. The login test starts servers of its own,
 * since credentials and trusted certificates reach them through the environment.
 */
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"
#include "support/peers/smtp_peer.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

// One row of each typ from 1 to 5. In the plain text they become a label with its value, an
// underlined heading, a text, an indented label with its value, and a text with a line break.
constexpr auto report = R"([
    {"typ": 1, "w_1": "Surface", "w_2": "85.4 m²"},
    {"typ": 2, "w_1": "Résultats"},
    {"typ": 3, "w_1": "Réduction de CO<font size='8'>2</font>"},
    {"typ": 4, "w_1": "Gaz", "w_2": "312 €/an"},
    {"typ": 5, "w_1": "Sans garantie.<br>Demandez conseil."}])";

/// Posts a good request, but for the given fields.
client::Reply mail(const RealServer& server, const client::Fields& changed = {})
{
    // The plus sign has to be sent escaped, since a form reads a bare one as a blank. The message
    // has a line with a single dot, which would end the mail in SMTP if the sender did not double
    // it.
    client::Fields fields{{"adres_odbiorcy", "jan+wall@example.org"},
                          {"tytul", "Votre estimation"},
                          {"wiadomosc", "Bonjour,\r\n.\nà bientôt"},
                          {"tab_mail_json", report}};
    // A changed field takes the place of the one above with the same name.
    fields.insert(changed);
    return client::postForm(server.address("pdf_gen/index.php"), fields);
}

struct ReportMailer : testing::Test {
    // Declared before the server, which is given its address, and therefore destroyed after it.
    SmtpPeer smtp;
    RealServer server{{"--smtp", smtp.url(), "--from", "reports@example.com"}};

    ReceivedMail delivered(const client::Fields& changed = {})
    {
        // The mail wanted is the one after those already there, so a test may call this in a loop.
        // If none came, value() gives an empty mail, and the comparisons fail without reading past
        // the list.
        const qsizetype before = smtp.mails().size();
        const auto reply = mail(server, changed);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "0");
        const ReceivedMail arrived = smtp.mails().value(before);
        EXPECT_EQ(arrived.defects, QStringList());
        return arrived;
    }
};

TEST_F(ReportMailer, SendsTheMessageAndTheRowsAsTextAndAsHtml)
{
    const ReceivedMail mail = delivered();

    EXPECT_EQ(mail.sender, "reports@example.com");
    EXPECT_EQ(mail.recipients, QStringList{"jan+wall@example.org"});
    EXPECT_EQ(mail.subject(), "Votre estimation");
    // The keys come sorted and must match as a whole, so one header more or fewer fails.
    EXPECT_THAT(mail.headers.keys(), testing::ElementsAre("Content-Type", "Date", "From", "Message-ID",
                                                          "Mime-Version", "Subject", "To"));
    EXPECT_TRUE(mail.headers.value("Content-Type").startsWith("multipart/alternative"));
    // The underline has nine signs for the nine letters of the heading, although its UTF-8 takes
    // ten bytes.
    EXPECT_EQ(mail.plain, "Bonjour,\n.\nà bientôt\n\n"
                          "Surface: 85.4 m²\n\n"
                          "Résultats\n=========\n\n"
                          "Réduction de CO2\n"
                          "  Gaz: 312 €/an\n\n"
                          "Sans garantie.\nDemandez conseil.\n");
    for (const char* piece :
         {"Bonjour,<br>.<br>à bientôt", "<b>85.4 m²</b>", ">Résultats<", "<b>312 €/an</b>",
          R"(CO<span style="font-size:8px;">2</span>)", "garantie.<br>Demandez"})
        EXPECT_THAT(mail.html.toStdString(), HasSubstr(piece));
}

TEST_F(ReportMailer, AnySubjectArrivesOnOneLineAndAddsNoHeader)
{
    // This comes to 1,559 bytes of UTF-8, more than the 998 characters that a line of a mail may
    // have, so the header must be folded without splitting a character.
    const QString accented = QString("Économie de 312 € 🏠 ").repeated(60).trimmed();
    // A run of line breaks becomes one blank, so what follows it stays part of the subject. A
    // subject that looks like an encoded word must arrive as typed, not decoded by the reader.
    const std::pair<QString, QString> cases[] = {
        {"Hello\r\nBcc: thief@example.org\r\n\r\nBody", "Hello Bcc: thief@example.org Body"},
        {"=?UTF-8?B?QQ==?=", "=?UTF-8?B?QQ==?="},
        {accented, accented},
        {"", ""},
    };
    for (const auto& [typed, arrived] : cases) {
        const ReceivedMail mail = delivered({{"tytul", typed}});
        EXPECT_EQ(mail.subject(), arrived);
        EXPECT_FALSE(mail.headers.contains("Bcc"));
        EXPECT_EQ(mail.recipients.size(), 1);
    }
}

TEST_F(ReportMailer, MarkupBeyondOursIsEscaped)
{
    // A known tag is taken in either case and written in lower case, and one left open is closed
    // before the cell ends. An unknown tag, or a known one with an attribute or value that is not
    // allowed, is escaped whole, and so is its closing tag. An entity stays as it is while a bare
    // ampersand is escaped, and %1 must survive any filling in of templates.
    const std::pair<QString, std::string> cases[] = {
        {"<b><I>a</I></b><br/>", "<b><i>a</i></b><br>"},
        {"<font color='#999999' face='Verdana'>a", "<span style=\"color:#999999;font-family:'Verdana',"
                                                   "sans-serif;\">a</span></td>"},
        {"<img src=x><a href='x'>", "&lt;img src=x&gt;&lt;a href='x'&gt;"},
        {"<b onclick=x>a</b>", "&lt;b onclick=x&gt;a&lt;/b&gt;"},
        {"<font color='red;background:url(x)'>", "&lt;font color='red;background:url(x)'&gt;"},
        {"&lt;b&gt; & %1 %2", "&lt;b&gt; &amp; %1 %2"},
    };
    for (const auto& [markup, html] : cases) {
        // The markup is put into the JSON as it stands, so a case may hold neither a double quote
        // nor a backslash.
        const QString rows = R"([{"typ": 4, "w_2": "", "w_1": ")" + markup + R"("}])";
        EXPECT_THAT(delivered({{"tab_mail_json", rows}}).html.toStdString(), HasSubstr(html));
    }
    // What the user types is never markup.
    const ReceivedMail mail = delivered({{"wiadomosc", "<b>1 < 2</b>"}});
    EXPECT_THAT(mail.html.toStdString(), HasSubstr("&lt;b&gt;1 &lt; 2&lt;/b&gt;"));
    EXPECT_TRUE(mail.plain.startsWith("<b>1 < 2</b>"));
}

// A long message is read in pieces of 64 KiB: a CR and its LF, a character and a run of blanks fall across
// their ends here.
TEST_F(ReportMailer, ALongMessageArrivesAsTypedTrimmedWhereverItsPiecesEnd)
{
    constexpr qsizetype piece = 64 << 10;
    QByteArray typed = " \t\r\n";
    // Filled up to offset 65,535, so the CR is the last byte of the first piece and the LF the
    // first of the second.
    typed += QByteArray(piece - 1 - typed.size(), 'a') + "\r\n<&>";
    // The four bytes of this character start two before the end of the second piece, so each side
    // gets two.
    typed += QByteArray(2 * piece - 2 - typed.size(), 'b') + "\xF0\x9F\x8F\xA0";
    // The blanks and the CR end the third piece and the x begins the fourth. Blanks then fill the
    // fourth to its end, and must be kept because a d still follows.
    typed += QByteArray(3 * piece - 3 - typed.size(), 'c') + "\t \rx \r";
    // U+2028 after the d counts as a blank for trimmed(), so the end to cut off includes a
    // character of three bytes.
    typed += QByteArray(4 * piece - 1 - typed.size(), ' ') + "\n d\xE2\x80\xA8 \r\n\t ";
    const QString message = QString::fromUtf8(typed);
    // CR LF is replaced first; the other way round, each pair would become two line breaks.
    const QString shown = message.trimmed().replace("\r\n", "\n").replace('\r', '\n');

    const ReceivedMail mail = delivered({{"wiadomosc", message}});
    EXPECT_TRUE(mail.plain.startsWith(shown + "\n\nSurface"));
    EXPECT_THAT(mail.html.toStdString(),
                HasSubstr((shown.toHtmlEscaped().replace('\n', "<br>") + "</td>").toStdString()));
    // A message of blanks alone disappears with the empty line after it, so the rows come first.
    EXPECT_TRUE(delivered({{"wiadomosc", QString(3 * piece, ' ')}}).plain.startsWith("Surface"));
}

TEST_F(ReportMailer, TakesExactlyOneValidRecipientAndOnlyRows)
{
    const auto expectRefused = [&](const char* field, const char* value) {
        const auto reply = mail(server, {{field, value}});
        EXPECT_EQ(reply.status, 400) << value;
        // toInt() gives 0 for a text that is no number, so the body must be a number other than
        // the 0 of success.
        EXPECT_NE(reply.body.toInt(), 0) << value;
    };
    for (const char* recipient : {"", "jan", "jan@", "@a.org", "a@a.org,b@a.org", "a b@a.org", "a..b@a.org",
                                  "Jan <a@a.org>", "a@a.org\r\nBcc: b", "a@a.org>\nDATA", "a\n@a.org"})
        expectRefused("adres_odbiorcy", recipient);
    // Besides wrong kinds and values, these are lists whose commas or brackets do not match. In
    // one of them the closing bracket stands inside a string, and so does not end the list.
    for (const char* rows :
         {"", "{}", "[1]", R"([{"typ": 6, "w_1": "a"}])", R"([{"typ": 1, "w_1": {}}])",
          R"([{"typ": 1, "w_1": "a"}})", R"([{"typ": 1, "w_1": "a"},])", R"([,{"typ": 1, "w_1": "a"}])",
          R"([{"typ": 1, "w_1": "a"}] x)", R"([{"typ": 1, "w_1": "a"}, , {"typ": 1, "w_1": "b"}])",
          R"([{"typ": 1, "w_1": "a"})", R"([{"typ": 1, "w_1": "a]"})", R"([{"typ": 1, "w_1": "a"]])",
          R"([{"typ": 1, "w_1": "a", "x": [}]])", "[", "[ ]]"})
        expectRefused("tab_mail_json", rows);
    EXPECT_TRUE(smtp.mails().isEmpty());

    // The rows are read one by one, by their own brackets and strings.
    EXPECT_THAT(delivered({{"tab_mail_json", " [ ] "}}).plain.toStdString(), Not(HasSubstr(":")));
    // The first row's strings hold an escaped quote and brackets of both kinds, and its unknown
    // field x is passed over. In the second, the escaped backslash is complete before the quote,
    // so that quote does end the string.
    const ReceivedMail tricky =
        delivered({{"tab_mail_json", R"( [{"typ": 4, "w_1": "a\"],[{", "w_2": "}]", "x": [1, {"y": "],"}]} ,)"
                                     R"({"typ": 1, "w_1": "\\", "w_2": "z"}] )"}});
    EXPECT_EQ(tricky.plain, "Bonjour,\n.\nà bientôt\n\n  a\"],[{: }]\n\\: z\n");

    // The blanks around the address go, the part before the @ keeps its capitals, and the domain
    // is sent in its ASCII form.
    EXPECT_EQ(delivered({{"adres_odbiorcy", " Jan.o'Neil@België.be "}}).recipients,
              QStringList{"Jan.o'Neil@xn--belgi-rsa.be"});
}

TEST_F(ReportMailer, SaysWhyTheRelayDidNotTakeTheMail)
{
    // The peer turns these recipients down with the codes given. The client is told 502 for both,
    // and the relay's own code is found in the log.
    for (const auto& [recipient, reason] : {std::pair("unknown@a.org", "550"), {"full@a.org", "552"}}) {
        EXPECT_EQ(mail(server, {{"adres_odbiorcy", recipient}}).body, "502");
        EXPECT_THAT(server.log().toStdString(), HasSubstr(reason));
    }
    RealServer withoutRelay;
    EXPECT_EQ(mail(withoutRelay).body, "502");
    EXPECT_THAT(withoutRelay.log().toStdString(), HasSubstr("connect"));
}

TEST(RelayLogin, GoesOnlyOverVerifiedTlsAndIsNeverLogged)
{
    const SmtpPeer plain;
    const SmtpPeer secure(SmtpPeer::Tls::StartTls);
    const auto sendThrough = [](const QString& relay, const QString& trusted) {
        RealServer server({"--smtp", relay}, {{"VANTOSCOPE_SMTP_USER", "jan"},
                                              {"VANTOSCOPE_SMTP_PASSWORD", "s3cret"},
                                              {"SSL_CERT_FILE", trusted}});
        const QByteArray answer = mail(server).body;
        EXPECT_THAT(server.log().toStdString(), Not(HasSubstr("s3cret")));
        return answer;
    };

    // Without TLS no login may be sent, even though a certificate is trusted. The next two have
    // TLS, but first an untrusted certificate and then one that does not match the host name.
    EXPECT_EQ(sendThrough(plain.url(), secure.certificate()), "502");
    EXPECT_EQ(sendThrough(secure.url(), {}), "502");
    EXPECT_EQ(sendThrough(secure.url().replace("127.0.0.1", "localhost"), secure.certificate()), "502");
    EXPECT_EQ(plain.logins() + secure.logins(), QStringList());

    EXPECT_EQ(sendThrough(secure.url(), secure.certificate()), "0");
    EXPECT_EQ(secure.logins(), QStringList{"jan:s3cret"});
    EXPECT_EQ(secure.mails().size(), 1);
}

} // namespace
