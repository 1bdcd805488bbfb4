#include "app/calcData/materialy_baza.h"
#include "app/data.h"
#include "app/kalkulator/report/report.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/lang.h"
#include "app/project/project_json.h"
#include "app/project/project_text.h"
#include "support/photo_driver.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace support;

/// The first wall's form, with its expression editor and its windows editor, left as they were.
QStringList formsOfTheFirstWall(AppDriver& user)
{
    user.tap("bt_edit");
    QStringList shown = AppDriver::texts("sciana_item");
    user.tap("bt_area_calkulator");
    shown += AppDriver::texts("wyrazenie");
    user.tap("wyrazenie/bt_anuluj");
    user.tap("bt_define_windows");
    shown += AppDriver::texts("windows");
    user.tap("windows/bt_anuluj");
    user.tap("sciana_item/bt_anuluj");
    user.tap("confirm/bt_tak");
    return shown;
}

/// Every text that the walls screen, the first wall's form and editors, the two result pages in each of
/// their views, the report and its mail rows show.
QStringList everyFigure(AppDriver& user)
{
    QStringList shown = AppDriver::texts("sciany");
    if (AppDriver::walls().empty())
        user.addWall("10");
    shown += formsOfTheFirstWall(user);
    const lista_scian walls = AppDriver::walls();
    user.goToParameters();
    shown += AppDriver::texts("wynik");
    user.tap("bt_dalej");
    for (const char* category : {"bt_energy_saving", "bt_cost_saving", "bt_co2", "bt_payback"}) {
        for (const char* heating : {"bt_gas_heating", "bt_electric_heating"}) {
            user.tap(category);
            user.tap(heating);
            shown += AppDriver::texts("wynik");
        }
    }
    user.tap("bt_print");
    shown += AppDriver::texts("pages");
    const Report report = buildReport(walls, materialy_baza::nameAt(data.wybrany_material),
                                      data.wybrana_grubosc, data.print_wyniki.value());
    for (const auto& row : report.mail.tab_mail)
        shown << row.w_1 << row.w_2.value_or("");
    return shown;
}

/// Opens a project of walls, as the shell does with what the server gives back.
void openWalls(const QString& walls)
{
    if (const auto project = projectFromJson(R"({"dane_arr": [)" + walls + "]}"))
        AppDriver::wallsScreen()->set_dane(*project);
}

/// Opens a project of walls that no file could hold, as a screen could be left with it.
void showWalls(const lista_scian& walls)
{
    AppDriver::wallsScreen()->ustaw_dane_arr(walls);
}

