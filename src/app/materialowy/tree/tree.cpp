/*
 * Builds the catalogue pane out of nested rows and rebuilds part of it on a group click. A tab
 * click goes through events to ustaw_aktywna_grupe, which empties the pane and fills level 1; a
 * group click changes the selection in data, refills levels from 2 down, and then lets the rows
 * take their looks from that selection. Below level 1, a fill method hangs its rows in the
 * container of the row opened one level up, so levels must be filled from the outside in. Rows
 * come from per-level caches and are reused.
 */
#include "app/materialowy/tree/tree.h"

namespace app {

namespace {

// These match entry ids in data.grupy_arr, not places in the tab strip. A tab with an id other
// than the first two starts with an empty pane and no report.
constexpr int productsTab = 1;
constexpr int systemsTab = 2;
constexpr int billOfMaterialsTab = 4;
constexpr QSizeF paneInset(2, 3);

// The event types of the tabs and the rows
constexpr std::string_view tabEvent = "grupy_item_event";
constexpr std::string_view structureEvent = "tree_struktura_item_1_event";
constexpr std::string_view group1Event = "tree_item_1_event";
constexpr std::string_view group2Event = "tree_item_2_event";
// Groups of levels 2 and 3 share the class tree_item_2, so events goes by the event type to tell
// their clicks apart.
constexpr std::string_view group3Event = "tree_item_5_event";
constexpr std::string_view member2Event = "tree_item_3_event";
constexpr std::string_view member3Event = "tree_item_4_event";
constexpr std::string_view member4Event = "tree_item_6_event";

/// One pair of the selection fields in `data`.
struct Selection {
    int& id;
    int& i;

