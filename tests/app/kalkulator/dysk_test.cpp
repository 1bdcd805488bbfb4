/*
 * Drives the store that saves, opens, loads and deletes projects, against an HTTP peer with
 * prepared answers and, in the last test, a real server. A test sets the answer, picks a data
 * kind, starts the transfer and awaits it, then looks at the requests sent, the event words
 * collected, and whether a notice or an alert shows. The kind that is set shapes the request, but
 * the kind named in the answer decides what happens with it.
 */
#include "app/config.h"
#include "app/kalkulator/core/dysk.h"
#include "app/project/project_text.h"
#include "support/app_driver.h"
#include "support/peers/http_peer.h"
#include "support/peers/real_server.h"
#include "support/requests.h"

#include <QTemporaryFile>

#include <gmock/gmock.h>

namespace {

using namespace app;
using namespace support;
using Form = QMap<QString, QString>;
using testing::ElementsAre;

const projekt_rekord house{.wybrana_grubosc = 85, .dane_arr = std::make_shared<lista_scian>(2)};

QByteArray fileAnswer(int kind, const QString& text = writeProject(house))
{
    // The text is filled in last, so percent signs in it are not taken for place markers. It goes
    // in unescaped and must be valid inside XML. The spaces around the number make the reader trim
    // it.
    return QString("<r><typ_danych> %1 </typ_danych><str>%2</str><path>a.png</path></r>")
        .arg(kind)
        .arg(text)
        .toUtf8();
}

struct ProjectStore : testing::Test, AppDriver {
    ProjectStore()
    {
        config.adres_url = peer.baseAddress();
        // Recording each event word in order lets a test prove silence as well as sequence.
        store->listen("dysk_event", this, [this] { words.push_back(store->event_str); });
        // A QTemporaryFile has no name until it is opened, so this must precede fileName().
        EXPECT_TRUE(file.open());
        desktop->fileToChoose = file.fileName();
    }

    void open(DataKind kind, const QByteArray& answer)
    {
        peer.answer(answer);
        store->ustaw_rodzaj_danych(kind);
        store->importuj_dane();
        awaitAnswers();
    }

    void save(DataKind kind, const QByteArray& answer)
    {
        peer.answer(answer);
        store->ustaw_rodzaj_danych(kind);
        // Both overloads are called whatever the kind; the store has to send the one that fits and
        // ignore the other, which the request count in EachKindSavesItsOwnFields confirms.
        store->eksportuj_dane(house);
        store->eksportuj_dane(PlainTexts{"a;b", "0 EOF"});
        awaitAnswers();
    }

    static bool notice() { return shows("komunikat/t_temat"); }
    static bool alert() { return shows("alert/t_temat"); }

