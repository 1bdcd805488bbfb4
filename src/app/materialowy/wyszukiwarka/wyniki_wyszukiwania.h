#pragma once

#include "app/kalkulator/screen.h"
#include "clips/catalogue_search_clips.h"

namespace app {

namespace word {
inline constexpr std::string_view wybierz_system = "wybierz_system";   ///< With SearchChoice.
inline constexpr std::string_view wybierz_produkt = "wybierz_produkt"; ///< With SearchChoice.
inline constexpr std::string_view zamknij = "zamknij";
} // namespace word

/// A picked result.
struct SearchChoice {
    int id = 0;
    std::optional<int> i; ///< What the search list's id map holds for it, if anything.
};

/// The catalogue's result window: the systems or products that match the query in `data`. After a pick it
/// folds to a strip from which it can be restored. Closing it is the owner's task.
class wyniki_wyszukiwania final : public protokol_ekranu<clips::SearchResultsClip, SearchChoice> {
public:
    explicit wyniki_wyszukiwania(std::string_view eventType);

    /// Lists the matches afresh and unfolds the window.
    void wypelnij_liste();
    void ustaw_scene() override;

    double mc_tlo_4_x = 0; ///< The strip's left edge.

private:
    void events(const Event& event) override;
    void wypelnij_produkty();
    void wypelnij_systemy();
    void addRow(std::string_view name, const katalog_pozycja_rekord& record);
    double listWidth() const;
    void wybierz_system_id(int id) { pick(word::wybierz_system, id, data.tree_systemy_rel); }
    void wybierz_produkt_id(int id) { pick(word::wybierz_produkt, id, data.tree_produkty_rel); }
    void pick(std::string_view chosen, int id, const std::optional<ById<int>>& values);
    void ukryj_okno() { showFolded(true); }
    void przywroc_okno() { showFolded(false); }
    void showFolded(bool folded);

    const Ptr<Clip> mc_lista = std::make_shared<Clip>();
};

} // namespace app