    void set(RowChoice row) const
    {
        id = row.id;
        i = row.i;
    }
    void clear() const { set({0, -1}); }
    // A second click on the open group closes it: with id 7 open, row 7 leads to {0, -1}, while
    // row 9 replaces it.
    void toggle(RowChoice row) const { id == row.id ? clear() : set(row); }
};

constexpr Selection openGroup1{data.wybrana_grupa, data.wybrana_grupa_i};
constexpr Selection openGroup2{data.wybrana_podgrupa, data.wybrana_podgrupa_i};
constexpr Selection openGroup3{data.wybrana_podpodgrupa, data.wybrana_podpodgrupa_i};
constexpr Selection chosenMember{data.wybrany_produkt, data.wybrany_produkt_i};

/// The child container of the level's open group, emptied; null when no group is open.
Clip* emptiedContainer(const std::vector<Ptr<tree_item>>& rows, const Selection& open)
{
    // A cleared selection has -1 here, which is how a closed level stops the fill below it.
    if (open.i < 0 || open.i >= std::ssize(rows))
        return nullptr;
    Clip& container = *rows[open.i]->mc_pod;
    metody::wyczysc_obiekt(container);
    return &container;
}

} // namespace

tree::tree(std::string_view eventType) : protokol_ekranu(eventType)
{
    scena_tree->setName("scena_tree");
    sp_main->source(scena_tree);
    wypelnij_grupy();
    sp_main->scrollDrag(true);
    sp_main->setBars({});
}

void tree::wypelnij_grupy()
{
    metody::wyczysc_obiekt(*scena_grupy);
    metody::wyczysc_obiekt(*scena_grupy_nad);
    mc_grupy_arr.clear();
    for (const auto& entry : data.grupy_arr) {
        const auto tab = mc_grupy_arr.emplace_back(std::make_shared<grupy_item>(tabEvent, entry.id));
        tab->ustaw_nazwe(entry.nazwa);
        listenTo(tab);
    }
    ustaw_pozycje_grup();
    ustaw_aktywna_grupe(data.zestawienie_obj.f ? billOfMaterialsTab : productsTab);
}

void tree::ustaw_pozycje_grup()
{
    double left = 0;
    for (const auto& tab : mc_grupy_arr) {
        tab->setX(left);
        left += tab->width();
    }
}

void tree::ustaw_aktywna_grupe(int id)
{
    aktywna_grupa_menu = id;
    openGroup1.clear();
    openGroup2.clear();
    chosenMember.clear();
    metody::wyczysc_obiekt(*scena_tree);
    for (const auto& tab : mc_grupy_arr) {
        const bool active = tab->id == id;
        tab->ustaw_aktywnosc(active ? grupy_item::State::Active : grupy_item::State::Inactive);
        (active ? scena_grupy_nad : scena_grupy)->addChild(tab);
    }
    sp_main->setVerticalScrollPosition(0);
    if (id == productsTab || id == systemsTab) {
        wypelnij_drzewo_produktow();
        report(word::wybrano_produkty);
    }
    ustaw_scene();
}

void tree::ustaw_scene()
{
    // With wysokosc_sceny at 600 and the background at y 100, the background becomes 500 high and
    // the pane 497.
    mc_tlo->setHeight(wysokosc_sceny - mc_tlo->y());
    sp_main->setSize(mc_tlo->width() - paneInset.width(), mc_tlo->height() - paneInset.height());
}

void tree::events(const Event& event)
{
    // Tabs must be sorted out first: their target is a grupy_item, and the cast further down takes
    // every other sender for a tree_item.
    if (event.type == tabEvent) {
        ustaw_aktywna_grupe(static_cast<grupy_item*>(event.target)->event_obj.id);
        return;
    }
    const RowChoice row = static_cast<tree_item*>(event.target)->event_obj;
    if (event.type == structureEvent)
        report(word::wybrano_grupe_glowna_struktury, EntryChoice{row.id});
    else if (event.type == group1Event || event.type == group2Event || event.type == group3Event)
        groupClicked(event.type, row);
    else
        memberClicked(row);
}

void tree::groupClicked(std::string_view eventType, RowChoice group)
{
    // Half rebuilt, the tree is shorter than it will be, and the pane would lose its place.
    const double scrolled = sp_main->verticalScrollPosition();
    if (eventType == group1Event) {
        // The refill empties just the container of the group that is open after the toggle.
        // Without this step the rows of the group open before would stay on display.
        wyczysc_drzewo_produktow_2();
        openGroup1.toggle(group);
        openGroup2.clear();
        openGroup3.clear();
        wypelnij_drzewo_produktow_2();
        wywolaj_sprawdzanie_aktywnosci_1();
    } else if (eventType == group2Event) {
        openGroup2.toggle(group);
        openGroup3.clear();
        wypelnij_drzewo_produktow_2();
        wypelnij_drzewo_produktow_3();
    } else {
        openGroup3.toggle(group);
        // Placing a row empties its container, so refilling level 2 also drops what hung below it.
        // Levels 3 and 4 have to be built again, in this order.
        wypelnij_drzewo_produktow_2();
        wypelnij_drzewo_produktow_3();
        wypelnij_drzewo_produktow_4();
    }
    // Placed rows come back with the closed look, so the open path and the chosen member must be
    // marked again.
    updateLooksBelowTop();
    sp_main->setVerticalScrollPosition(scrolled);
    ustaw_aktywny_element();
}

void tree::memberClicked(RowChoice member)
{
    // Stored ahead of the report, so that a listener already finds the new choice in data.
    chosenMember.set(member);
    report(aktywna_grupa_menu == systemsTab ? word::uruchom_system : word::uruchom_produkt, member);
    updateLooksBelowTop();
}

CatalogueTables tree::tables() const
{
    return aktywna_grupa_menu == systemsTab ? CatalogueTables::systems() : CatalogueTables::products();
}

/// Products and systems, and groups and members, count their ids apart.
QString tree::keyOf(const char* productPrefix, const char* systemPrefix, int id) const
{
    // Product 7 and system 7 use the same cache, as "p_7" and "s_7". Without the prefix one would
    // turn up in place of the other.
    return (aktywna_grupa_menu == systemsTab ? systemPrefix : productPrefix) + QString::number(id);
}

/// Puts the key's row, closed and named, below the level's others. It is made on first use.
template <class Row, class... Arguments>
Row& tree::placeRow(const Level& level, const QString& key, std::string_view eventType, int id,
                    const QString& name, Arguments... arguments)
{
    auto& row = level.cache[key];
    if (!row) {
        // The position is fixed at creation and counts groups and members together: after three
        // groups the first member gets 3. For a group, emptiedContainer later uses it as an index
        // into the level's rows.
        row = std::make_shared<Row>(eventType, id, int(level.rows.size()), arguments...);
        row->setName(key.toStdString());
        // Done at creation only, since each indentName call shifts the name further.
        if (eventType == group3Event || eventType == member4Event)
            row->indentName();
    }
    // A reused row may still hold an old subtree, which would add to its height and push the next
    // row too far down.
    metody::wyczysc_obiekt(*row->mc_pod);
    listenTo(row);
    row->ustaw_nazwe(name);
    row->setY(level.rows.empty() ? 0 : level.rows.back()->y() + level.rows.back()->height());
    level.container.addChild(row);
    level.rows.push_back(row);
    // Holds because, within one cache, a key prefix goes with a single row class.
    return static_cast<Row&>(*row);
}

template <class Row>
void tree::placeMembers(const Level& level, std::string_view eventType, int groupId)
{
    for (const auto& member : tables().sortedMembersOf(groupId))
        placeRow<Row>(level, keyOf("p_", "s_", member.id), eventType, member.id, member.nazwa);
}

void tree::wypelnij_drzewo_produktow()
{
    items_1_arr.clear();
    const Level level{items_1_arr, mem_tree_1, *scena_tree};
    for (const auto& group : tables().filledGroupsBelow(0)) {
        placeRow<tree_item_1>(level, keyOf("g_", "gs_", group.id), group1Event, group.id, group.nazwa)
            .ustaw_kolor(group.kolor);
    }
    wypelnij_drzewo_produktow_2();
}

void tree::wypelnij_drzewo_produktow_2()
{
    // Cleared even when no group is open, so that rows no longer on display are not stacked.
    items_2_arr.clear();
    if (Clip* container = emptiedContainer(items_1_arr, openGroup1)) {
        const Level level{items_2_arr, mem_tree_2, *container};
        for (const auto& group : tables().filledGroupsBelow(openGroup1.id))
            placeRow<tree_item_2>(level, keyOf("pg_", "pgs_", group.id), group2Event, group.id, group.nazwa,
                                  1);
        // Members that sit directly in the group follow its subgroups.
        placeMembers<tree_item_3>(level, member2Event, openGroup1.id);
    }
    ustaw_pozycje_tree();
}

void tree::wypelnij_drzewo_produktow_3()
{
    items_3_arr.clear();
    if (Clip* container = emptiedContainer(items_2_arr, openGroup2)) {
        const Level level{items_3_arr, mem_tree_3, *container};
        // Unlike levels 1 and 2, this level lists groups without members too.
        for (const auto& group : tables().groupsBelow(openGroup2.id))
            placeRow<tree_item_2>(level, keyOf("ppg_", "ppgs_", group.id), group3Event, group.id, group.nazwa,
                                  2);
        placeMembers<tree_item_4>(level, member3Event, openGroup2.id);
    }
    ustaw_pozycje_tree();
}

void tree::wypelnij_drzewo_produktow_4()
{
    items_4_arr.clear();
    if (Clip* container = emptiedContainer(items_3_arr, openGroup3))
        placeMembers<tree_item_4>({items_4_arr, mem_tree_4, *container}, member4Event, openGroup3.id);
    ustaw_pozycje_tree();
}

void tree::wyczysc_drzewo_produktow_2()
{
    for (const auto& row : items_1_arr)
        metody::wyczysc_obiekt(*row->mc_pod);
}

void tree::ustaw_pozycje_tree()
{
    // Innermost first, since a row's height includes its children. Even a row without any can grow: a name
    // may need another line once it is bold.
    for (const Rows* rows : {&items_4_arr, &items_3_arr, &items_2_arr, &items_1_arr})
        metody::stackDown(*rows);
    sp_main->refreshPane();
}

void tree::updateLooksBelowTop()
{
    wywolaj_sprawdzanie_aktywnosci_2();
    wywolaj_sprawdzanie_aktywnosci_3();
    wywolaj_sprawdzanie_aktywnosci_4();
}

void tree::updateLooks(const RowCache& cache)
{
    for (const auto& [key, row] : cache)
        row->ustaw_aktywnosc();
    ustaw_pozycje_tree();
}

void tree::wypelnij_drzewo_struktura(int parentId)
{
    // The cache keeps the rows alive; this list just supplies their numbers and places while they
    // are built.
    Rows rows;
    for (const auto& entry : CatalogueTables::structureBelow(parentId)) {
        placeRow<tree_item_1>({rows, mem_tree_1, *scena_tree}, "st_" + QString::number(entry.id),
                              structureEvent, entry.id, entry.nazwa)
            .ustaw_kolor(0);
    }
}

// Adds to scena_tree without emptying it, so it counts on ustaw_aktywna_grupe having done that.
void tree::wypelnij_drzewo_zestawienie()
{
    scena_tree->add<clips::mc_tree_zestawienie>("mc_tree_zestawienie")
        ->txt->setMarkup("<b> <br>" + data.zestawienie_obj.nazwa + "</b>");
    ustaw_scene();
}

} // namespace app
