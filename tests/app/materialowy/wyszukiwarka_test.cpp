/*
 * Runs the catalogue's search form together with its results window, the fixture standing in for
 * the owner of both. A tap on bt_szukaj makes the form report; the listener then puts the window
 * on the stage and has it fill its list from the tables and the search values in data. Picks and
 * closing are reported by the window, with the chosen record in event_obj. words gathers the
 * reports of both in one sequence, so their order can be checked.
 */
#include "app/materialowy/wyszukiwarka/wyniki_wyszukiwania.h"
#include "app/materialowy/wyszukiwarka/wyszukiwarka.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace support;
using app::data;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

/// Plays the owner, who shows and fills the window on a search.
struct CatalogueSearch : testing::Test {
    CatalogueSearch()
    {
        // After id and name come four figures as text, with comma or point, tested in turn by the
        // fields grubosc, ia, dw and oo.
        data.tree_systemy = {{1, "Thin", "1,5", "40", "3", "30"},
                             {2, "Thick", "12.5", "55", "6,5", "120"},
                             {3, "Blank"},
                             {4, "Odd", "n/a", "50", "4", "60"}};
        // Links a record's id to a second number that a pick reports with it; system 3 has none.
        data.tree_systemy_rel = {{1, 10}, {2, 20}};
        data.tree_produkty = {{1, "abc"}, {2, "xAbCx"}, {3, "Łata (<b>50"}, {4, ""}};
        data.tree_produkty_rel = {{{2, 7}}};

        window->fitTo(640, 1136);
        form->listen("form_event", &user, [this] {
            words.push_back(form->event_str);
            user.stage->addChild(window);
            window->wypelnij_liste();
        });
        window->listen("window_event", &user, [this] {
            words.push_back(window->event_str);
            EXPECT_TRUE(window->mc_in->showing()) << "The window folds only after its report.";
        });
    }

    QStringList search()
    {
        // Takes the last results off the stage before the form is tapped. On the first search the
        // window is not on the stage yet.
        user.stage->removeChild(*window);
        user.tap("bt_szukaj");
        return user.texts("mc_lista");
    }

    QStringList searchFor(const std::vector<std::pair<const char*, QString>>& entries)
    {
        user.stage->removeChild(*window);
        // Empties the fields first, so that no case inherits the entries of the one before.
        user.tap("bt_wyczysc");
        for (const auto& [input, text] : entries)
            user.fill(input, text);
        return search();
    }

    void chooseProducts()
    {
        user.stage->removeChild(*window);
        user.tap("cb_rodzaj");
        user.tap("combo_list/row#1");
    }

    Driver user;
    const Ptr<app::wyszukiwarka> form = user.stage->add<app::wyszukiwarka>("form", {}, "form_event");
    const Ptr<app::wyniki_wyszukiwania> window = std::make_shared<app::wyniki_wyszukiwania>("window_event");
    std::vector<std::string_view> words;
};

} // namespace

TEST_F(CatalogueSearch, FindsSystemsWithinTheBoundsThatAreGiven)
{
    const struct {
        std::vector<std::pair<const char*, QString>> typed;
        QStringList found;
    } cases[] = {
        {{{"ti_grubosc_od", "1,5"}}, {"Thin", "Thick"}},
        {{{"ti_grubosc_do", "1.5"}}, {"Thin", "Blank"}},
        {{{"ti_ia_od", "41"}, {"ti_ia_do", "50"}}, {"Odd"}},
        {{{"ti_dw_od", "4"}, {"ti_dw_do", "6"}}, {"Odd"}},
        {{{"ti_oo_od", "30"}, {"ti_oo_do", "100"}, {"ti_nazwa", "th"}}, {"Thin"}},
        {{{"ti_grubosc_od", "abc"}, {"ti_grubosc_do", "0"}}, {"Thin", "Thick", "Blank", "Odd"}},
        {{}, {"Thin", "Thick", "Blank", "Odd"}},
    };
    // The missing figures of Blank count as 0 and pass an upper bound of 1.5, while "n/a" passes
    // no bound at all. An entry such as "abc", or 0, sets no bound, so it leaves the whole list.
    for (const auto& [typed, found] : cases)
        EXPECT_EQ(searchFor(typed), found);
    EXPECT_EQ(words, std::vector(std::size(cases), app::word::szukaj));

    data.tree_systemy.reset();
    EXPECT_THAT(search(), ElementsAre());
}

