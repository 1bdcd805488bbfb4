/*
 * Loads a small catalogue into the shared data, shows the tree on a simulated stage and taps its
 * rows by name. Taps on groups open or close one path, which the tree records in
 * data.wybrana_grupa and its companions, while taps on members and tabs are reported through
 * tree_event and gathered in words. The tests then compare the visible names, the recorded path
 * and the reports. A tree that is added after the tables are loaded fills itself; one that is
 * already open needs wypelnij_grupy.
 */
#include "app/materialowy/tree/tree.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace support;
using app::data;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

/// Groups 3 and 12 have nothing within two levels; 111 is an empty group of level 3. Product 99 has no
/// record.
void loadCatalogue()
{
    // A group is given as its id, its parent's id or 0, its name and at times a colour; the _rel
    // table repeats the tree from parent to children.
    data.grupy_produktow_arr = {{1, 0, "Walls", 0x112233}, {3, 0, "Too deep"},     {2, 0, "<b>Roofs</b>"},
                                {11, 1, "Cavity"},         {12, 1, "Empty"},       {111, 11, "Planned"},
                                {112, 11, "Blown"},        {1121, 112, "Level 4"}, {21, 2, "Pitched"},
                                {211, 21, "Rafters"},      {31, 3, "a"},           {311, 31, "b"},
                                {3111, 311, "c"}};
    data.grupy_produktow_rel = {{1, {11, 12}}, {11, {111, 112}}, {112, {1121}}, {2, {21}},
                                {21, {211}},   {3, {31}},        {31, {311}},   {311, {3111}}};
    // The second number of a pair decides the order within the group, compared as a number: group
    // 1 shows 7, 6, 5 for 1, 2, 10, and 99 is left out.
    data.produkty_grupy = {{1, {{5, 10}, {6, 2}, {99, 3}, {7, 1}}},
                           {11, {{8, 1}}},
                           {12, {}},
                           {112, {{9, 1}, {5, 2}}},
                           {1121, {{6, 1}}},
                           {211, {{5, 1}}},
                           {3111, {{5, 1}}}};
    data.produkty_arr = {
        {5, "Slab"}, {6, "<font color='#000000'>Roll</font>"}, {7, "Mat"}, {8, "Batt"}, {9, "Wool"}};
    // Maps a product's id to its position in produkty_arr, so both have to be changed together.
    data.produkty_obj = {{5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 4}};

    // The same ids as among the products
    data.grupy_systemow_arr = {{{1, 0, "Partitions"}}};
    data.systemy_grupy = {{{1, {{5, 1}}}}};
    data.systemy_arr = {{{5, "Stud wall"}}};
    data.systemy_obj = {{{5, 0}}};
}

struct CatalogueTree : testing::Test {
    // Call this after loadCatalogue if the rows are to be there at once. words keeps views, so
    // event_str has to refer to text that outlives the event.
    void open(double height = 1100)
    {
        tree = user.stage->add<app::tree>("tree", {}, "tree_event");
        tree->fitTo(640, height);
        tree->listen("tree_event", &user, [this] { words.push_back(tree->event_str); });
    }

    /// Rows bear their cache keys as names.
    void tapRows(std::initializer_list<std::string> keys)
    {
        for (const auto& key : keys)
            user.tap(key + "/mc_link");
    }

    static Ptr<app::tree_item> row(std::string_view key) { return Driver::find<app::tree_item>(key); }

    /// The names that show, after checking that each row starts where the one before it ends.
    static QStringList rows()
    {
        double bottom = Driver::find("scena_tree")->toStage({}).y();
        // Walks depth first: a row's own height comes from mc_tlo, and the rows beneath it lie in
        // mc_pod and follow at once. A child that is no tree_item makes the cast throw. The
        // function is a std::function so that it can call itself.
        const std::function<void(const Clip&)> check = [&](const Clip& container) {
            for (const auto& child : container.children()) {
                const auto& item = dynamic_cast<const app::tree_item&>(*child);
                EXPECT_EQ(item.toStage({}).y(), bottom) << item.name();
                bottom += item.mc_tlo->height();
                check(*item.mc_pod);
            }
        };
        check(*Driver::find("scena_tree"));
        return Driver::texts("scena_tree");
    }

