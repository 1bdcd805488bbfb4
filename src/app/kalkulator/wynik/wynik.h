#pragma once

#include "app/kalkulator/screen.h"
#include "clips/result_clips.h"

namespace app {

namespace word {
inline constexpr std::string_view wybrano_powrot = "wybrano_powrot";
}

/// The results screen. Page 1 offers the material, the thickness, the climate station and the heating
/// system's age; page 2 (results_page.cpp) shows what the insulation saves. The choices live in `data`,
/// and every change runs the savings engine once and leaves its results there for the report.
class wynik final : public protokol_ekranu<clips::ResultsClip> {
public:
    static constexpr int parametersPage = 1;
    static constexpr int resultsPage = 2;

    explicit wynik(std::string_view eventType);

    /// Catches up with walls and choices that have changed while the screen was away: turns the wheels to
    /// what `data` names and runs the engine. A choice that is not on offer becomes the preset.
    void refresh();
    /// Shows that page. Only page 2 runs the engine.
    void ustaw_dane(int page);
    void ustaw_opis_parametrow();
    void ustaw_scene() override;

private:
    /// In the order of the display's frames.
    enum class Category { Energy, Cost, Co2, Payback };
    enum class Heating { Gas = 0, Fuel = 1, Electric = 2 }; ///< Fuel heating has no tab.

    void events(const Event& event) override;

    // Page 1
    void buildParametersPage();
    void fillWheels();
    void adoptChoices();
    std::array<Ptr<clips::mc_wynik_rb_1_485>, 3> materials() const;
    void selectMaterial(int number);
    void parametersPageEvent(const Event& event);

    // Page 2
    void buildResultsPage();
    std::array<std::pair<Ptr<clips::Tab>, Category>, 4> categoryTabs() const;
    std::array<std::pair<Ptr<clips::Tab>, Heating>, 2> heatingTabs() const;
    void resultsPageEvent(const Event& event);
    /// Chooses the tabs, then runs the engine.
    void ustaw_link(Category category, Heating heating);
    /// Runs the engine and shows that view of its results.
    void ustaw_disp(Category category, Heating heating);
    void runEngine() { ustaw_disp(wybrany_link_1, wybrany_link_2); }
    static const wynik_paliwa_rekord& resultFor(Category category, Heating heating);
    void showEnergy(const wynik_paliwa_rekord& result);
    void showCost(const wynik_paliwa_rekord& result);
    void showCo2(const wynik_paliwa_rekord& result);
    void showPayback(const wynik_paliwa_rekord& result, double area);

    int stan = parametersPage;
    Category wybrany_link_1 = Category::Cost;
    Heating wybrany_link_2 = Heating::Gas;
};

} // namespace app
