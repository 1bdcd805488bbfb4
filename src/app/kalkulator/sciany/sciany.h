#pragma once

#include "app/kalkulator/sciana_item/wall_requests.h"
#include "app/kalkulator/screen.h"
#include "clips/wall_clips.h"

namespace kit {
class scroll;
}

namespace app {

class sciana_item;

namespace word {
inline constexpr std::string_view uruchom_wynik = "uruchom_wynik";
// The router knows this one, but the screen has no help button.
inline constexpr std::string_view uruchom_help = "uruchom_help";
} // namespace word

struct ResultsRequest {
    Ptr<lista_scian> dane_arr; ///< The screen's live list.
};

struct HelpRequest {
    int nr = 1; ///< The page.
};

using WallsPayload = std::variant<HelpRequest, ResultsRequest, WindowsRequest, WallExpression, PhotoRequest>;

/// The walls screen, which holds the project's walls. It lists them with their total net area or, while
/// one is new or being edited, shows the wall form in place of the list. The form's requests for an editor
/// go through it to the shell, and the answers come back the same way.
class sciany final : public protokol_ekranu<clips::WallsClip, WallsPayload> {
public:
    explicit sciany(std::string_view eventType);

    /// The project. Its list is the live one, until the screen is cleared or given another.
    projekt_rekord get_dane() const;
    /// A record without a list of walls changes nothing.
    void set_dane(const projekt_rekord& project);
    void ustaw_dane_arr(const lista_scian& walls);
    void wyczysc_kalkulacje();
    /// Appends a wall and opens the form for it; past `longestList` walls it says no more can be added.
    void dodaj_nowa_sciane();

    // The editors' answers. They go into the open form, whichever wall k names.
    void ustaw_windows(int k, const std::vector<window_rekord>& windows);
    void ustaw_wyrazenie(int k, const QString& expression, double value);
    void ustaw_dane_kalkulator_img(int k, double area, const std::vector<zdjecie_rekord>& measurements,
                                   const std::vector<foto_rekord>& photos);
    void ustaw_focus();

    void ustaw_lang();
    void ustaw_scene() override;
    void main_mouse_up();

private:
    void events(const Event& event) override;
    void formReported();
    void storeWall(int k, const sciana_rekord& wall);
    void cancelWall(int k);
    void editWall(int k);
    void askToRemoveWall(int k);
    void removeWall(int k);

    void rebuild();
    void showForm(int k);
    /// Returns the total net area.
    double showList();
    Ptr<Clip> addRow(int k);

    Ptr<lista_scian> dane_arr = std::make_shared<lista_scian>();
    std::optional<int> mem_k; ///< The wall that the delete question is about; void once the list changes.

    const Ptr<kit::scroll> o_scroll;
    const Ptr<Clip> m_list = std::make_shared<Clip>();
    const Ptr<clips::mc_sciany_lista_total> m_totalRow = std::make_shared<clips::mc_sciany_lista_total>();
    Ptr<sciana_item> m_form; ///< Created when it is first shown.
};

} // namespace app