    // Three pairs of id and index, from the outermost level inwards, with 0 and -1 where nothing
    // is open. The index counts rows that are shown: group 2 has index 1, since group 3 is left
    // out.
    static std::array<int, 6> openPath()
    {
        return {data.wybrana_grupa,      data.wybrana_grupa_i,     data.wybrana_podgrupa,
                data.wybrana_podgrupa_i, data.wybrana_podpodgrupa, data.wybrana_podpodgrupa_i};
    }

    Driver user;
    Ptr<app::tree> tree;
    std::vector<std::string_view> words;
};

} // namespace

TEST_F(CatalogueTree, ShowsItsTabsOverAnEmptyPaneUntilThereAreTables)
{
    open();
    EXPECT_EQ(user.text("scena_grupy_nad"), "Produkty");
    EXPECT_EQ(user.text("scena_grupy"), "Systemy");
    EXPECT_THAT(rows(), ElementsAre());

    loadCatalogue();
    tree->wypelnij_grupy();
    EXPECT_THAT(user.texts("tree"), ElementsAre("Systemy", "Produkty", "Walls", "Roofs"));

    // Without the positions the members cannot be looked up, so the group opens with its subgroups
    // alone.
    data.produkty_obj.reset();
    tapRows({"g_1"});
    EXPECT_THAT(rows(), ElementsAre("Walls", "Cavity", "Roofs"));
}

TEST_F(CatalogueTree, OpensOnePathOfGroupsWithTheirMembersInOrder)
{
    loadCatalogue();
    open();
    tapRows({"g_1", "pg_11", "ppg_112"});
    // Within an open group its subgroups come first and its own members after them: Wool and Slab
    // belong to 112, Batt to 11, and Mat, Roll and the second Slab to 1. Group 1121 lies a level
    // too deep and has no row.
    EXPECT_THAT(rows(), ElementsAre("Walls", "Cavity", "Planned", "Blown", "Wool", "Slab", "Batt", "Mat",
                                    "Roll", "Slab", "Roofs"));
    EXPECT_THAT(openPath(), ElementsAre(1, 0, 11, 0, 112, 1));
    // Sorting changes the shared table itself, where product 5 stood first.
    EXPECT_EQ(data.produkty_grupy->at(1).front().id, 7);
    for (const char* key : {"g_1", "pg_11", "ppg_112"})
        EXPECT_EQ(row(key)->txt->format().color, QColor(0xD20014)) << key;
    EXPECT_EQ(row("ppg_111")->txt->format().color, QColor(0x414141));
    // Each step down the levels moves the name 10 to the right, for groups and for members alike.
    EXPECT_EQ(row("ppg_112")->txt->x(), row("pg_11")->txt->x() + 10);
    EXPECT_EQ(row("p_9")->txt->x(), row("p_8")->txt->x() + 10);

    // These rows have been built several times by now, and still toggle once.
    tapRows({"ppg_112"});
    EXPECT_THAT(openPath(), ElementsAre(1, 0, 11, 0, 0, -1));
    // Closing group 11 while 112 is open below it clears both levels of the path.
    tapRows({"ppg_112", "pg_11"});
    EXPECT_THAT(rows(), ElementsAre("Walls", "Cavity", "Mat", "Roll", "Slab", "Roofs"));
    EXPECT_THAT(openPath(), ElementsAre(1, 0, 0, -1, 0, -1));
    // Opening another group on the first level closes the one that was open, with all that was
    // below it.
    tapRows({"pg_11", "g_2"});
    EXPECT_THAT(rows(), ElementsAre("Walls", "Roofs", "Pitched"));
    EXPECT_THAT(openPath(), ElementsAre(2, 1, 0, -1, 0, -1));
    tapRows({"g_2"});
    EXPECT_THAT(rows(), ElementsAre("Walls", "Roofs"));
    EXPECT_THAT(words, ElementsAre());
}

