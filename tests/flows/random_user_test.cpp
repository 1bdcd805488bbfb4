// Whatever a user does, nothing crashes, no senseless wall is stored, what the program would save it opens
// again, and the report is that of the walls.

#include "app/calcData/materialy_baza.h"
#include "app/fizykaBudowli/epd/epd_calc.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/project/project_json.h"
#include "app/project/project_text.h"
#include "support/random_user.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace app;
using support::RandomUser;

namespace {

constexpr int actionsPerVisit = 1000;

/// A clip for each screen, editor, step and dialog that a user can reach.
const std::set<std::string> everyScreen{
    "startowa",    "wall_row",    "sciana_item", "wyrazenie",
    "window_item", "bt_galeria",  "aparat",      "kalkulator_img_akceptacja",
    "mc_menu_4",   "vertex",      "hints",       "bt_dalej",
    "mc_disp",     "ti_fundings", "pages",       "mail",
    "alert",       "confirm"};

double roundedSaving(const wynik_paliwa_rekord& result, double unit = 1)
{
    return std::abs(std::floor(std::get<double>(result.value) / unit + 0.5));
}

/// What the report must say, in its order, from an engine of our own on the walls and the choices.
std::vector<double> figuresOf(const lista_scian& walls)
{
    epd_calc engine;
    double openings = 0;
    for (const auto& wall : walls) {
        engine.material_A += wall.powierzchnia_calc.value_or(0);
        openings += wall.powierzchnia_windows.value_or(0);
    }
    engine.meteo_id = app::data.wybrana_stacja_klimatyczna;
    engine.eta_id = app::data.wybrane_eta;
    const double thickness = app::data.wybrana_grubosc;
    const auto* layer =
        materialy_baza::get_grubosc_dane(materialy_baza::productAt(0)->hash, thickness / 1000);
    engine.set_data(layer->d, layer->lambda, layer->pe, layer->gwp, layer->cost_m2,
                    metody::round(app::data.fundings * app::data.funded_area, 2));
    const auto rows = engine.calc();

    std::vector figures{engine.material_A, openings, thickness};
    for (const auto symbol : {epd_symbol::PE, epd_symbol::PAYBACK, epd_symbol::COST, epd_symbol::GWP}) {
        for (const EpdFuel& fuel : {epd_fuel::gaz_ziemny, epd_fuel::wegiel, epd_fuel::elektr}) {
            const auto& result = findResultRow(rows, symbol)->*fuel.result;
            const auto* payback = std::get_if<okres_zwrotu_rekord>(&result.value);
            if (!payback)
                figures.push_back(roundedSaving(result, symbol == epd_symbol::GWP ? 1000 : 1));
            else if (*payback != okres_zwrotu_rekord{})
                figures.insert(figures.end(), {double(payback->y), double(payback->m)});
        }
    }
    return figures;
}

/// The numbers in the preview that stand before a unit.
std::vector<double> shownFigures()
{
    static const QRegularExpression figure(R"((?:^|\s)(-?\d[\d.e+]*|Infinity|NaN)(?= ))");
    std::vector<double> figures;
    for (const QString& line : RandomUser::texts("pages")) {
        for (const auto& match : figure.globalMatch(line))
            figures.push_back(platform::readNumber(match.captured(1)));
    }
    return figures;
}

MATCHER(IsNearly, "")
{
    const auto [shown, expected] = arg;
    return shown == expected || std::abs(shown - expected) <= 1e-12 * std::abs(expected);
}

void checkWalls(const lista_scian& walls)
{
    for (const auto& wall : walls) {
        if (wall.typ == WallState::New)
            continue;
        const double net = wall.powierzchnia_calc.value_or(0);
        EXPECT_TRUE(std::isfinite(net) && net > 0) << net;
        double openings = 0;
        for (const auto& window : wall.windows_arr)
            openings += std::isnan(window.powierzchnia.value_or(0)) ? 0 : window.powierzchnia.value_or(0);
        EXPECT_NEAR(net, wall.powierzchnia - openings, 0.0051 + 1e-12 * std::abs(wall.powierzchnia));
    }
}

/// A project's choices and walls, as values, without the photos, which no file carries.
auto contentOf(const projekt_rekord& project)
{
    lista_scian walls = *project.dane_arr;
    for (auto& wall : walls)
        std::ranges::fill(wall.k_img_tab_mc, foto_rekord{});
    return std::tuple(project.wybrana_grubosc, project.wybrany_material, project.wybrana_stacja_klimatyczna,
                      project.wybrane_eta, std::move(walls));
}

/// The text that a save sends, read as an open reads it, is taken and gives the same project back.
void checkOpensAgain(const projekt_rekord& project)
{
    const auto opened = readProject(writeProject(project));
    EXPECT_TRUE(opened && contentOf(*opened) == contentOf(project))
        << (opened ? "not the same: " : "refused: ") << projectToJson(project).toStdString();
}

/// What the visits so far have come to.
struct Tally {
    std::set<std::string> unseen = everyScreen;
    int reports = 0;
    int pdfs = 0;
    int measuredWalls = 0;