/// A thousand walls of the largest areas and openings that a file may hold.
void openLargestProject()
{
    const QString wall = R"({"powierzchnia": 1e9, "powierzchnia_calc": 1e9, "powierzchnia_windows": 1e9,
        "windows_arr": [{"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999, "powierzchnia": 998980020.1}]})";
    const auto project = projectFromJson(R"({"dane_arr": [)" + (wall + ',').repeated(999) + wall + "]}");
    ASSERT_TRUE(project);
    AppDriver::wallsScreen()->set_dane(*project);
}

/// The gross area that the open wall form shows.
void expectGross(const QString& area)
{
    EXPECT_EQ(AppDriver::text("txt_wa"), lang.txt[29] + ":\n" + area + " m²");
}

/// Types a new wall's area and presses OK; the form shows that gross area.
void enterArea(AppDriver& user, const QString& typed, const QString& gross)
{
    user.openWallForm();
    user.fill("ti_powierzchnia", typed);
    expectGross(gross);
    user.tap("sciana_item/bt_ok");
}

/// Deletes the decimal point of what the area input shows, which a file put there.
void deleteThePoint(AppDriver& user, const QString& wall, const QString& gross)
{
    openWalls(wall);
    const QString shown = AppDriver::text("ti_powierzchnia");
    user.tap("ti_powierzchnia");
    user.key(Qt::Key_End);
    for (qsizetype i = shown.indexOf('.') + 1; i < shown.size(); ++i)
        user.key(Qt::Key_Left);
    user.key(Qt::Key_Backspace);
    expectGross(gross);
    user.tap("sciana_item/bt_ok");
}

/// The expression editor shows its value, or nothing for an invalid expression, and gives it to the form.
void enterExpression(AppDriver& user, const QString& expression, const QString& value)
{
    user.openWallForm();
    user.tap("bt_area_calkulator");
    user.fill("ti_wyrazenie", expression);
    EXPECT_EQ(AppDriver::text("txt_wynik"), value.isEmpty() ? "" : lang.txt[19] + ": " + value);
    user.tap("wyrazenie/bt_ok");
    expectGross(value.isEmpty() ? "0" : value);
    user.tap("sciana_item/bt_ok");
}

/// A wall of the largest typed area, less one opening typed into the windows editor.
void enterOpening(AppDriver& user, const QString& width, const QString& height, const QString& quantity)
{
    user.openWallForm();
    user.fill("ti_powierzchnia", "999999999");
    user.tap("bt_define_windows");
    user.fill("ti_width", width);
    user.fill("ti_height", height);
    user.fill("ti_ilosc", quantity);
    user.tap("windows/bt_ok");
    user.tap("sciana_item/bt_ok");
}

/// Says yes to the alert, which must be showing.
void expectAlert(AppDriver& user, const QString& text)
{
    ASSERT_TRUE(user.shows("alert/bt_ok"));
    EXPECT_EQ(AppDriver::text("alert/t_tresc"), text);
    user.tap("alert/bt_ok");
}

/// Types the windows editor's second row as the largest opening twice over, which would take the openings'
/// total past the largest: the editor refuses the quantity.
void typeSecondOpeningPastTheTotal(AppDriver& user)
{
    user.fill("window_item#1/ti_width", "99999");
    user.fill("window_item#1/ti_height", "99999");
    user.fill("window_item#1/ti_ilosc", "2");
    expectAlert(user, lang.txt[65]);
}

/// A wall of the largest typed area, whose openings the windows editor stops at the largest total: the
/// second row's quantity would take it past, and the row keeps the quantity it had.
void enterOpeningsPastTheTotal(AppDriver& user)
{
    user.openWallForm();
    user.fill("ti_powierzchnia", "999999999");
    user.tap("bt_define_windows");
    user.fill("ti_width", "99999");
    user.fill("ti_height", "99999");
    user.fill("ti_ilosc", "999");
    user.tap("bt_dodaj");
    typeSecondOpeningPastTheTotal(user);
    EXPECT_EQ(AppDriver::text("window_item#1/ti_ilosc"), "1");
    EXPECT_EQ(AppDriver::text("txt_total"), lang.txt[61] + ": 999980000.1 m²");
    user.tap("windows/bt_ok");
    user.tap("sciana_item/bt_ok");
}

/// "Add" with as many walls, or openings, as a file may hold says that there can be no more.
void addPastTheLongestList(AppDriver& user, const char* add, int text)
{
    user.tap(add);
    expectAlert(user, lang.txt[text] + ": 1000");
}

/// Types both values of the subsidy. One that is refused counts as none.
void enterSubsidy(AppDriver& user, const QString& typed, double taken)
{
    user.addWall("100");
    user.goToResults();
    user.tap("bt_payback");
    user.fill("ti_fundings", typed);
    user.fill("ti_funded_area", typed);
    EXPECT_EQ(data.fundings, taken);
    EXPECT_EQ(data.funded_area, taken);
    user.back();
}

/// Measures the sample wall with the simple tool against a rectangle of those sides, and keeps the
/// measurement on a wall of 10 m²; the rectangle's inputs then show what was taken.
void measureWithRectangle(PhotoDriver& user, const QString& width, const QString& height,
                          const QString& taken)
{
    user.openWallForm();
    user.openTool(PhotoMode::Rectangle);
    user.chooseSamplePhoto();
    user.fill("ti_znacznik_szerokosc", width);
    user.fill("ti_znacznik_wysokosc", height);
    user.acceptStep();
    user.drawOutline({{300, 300}, {900, 300}, {900, 900}});
    if (user.shows("alert/bt_ok"))
        user.tap("alert/bt_ok"); // The area is past the largest, or there is none.
    user.acceptStep();
    user.fill("ti_powierzchnia", "10");
    user.tap("sciana_item/bt_ok");

    user.tap("bt_edit");
    user.openTool(PhotoMode::Rectangle);
    user.tap("mc_in_scena_bt_edytuj_znacznik");
    EXPECT_EQ(AppDriver::text("ti_znacznik_szerokosc") + " x " + AppDriver::text("ti_znacznik_wysokosc"),
              taken);
    user.tap("kalkulator_img/bt_anuluj");
    user.tap("confirm/bt_tak");
    user.tap("sciana_item/bt_anuluj");
    user.tap("confirm/bt_tak");
}

TEST(LargestValues, KeepEveryFigureFiniteAndInPlainDecimals)
{
    const QString pastLargest = "1000000000.01";
    const QString nan = "NaN";
    // The total net area that each leaves on the walls screen: 0 where the value or the wall was refused.
    const struct {
        const char* way;
        std::function<void(PhotoDriver&)> enter;
        const char* total;
    } cases[] = {
        {"typed area", [](AppDriver& user) { enterArea(user, "999999999", "999999999"); }, "999999999"},
        {"typed area, one digit more", [](AppDriver& user) { enterArea(user, "9999999999", "999999999"); },
         "999999999"},
        {"typed area past it, from a file",
         [&](AppDriver& user) {
             deleteThePoint(user, R"({"typ": 1, "powierzchnia": 999999999.99, "powierzchnia_typ": 1})", nan);
         },
         "0"},
        // The smallest areas leave no net area, which the form refuses.
        {"typed area at the smallest", [](AppDriver& user) { enterArea(user, "0,000001", "0.000001"); }, "0"},
        {"typed area below it", [&](AppDriver& user) { enterArea(user, "0,0000001", nan); }, "0"},
        {"expression", [](AppDriver& user) { enterExpression(user, "1000000000", "1000000000"); },
         "1000000000"},
        {"expression past it", [&](AppDriver& user) { enterExpression(user, pastLargest, ""); }, "0"},
        {"expression that divides by 0", [](AppDriver& user) { enterExpression(user, "1/0", ""); }, "0"},
        {"expression at the smallest",
         [](AppDriver& user) { enterExpression(user, "1/1000000", "0.000001"); }, "0"},
        {"expression at the smallest, negative",
         [](AppDriver& user) { enterExpression(user, "-1/1000000", "-0.000001"); }, "0"},
        {"expression below it", [](AppDriver& user) { enterExpression(user, "1/10000000", ""); }, "0"},
        {"expression far below it", [](AppDriver& user) { enterExpression(user, "2^-30", ""); }, "0"},
        {"opening", [](AppDriver& user) { enterOpening(user, "99999", "99999", "999"); }, "1019978.9"},
        {"opening's width, one digit more", [](AppDriver& user) { enterOpening(user, "999999", "1", "1"); },
         "999999989"},
        {"opening's height, one digit more", [](AppDriver& user) { enterOpening(user, "1", "999999", "1"); },
         "999999989"},
        {"opening's quantity, one digit more", [](AppDriver& user) { enterOpening(user, "1", "1", "9999"); },
         "999999998.9"},
        {"opening at the smallest", [](AppDriver& user) { enterOpening(user, ",0001", ",0001", ",01"); },
         "999999999"},
        {"subsidy", [](AppDriver& user) { enterSubsidy(user, "999999999", 999999999); }, "100"},
        {"subsidy, one digit more", [](AppDriver& user) { enterSubsidy(user, "9999999999", 999999999); },
         "100"},
        {"subsidy at the smallest", [](AppDriver& user) { enterSubsidy(user, "0,000001", 1e-6); }, "100"},
        {"subsidy below it", [](AppDriver& user) { enterSubsidy(user, "0,0000001", 0); }, "100"},
        {"subsidy that is no number", [](AppDriver& user) { enterSubsidy(user, ".", 0); }, "100"},
        {"openings past the largest total", enterOpeningsPastTheTotal, "19998.9"},
        {"openings past the largest total, with a file's opening and a row that has no area yet",
         [](AppDriver& user) {
             openWalls(R"({"typ": 3, "powierzchnia": 999999999, "powierzchnia_calc": 999999999,
                 "windows_arr": [{"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999, "powierzchnia": 998980020.1},
                                 {}]})");
             user.tap("bt_define_windows");
             typeSecondOpeningPastTheTotal(user);
             user.tap("windows/bt_ok");
             user.tap("sciana_item/bt_ok");
         },
         "19998.9"},
        {"opening's side past it, from a file",
         [](AppDriver& user) {
             showWalls({{.typ = WallState::Edited,
                         .powierzchnia = 1000,
                         .windows_arr = {{2, 1, 9999.99, 100, 100}}}});
             user.tap("bt_define_windows");
             user.tap("ti_width");
             user.key(Qt::Key_End);
             for (int i = 0; i < 2; ++i)
                 user.key(Qt::Key_Left);
             user.key(Qt::Key_Backspace);
             EXPECT_EQ(AppDriver::text("txt_total"), lang.txt[61] + ": 0 m²");
             user.tap("windows/bt_ok");
             user.tap("sciana_item/bt_ok");
         },
         "1000"},
        {"a wall past the most",
         [](AppDriver& user) {
             openWalls((QString(R"({"powierzchnia": 1, "powierzchnia_calc": 1},)").repeated(999) +
                        R"({"powierzchnia": 1, "powierzchnia_calc": 1})"));
             addPastTheLongestList(user, "bt_new_wall", 133);
         },
         "1000"},
        {"an opening past the most",
         [](AppDriver& user) {
             openWalls(R"({"typ": 3, "powierzchnia": 10, "powierzchnia_calc": 10, "windows_arr": [)" +
                       QString("{},").repeated(999) + "{}]}");
             user.tap("bt_define_windows");
             addPastTheLongestList(user, "bt_dodaj", 134);
             user.tap("windows/bt_ok");
             user.tap("sciana_item/bt_ok");
         },
         "10"},
        {"rectangle at the smallest and the largest",
         [](PhotoDriver& user) {
             measureWithRectangle(user, "0,000001", "9999999999", "0.000001 x 9999999999");
         },
         "10"},
        {"rectangle below the smallest",
         [](PhotoDriver& user) { measureWithRectangle(user, "0,00000001", "80", "0 x 80"); }, "10"},
        {"file at its largest", [](AppDriver&) { openLargestProject(); }, "1000000000000"},
        {"file at its smallest",
         [](AppDriver&) {
             openWalls(R"({"powierzchnia": 1e-6, "powierzchnia_calc": 1, "powierzchnia_windows": 1e-6,
                 "wyrazenie_str": "1/10000000",
                 "windows_arr": [{"ilosc": 1e-6, "szerokosc": 0.0001, "wysokosc": 0.0001, "powierzchnia": 0}]},
                 {"powierzchnia_calc": 1e-6})");
         },
         "1"},
        // Each with a wall of 1 m², which would be in the total if the file were taken.
        {"file's gross area past it",
         [&](AppDriver&) {
             openWalls(QString(R"({"powierzchnia": %1, "powierzchnia_calc": 1})").arg(pastLargest));
         },
         "0"},
        {"file's gross area below it",
         [](AppDriver&) { openWalls(R"({"powierzchnia": 1e-7, "powierzchnia_calc": 1})"); }, "0"},
        {"file's net area past it",
         [&](AppDriver&) { openWalls(QString(R"({"typ": 3, "powierzchnia_calc": %1})").arg(pastLargest)); },
         "0"},
        {"file's net area below it",
         [](AppDriver&) { openWalls(R"({"powierzchnia_calc": 1}, {"powierzchnia_calc": 5e-324})"); }, "0"},
        {"file's openings area past it",
         [&](AppDriver&) {
             openWalls(QString(R"({"powierzchnia_calc": 1, "powierzchnia_windows": %1})").arg(pastLargest));
         },
         "0"},
        {"file's openings area below it",
         [](AppDriver&) { openWalls(R"({"powierzchnia_calc": 1, "powierzchnia_windows": 1e-7})"); }, "0"},
        {"file's opening past it",
         [&](AppDriver&) {
             openWalls(QString(R"({"powierzchnia_calc": 1, "windows_arr": [{"powierzchnia": %1}]})")
                           .arg(pastLargest));
         },
         "0"},
        {"file's opening, one more of it",
         [](AppDriver&) {
             openWalls(
                 R"({"powierzchnia_calc": 1, "windows_arr": [{"ilosc": 1000, "szerokosc": 99999, "wysokosc": 99999}]})");
         },
         "0"},
        {"file's opening, a great many of it",
         [](AppDriver&) { openWalls(R"({"powierzchnia_calc": 1, "windows_arr": [{"ilosc": 1e308}]})"); },
         "0"},
        {"file's opening's side past what any windows editor of ours held",
         [](AppDriver&) {
             openWalls(R"({"powierzchnia_calc": 1, "windows_arr": [{"szerokosc": 12345.678901}]})");
         },
         "0"},
        {"file's openings past the largest total",
         [](AppDriver&) {
             openWalls(
                 R"({"powierzchnia_calc": 1, "windows_arr": [{"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999},
                 {"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999}]})");
         },
         "0"},
        // Figures that the file only carries, which the forms make 0 of; a net area that the form rounds.
        {"file's figures that no form makes",
         [](AppDriver&) {
             if (auto project = projectFromJson(R"({"wybrana_grubosc": 1e-7, "dane_arr": [
                     {"powierzchnia": 1, "powierzchnia_calc": 1.0000000000000002e-06, "wyrazenie_w": 1e300,
                      "k_img_tab": [{"znacznik_szerokosc": 1e-8, "znacznik_wysokosc": 1e11}]},
                     {"powierzchnia": 2, "powierzchnia_calc": 2, "wyrazenie_w": 5e-324}]})"))
                 AppDriver::wallsScreen()->set_dane(*project);
         },
         "2"},
        {"file's opening below the smallest",
         [](AppDriver&) {
             openWalls(R"({"powierzchnia_calc": 1, "windows_arr": [{"szerokosc": 1e-7, "wysokosc": 1}]})");
         },
         "0"},
    };
    // An area on screen has the decimals that the forms give it, 6 at most.
    const QRegularExpression impossible("Infinity|NaN|\\d[eE][-+]?\\d|\\.\\d{7}");
    const QRegularExpression exponent("\\d[eE][-+]?\\d");
    for (const auto& [way, enter, total] : cases) {
        SCOPED_TRACE(way);
        resetAppState();
        PhotoDriver user;
        user.tap("sciana_item/bt_anuluj");
        user.tap("confirm/bt_tak");
        enter(user);
        if (user.shows("alert/bt_ok")) { // The form refused it.
            user.tap("alert/bt_ok");
            user.tap("sciana_item/bt_anuluj");
            user.tap("confirm/bt_tak");
        }
        const auto failures = [] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        const int before = failures();
        EXPECT_EQ(user.shows("total_row") ? AppDriver::text("total_row") : "no list",
                  lang.txt[31] + ": " + total + " m²");
        if (failures() != before)
            continue; // The figures are of other walls, and the cases after it still say what they find.
        // What a save would send, in plain decimals, opens again as it was.
        projekt_rekord project = AppDriver::wallsScreen()->get_dane();
        EXPECT_FALSE(projectToJson(project).contains(exponent)) << projectToJson(project).toStdString();
        for (sciana_rekord& wall : *project.dane_arr)
            std::ranges::fill(wall.k_img_tab_mc, foto_rekord{});
        const auto opened = readProject(writeProject(project));
        EXPECT_TRUE(opened && *opened->dane_arr == *project.dane_arr &&
                    opened->wybrana_grubosc == project.wybrana_grubosc);
        const QStringList shown = everyFigure(user);
        EXPECT_GT(shown.size(), 40);
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(impossible)) << text.toStdString();
    }
}

} // namespace