TEST_F(CatalogueTree, ReportsAChosenMemberAndKeepsItThroughGroupClicks)
{
    loadCatalogue();
    open();
    tapRows({"g_1", "p_7", "p_6"});
    EXPECT_THAT(std::get<app::RowChoice>(tree->event_obj), FieldsAre(6, 2));
    EXPECT_FALSE(user.shows("p_7/mc_tlo_2"));
    // The first tap closes the group and the second opens it again; the highlight has to survive
    // both.
    tapRows({"g_1", "g_1"});
    EXPECT_TRUE(user.shows("p_6/mc_tlo_2"));

    // White on the highlight, though the name asks for black.
    const auto name = row("p_6")->txt;
    // The copy is scanned as one run of 32-bit pixels, which needs lines without padding between
    // them. One pure white pixel within the name's area is enough.
    const QImage pixels = user.screenshot().copy(name->stageTransform().mapRect(name->extent()).toRect());
    const auto* first = reinterpret_cast<const QRgb*>(pixels.constBits());
    EXPECT_GT(std::count(first, first + pixels.width() * pixels.height(), qRgb(255, 255, 255)), 0);

    // A member of two groups is one row, with the position that it had first.
    tapRows({"pg_11", "ppg_112", "g_2", "pg_21", "ppg_211", "p_5"});
    EXPECT_THAT(std::get<app::RowChoice>(tree->event_obj), FieldsAre(5, 1));
    EXPECT_EQ(data.wybrany_produkt, 5);
    // The three reports come from 7, 6 and 5; the taps on groups between them add none.
    EXPECT_EQ(words, std::vector(3, app::word::uruchom_produkt));
}

TEST_F(CatalogueTree, StartsAfreshOnEveryTabClick)
{
    loadCatalogue();
    open();
    tapRows({"g_1", "p_5", "pg_11", "ppg_112"});
    user.tap("scena_grupy_nad/item");
    EXPECT_THAT(rows(), ElementsAre("Walls", "Roofs"));
    EXPECT_THAT(openPath(), ElementsAre(0, -1, 0, -1, 112, 1));
    EXPECT_EQ(data.wybrany_produkt, 0);
    EXPECT_EQ(row("g_1")->txt->format().weight, platform::Weight::Regular);

    user.tap("scena_grupy/item");
    tapRows({"gs_1", "s_5"});
    EXPECT_THAT(rows(), ElementsAre("Partitions", "Stud wall"));
    EXPECT_THAT(std::get<app::RowChoice>(tree->event_obj), FieldsAre(5, 0));
    // Both tabs report wybrano_produkty, so the word alone does not tell which one was tapped.
    // Product 5 and system 5 share an id and are told apart by uruchom_produkt and uruchom_system.
    EXPECT_THAT(words,
                ElementsAre("uruchom_produkt", "wybrano_produkty", "wybrano_produkty", "uruchom_system"));
}

TEST_F(CatalogueTree, ScrollsByDraggingAndKeepsItsPlaceWhenAGroupOpens)
{
    loadCatalogue();
    // At a height of 400 the open list is longer than the pane, so there is something to scroll.
    open(400);
    tapRows({"g_1", "pg_11"});
    const Place blown("ppg_112/mc_link");
    // The drag begins on a row's link, and letting go must not count as a tap on group 112. Moving
    // up by 180 scrolls by the same 180.
    user.drag(blown, blown.position - QPointF(0, 180));
    EXPECT_EQ(data.wybrana_podpodgrupa, 0);
    tapRows({"ppg_112"});
    EXPECT_EQ(data.wybrana_podpodgrupa, 112);
    EXPECT_EQ(tree->sp_main->scrollPosition(), QPointF(0, 180));

    user.tap("scena_grupy_nad/item");
    EXPECT_EQ(tree->sp_main->scrollPosition(), QPointF());
}

