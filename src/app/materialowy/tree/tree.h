#pragma once

#include "app/materialowy/tree/catalogue_tables.h"
#include "app/materialowy/tree/grupy_item.h"
#include "kit/disp/set_position.h"

namespace app {

namespace word {
inline constexpr std::string_view wybrano_produkty = "wybrano_produkty"; ///< Tab 1 or 2 has been activated.
inline constexpr std::string_view uruchom_produkt = "uruchom_produkt";   ///< With RowChoice.
inline constexpr std::string_view uruchom_system = "uruchom_system";     ///< With RowChoice.
/// With EntryChoice.
inline constexpr std::string_view wybrano_grupe_glowna_struktury = "wybrano_grupe_glowna_struktury";
} // namespace word

/// The catalogue tree: tabs for products and systems above a pane of groups, three levels deep, and their
/// members. One group is open on each level; the open path and the chosen member are kept in `data`.
///
/// Rows are made once and remember their position, so the tables must not change once they are shown.
class tree final : public protokol_ekranu<clips::CatalogueTreeClip, std::variant<RowChoice, EntryChoice>> {
public:
    explicit tree(std::string_view eventType);

    /// Rebuilds the tabs and activates the starting one.
    void wypelnij_grupy();
    /// Activates the tab with that id, closing all groups and clearing the choice.
    void ustaw_aktywna_grupe(int id);
    /// Only the height counts; the width is the drawn one.
    void ustaw_scene() override;
    void ustaw_zestawienie() {}
    void ustaw_aktywny_element() {}

    // For a tab of the owner's own, whose pane the tree leaves empty.
    void wypelnij_drzewo_struktura(int parentId);
    void wypelnij_drzewo_zestawienie();

private:
    using Rows = std::vector<Ptr<tree_item>>;
    using RowCache = std::map<QString, Ptr<tree_item>>;

    /// A level while it is being built.
    struct Level {
        Rows& rows;
        RowCache& cache;
        Clip& container;
    };

    void events(const Event& event) override;
    void groupClicked(std::string_view eventType, RowChoice group);
    void memberClicked(RowChoice member);

    void ustaw_pozycje_grup();
    CatalogueTables tables() const;
    QString keyOf(const char* productPrefix, const char* systemPrefix, int id) const;
    template <class Row, class... Arguments>
    Row& placeRow(const Level& level, const QString& key, std::string_view eventType, int id,
                  const QString& name, Arguments... arguments);
    template <class Row>
    void placeMembers(const Level& level, std::string_view eventType, int groupId);

    void wypelnij_drzewo_produktow();
    void wypelnij_drzewo_produktow_2();
    void wypelnij_drzewo_produktow_3();
    void wypelnij_drzewo_produktow_4();
    void wyczysc_drzewo_produktow_2();
    void ustaw_pozycje_tree();

    // The state passes: every row that a level has ever shown takes its look from the selection.
    void wywolaj_sprawdzanie_aktywnosci_1() { updateLooks(mem_tree_1); }
    void wywolaj_sprawdzanie_aktywnosci_2() { updateLooks(mem_tree_2); }
    void wywolaj_sprawdzanie_aktywnosci_3() { updateLooks(mem_tree_3); }
    void wywolaj_sprawdzanie_aktywnosci_4() { updateLooks(mem_tree_4); }
    void updateLooksBelowTop();
    void updateLooks(const RowCache& cache);

    int aktywna_grupa_menu = 1;
    const Ptr<Clip> scena_tree = std::make_shared<Clip>();
    std::vector<Ptr<grupy_item>> mc_grupy_arr;
    Rows items_1_arr, items_2_arr, items_3_arr, items_4_arr; ///< As placed last, in display order.
    RowCache mem_tree_1, mem_tree_2, mem_tree_3, mem_tree_4;
    /// Can slide the pane to a position; nothing starts it.
    const Ptr<kit::set_position> m_paneSlide =
        std::make_shared<kit::set_position>("position_event", std::make_shared<Clip>(), sp_main);
};

} // namespace app