    bool complete() const { return unseen.empty() && reports > 0 && pdfs > 0 && measuredWalls > 0; }
};

std::ostream& operator<<(std::ostream& out, const Tally& tally)
{
    return out << tally.reports << " reports, " << tally.pdfs << " PDFs, " << tally.measuredWalls
               << " walls from photos, not seen: " << testing::PrintToString(tally.unseen);
}

void runVisit(quint32 seed, Tally& tally)
{
    std::cout << "Seed " << seed << std::endl; // A crash leaves no other trace of it.
    RandomUser user(seed);
    Ptr<sciany> wallsScreen;
    std::weak_ptr<Clip> checkedPages;
    std::set<double> measuredAreas;
    std::optional<decltype(contentOf({}))> checkedProject;
    for (int count = 1; count <= actionsPerVisit; ++count) {
        const std::string_view action = user.act();
        if (!wallsScreen && user.shows("sciany"))
            wallsScreen = user.wallsScreen();
        if (!wallsScreen)
            continue;

        const projekt_rekord project = wallsScreen->get_dane();
        const lista_scian& walls = *project.dane_arr;
        checkWalls(walls);
        if (auto content = contentOf(project); content != checkedProject) {
            checkedProject = std::move(content);
            checkOpensAgain(project);
        }
        for (const auto& wall : walls) {
            if (wall.powierzchnia_typ == AreaSource::Photo)
                measuredAreas.insert(wall.powierzchnia);
        }
        if (user.shows("pages") && user.find("pages") != checkedPages.lock()) {
            checkedPages = user.find("pages");
            EXPECT_THAT(shownFigures(), testing::Pointwise(IsNearly(), figuresOf(walls)));
            ++tally.reports;
        }
        ASSERT_FALSE(testing::Test::HasFailure())
            << "seed " << seed << ", action " << count << ": " << action;
    }
    user.awaitRequests(); // Qt does not free a request that is under way when the program ends.
    std::erase_if(tally.unseen, [&](const std::string& name) { return user.seen().contains(name); });
    tally.pdfs += user.pdfsSent();
    tally.measuredWalls += int(measuredAreas.size());
}

} // namespace

/// Any change to a screen sends a seed another way, so it takes as many visits as it needs.
TEST(RandomUser, BreaksNothingOnAnyScreen)
{
    constexpr quint32 mostVisits = 30;
    Tally tally;
    for (quint32 seed = 1; seed <= mostVisits && !tally.complete() && !HasFailure(); ++seed)
        runVisit(seed, tally);
    EXPECT_TRUE(tally.complete()) << tally;
}

/// By hand, best in the sanitize build, from the seed in VANTOSCOPE_RANDOM_USER_SEED (1 when it is unset, any
/// seed up to 4294967295); each repeat takes the next seed:
///     VANTOSCOPE_RANDOM_USER_SEED=200001 display_tests --gtest_also_run_disabled_tests
///         --gtest_filter='RandomUser.*AnySeed' --gtest_repeat=200
/// gtest's own --gtest_random_seed would not do: it wraps what is above 99999.
TEST(RandomUser, DISABLED_BreaksNothingWithAnySeed)
{
    static const QByteArray given = qgetenv("VANTOSCOPE_RANDOM_USER_SEED");
    static quint32 repeat = 0;
    bool valid = given.isEmpty();
    const quint32 first = valid ? 1 : given.trimmed().toUInt(&valid);
    ASSERT_TRUE(valid) << "VANTOSCOPE_RANDOM_USER_SEED is no seed: " << given.toStdString();
    Tally tally;
    runVisit(first + repeat++, tally);
    std::cout << tally << std::endl;
}