TEST_F(CatalogueTree, MakesRoomForANameThatWrapsOnlyOnceItIsBold)
{
    loadCatalogue();
    app::tree_item_4 probe("", 0, 0);
    probe.indentName();
    // A reference into the table, so the lengthened name is the one that the tree will show.
    QString& name = data.produkty_arr->back().nazwa;
    // The probe is always one " i" ahead, so the loop ends with the longest name that still fits
    // on one line at regular weight.
    for (probe.ustaw_nazwe(name); probe.txt->lineCount() == 1; probe.ustaw_nazwe(name + " i"))
        name += " i";

    open();
    tapRows({"g_1", "pg_11", "ppg_112"});
    EXPECT_LE(row("p_9")->height(), 65);
    tapRows({"p_9"});
    EXPECT_GT(row("p_9")->height(), 80);
    // rows() also checks that the rows below have moved down to make room for the second line.
    EXPECT_EQ(rows().size(), 11);
}

TEST_F(CatalogueTree, CentresARowsNameInAtLeast50AndSetsWrappedLinesCloser)
{
    app::tree_item_3 item("", 1, 0);
    // The offset given beforehand does not last: the name's middle ends up at 25, half of the
    // least height.
    item.txt->setY(2);
    item.ustaw_nazwe("Slab");
    EXPECT_EQ(item.height(), 50);
    EXPECT_NEAR(item.txt->y() + item.txt->height() / 2, 25, 0.5);

    item.ustaw_nazwe(QString("Slab ").repeated(30));
    EXPECT_EQ(item.txt->format().leading, -2);
    EXPECT_GT(item.mc_link->height(), item.txt->height());
    // Child rows begin right below the link, so mc_pod has to move whenever the name changes the
    // row's height.
    EXPECT_EQ(item.mc_pod->y(), item.mc_link->height());
}

TEST_F(CatalogueTree, DrawsATabInEachOfItsStates)
{
    app::grupy_item tab("", 1);
    // Only state 1 shows mc_tlo_set. A number such as 7, cast to State, is drawn like 2.
    const std::tuple<int, QRgb, bool> states[] = {
        {1, 0xD20014, true}, {0, 0x666565, false}, {2, 0xD20014, false}, {7, 0xD20014, false}};
    for (const auto& [state, colour, onCard] : states) {
        tab.ustaw_aktywnosc(app::grupy_item::State(state));
        EXPECT_EQ(tab.txt->format().color, QColor(colour)) << state;
        EXPECT_EQ(tab.mc_tlo_set->visible(), onCard) << state;
    }
}

TEST_F(CatalogueTree, LeavesThePaneOfABillOfMaterialsToTheOwnersBuilders)
{
    loadCatalogue();
    data.zestawienie_obj = {true, "Attic"};
    data.struktura_arr = {{4, "Floor"}, {8, "Ceiling"}};
    data.struktura_obj = {{4, 0}, {8, 1}};
    // Entry 77 has no record and gets no row. The rows follow this list, so Ceiling comes before
    // Floor although struktura_arr has them the other way round.
    data.struktura_rel = {{{1, {{8}, {77}, {4}}}}};
    open();
    EXPECT_EQ(user.text("scena_grupy_nad"), "");
    EXPECT_THAT(rows(), ElementsAre());

    // Key 2 has no entries, so this call must add nothing to what the next one builds.
    tree->wypelnij_drzewo_struktura(2);
    tree->wypelnij_drzewo_struktura(1);
    EXPECT_THAT(rows(), ElementsAre("Ceiling", "Floor"));
    tapRows({"st_4"});
    EXPECT_EQ(std::get<app::EntryChoice>(tree->event_obj).id, 4);

    tree->ustaw_aktywna_grupe(4);
    tree->wypelnij_drzewo_zestawienie();
    EXPECT_EQ(user.text("mc_tree_zestawienie/txt"), " \nAttic");
    // The tap on st_4 is the only report; setting the active group from code and running the
    // builders stay silent.
    EXPECT_THAT(words, ElementsAre("wybrano_grupe_glowna_struktury"));
}