TEST_F(CatalogueSearch, StoresTheRangesButIgnoresThemForProducts)
{
    user.fill("ti_grubosc_od", "2,5");
    chooseProducts();
    user.fill("ti_grubosc_od", "9");
    EXPECT_EQ(search().size(), 4);
    // The 2,5 typed for systems stays stored; the 9 typed for products neither narrows the list
    // nor replaces it.
    EXPECT_EQ(data.szukaj_grubosc_od, 2.5);

    user.stage->removeChild(*window);
    user.tap("bt_wyczysc");
    EXPECT_EQ(user.text("ti_grubosc_od"), "");
    // Clearing empties the fields but leaves the stored range and the chosen kind as they were.
    EXPECT_EQ(data.szukaj_grubosc_od, 2.5);
    EXPECT_EQ(data.szukaj_rodzaj, 2);
}

TEST_F(CatalogueSearch, TakesANameAsAPatternOrElseAsPlainText)
{
    const std::pair<QString, QStringList> cases[] = {
        {"ABC", {"abc", "xAbCx"}},
        {"^a.c$|łATA", {"abc", "Łata (<b>50"}},
        {".", {"abc", "xAbCx", "Łata (<b>50"}},
        {"(<B", {"Łata (<b>50"}},
        {"a)(b", {}},
        {"%1", {}},
    };
    chooseProducts();
    // "(<B" and "a)(b" are not valid patterns and are looked up as plain text, whatever the case.
    // The empty name is not found by ".", which needs one character.
    for (const auto& [query, found] : cases)
        EXPECT_EQ(searchFor({{"ti_nazwa", query}}), found) << query.toStdString();

    // Left to run, these would take longer than a lifetime.
    data.tree_produkty = {{1, QString(80, 'a') + '!'}, {2, "aa"}, {3, QString(80, 'a') + "(a+)+$!"}};
    // The run of 80 letters makes the matcher give up, and the name is then searched for the query
    // as plain text. Only the third name contains "(a+)+$" literally, so it is found and the first
    // is not.
    EXPECT_THAT(searchFor({{"ti_nazwa", "(a+)+$"}}), ElementsAre("aa", data.tree_produkty->back().nazwa));
    EXPECT_THAT(searchFor({{"ti_nazwa", "((?1))b"}}), ElementsAre());
}

TEST_F(CatalogueSearch, FoldsAfterAPickAndUnfoldsFromItsStrip)
{
    window->mc_tlo_4_x = 200;
    const QStringList found = search();
    user.tap("mc_item#1");
    // The item names count from 0, so #1 is system 2, with 20 from the table of links.
    EXPECT_THAT(window->event_obj, FieldsAre(2, 20));
    EXPECT_FALSE(window->mc_in->visible() || window->mc_tlo->visible());
    EXPECT_EQ(Place("mc_przywroc").position, QPointF(420, 116));

    user.tap("mc_przywroc");
    // Closing only reports; the window stays on the stage until its owner removes it, which this
    // fixture does not do, so the list can still be read and tapped.
    user.tap("bt_zamknij");
    EXPECT_EQ(user.texts("mc_lista"), found);
    EXPECT_FALSE(user.shows("mc_przywroc"));
    user.tap("mc_item#2");
    EXPECT_THAT(window->event_obj, FieldsAre(3, std::nullopt));

    chooseProducts();
    search();
    user.tap("mc_item_produkt#1");
    EXPECT_THAT(window->event_obj, FieldsAre(2, 7));
    EXPECT_THAT(words, ElementsAre("szukaj", "wybierz_system", "zamknij", "wybierz_system", "szukaj",
                                   "wybierz_produkt"));
}

TEST_F(CatalogueSearch, FitsALongListToTheWindowAndShowsEachNewOneFromItsTop)
{
    data.tree_systemy =
        std::vector(30, app::katalog_pozycja_rekord{1, "A name that is too long for a narrow window"});
    search();
    const auto& pane = *window->mc_in->sp_lista;
    EXPECT_EQ(pane.extent().size(), QSizeF(420, 976));
    // The second row's y is the height of the first, which exceeds 80 because the name wraps in
    // the narrow pane. At a width of 1000 the same name fits and the row is 64 high.
    EXPECT_GT(user.find("mc_item#1")->y(), 80);
    user.drag({300, 900}, {300, 300});
    EXPECT_EQ(pane.scrollPosition().y(), 600);
    // A drag that starts on a row scrolls the list and picks nothing.
    EXPECT_THAT(words, ElementsAre("szukaj"));

    window->fitTo(1000, 600);
    EXPECT_EQ(user.find("mc_item#1")->y(), 64);
    EXPECT_EQ(window->mc_in->bt_zamknij->toStage({}), QPointF(450, 525));
    search();
    EXPECT_EQ(pane.scrollPosition().y(), 0);
}