    HttpPeer peer;
    QTemporaryFile file;
    const Ptr<dysk> store = std::make_shared<dysk>("dysk_event");
    // The views own no text, so the words of the events must outlive this list.
    std::vector<std::string_view> words;
};

TEST_F(ProjectStore, EachKindSavesItsOwnFields)
{
    app::data.id_user = "ann";
    app::data.cena_koncowa = 1250.5;
    store->nazwa_pliku = "house";
    // These five kinds lead to three requests; the two saves of a kept project below bring the
    // total to five.
    for (const int kind : {0, 1, 2, 3, 4})
        save(DataKind(kind), {});
    EXPECT_FALSE(notice());
    save(DataKind::KeptProject, {});
    // An unset str_pdf is left out of the form, while an empty one is sent as an empty field.
    store->str_pdf = "";
    save(DataKind::KeptProject, {});

    Form kept{{"str", writeProject(house)},
              {"id_user", "ann"},
              {"nazwa_pliku", "house"},
              {"cena_koncowa", "1250.5"}};
    ASSERT_EQ(peer.requests.size(), 5);
    EXPECT_EQ(peer.requests[0].form(), (Form{{"str", writeProject(house)}}));
    EXPECT_EQ(peer.requests[1].form(), (Form{{"str", "a;b"}}));
    EXPECT_EQ(peer.requests[2].form(), (Form{{"str", "0 EOF"}}));
    EXPECT_EQ(peer.requests[2].target, "/base/dysk.php?a=zapisz&typ_danych=4");
    EXPECT_EQ(peer.requests[3].form(), kept);
    kept["str_pdf"] = "";
    EXPECT_EQ(peer.requests[4].form(), kept);
}

TEST_F(ProjectStore, OnlyACompleteSaveAnswerOpensTheDownloadWithItsValuesEscaped)
{
    // The last two answers each lack one of the two values that the download address needs.
    for (const char* answer : {"", "Error", "<r><nazwa>a</nazwa></r>", "<r><typ_danych>1</typ_danych></r>"})
        save(DataKind::Project, answer);
    EXPECT_TRUE(desktop->opened.isEmpty());
    EXPECT_FALSE(alert());

    // The answer's kind decides, so the notice of a project that was to be kept stays.
    save(DataKind::KeptProject, "<r><nazwa>../é+ &amp;a=%41#</nazwa><typ_danych>1&amp;a=x</typ_danych></r>");
    ASSERT_EQ(desktop->opened.size(), 1);
    // The values are first decoded from XML and then percent-encoded. The & becomes %26 and so
    // cannot start another parameter, and the literal %41 becomes %2541 and is not read as an A.
    // toEncoded() keeps these escapes visible to the comparison.
    EXPECT_EQ(desktop->opened[0].toEncoded(),
              peer.baseAddress() +
                  "dysk.php?a=get_plik&typ_danych=1%26a%3Dx&plik=..%2F%C3%A9%2B%20%26a%3D%2541%23");
    EXPECT_TRUE(notice());
    EXPECT_TRUE(words.empty());
}

TEST_F(ProjectStore, TheKindThatIsAnsweredDecidesWhatAnOpenedFileIs)
{
    // Kinds 2 and 5 are passed over in silence: no event, no notice, no alert.
    for (const QByteArray& dropped : QByteArrayList{fileAnswer(2), fileAnswer(5)})
        open(DataKind::Project, dropped);
    open(DataKind::Table, "<r>"); // Tables are opened by nothing of ours, and the text is of projects.
    EXPECT_TRUE(words.empty());
    EXPECT_FALSE(notice() || alert());
    // An answer that holds no project says so.
    for (const QByteArray& refused : QByteArrayList{fileAnswer(1, "1|2"), fileAnswer(11, ""), "<r>", ""}) {
        open(DataKind::Project, refused);
        EXPECT_EQ(text("alert/t_tresc"), lang.txt[136]);
        // Closing the alert makes the next pass prove that it was raised anew.
        tap("alert/bt_ok");
    }
    EXPECT_TRUE(words.empty());

    open(DataKind::Table, fileAnswer(11));
    EXPECT_EQ(peer.requests.last().target, "/base/dysk.php?a=wczytaj&typ_danych=2");
    EXPECT_EQ(desktop->lastFilter.patterns, "*.csv");
    // A table was asked for, but the answer names kind 11, so a kept project is opened.
    EXPECT_EQ(std::get<OpenedProject>(store->event_obj).typ_danych, DataKind::KeptProject);
    // dane_arr is a shared pointer; comparing the pointers themselves would compare addresses and
    // not the walls.
    EXPECT_EQ(*std::get<OpenedProject>(store->event_obj).d.dane_arr, *house.dane_arr);

    // For a picture the path counts, so text that is no project does no harm.
    open(DataKind::Project, fileAnswer(3, "unread"));
    EXPECT_EQ(std::get<UploadedPicture>(store->event_obj).path, "a.png");
    EXPECT_THAT(words, ElementsAre(word::wgrano_projekt, word::wyslano_podklad));
}

TEST_F(ProjectStore, TheNoticeOfALoadStaysUnlessTheAnswerCouldBeRead)
{
    // The first text decodes but holds no project, and the third answer is broken XML; both leave
    // the notice up. Kind 5 and an empty picture text still count as read. Alternating the
    // outcomes shows that each load raises the notice again.
    const std::pair<QByteArray, bool> cases[] = {{fileAnswer(11, zakoduj_str("{}")), true},
                                                 {fileAnswer(5), false},
                                                 {"<r>", true},
                                                 {fileAnswer(3, ""), false}};
    for (const auto& [answer, stays] : cases) {
        peer.answer(answer);
        store->wczytaj_plik_z_serwera("house");
        awaitAnswers();
        EXPECT_EQ(notice(), stays) << answer.data();
    }
    EXPECT_EQ(peer.requests[0].target, "/base/dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11");
}

TEST_F(ProjectStore, AProjectIsKeptLoadedAndDeletedOnTheRealServer)
{
    const RealServer server;
    // This replaces the peer's address and must come before the first request. The name used below
    // has a space, an apostrophe and an accent, which must survive saving, loading and deleting.
    config.adres_url = server.baseAddress();
    app::data.id_user = "ann";
    store->nazwa_pliku = "Maison d'été";
    save(DataKind::KeptProject, {});
    EXPECT_FALSE(notice());
    EXPECT_TRUE(texts("alert").contains(lang.txt[94]));
    tap("alert/bt_ok");

    store->wczytaj_plik_z_serwera("Maison d'été");
    EXPECT_TRUE(notice());
    awaitAnswers();
    EXPECT_FALSE(notice());
    EXPECT_EQ(std::get<OpenedProject>(store->event_obj).d.wybrana_grubosc, 85);

    // Deleting a project that is already gone raises an alert, yet the event for a deletion is
    // still sent.
    for (const bool alreadyGone : {false, true}) {
        store->usun_plik_z_serwera("Maison d'été", "", "");
        awaitAnswers();
        EXPECT_EQ(alert(), alreadyGone);
    }
    EXPECT_THAT(words, ElementsAre(word::zapisano_projekt_na_serwerze, word::wgrano_projekt,
                                   word::skasowano_projekt_z_serwera, word::skasowano_projekt_z_serwera));
    EXPECT_TRUE(desktop->opened.isEmpty());
}

} // namespace
