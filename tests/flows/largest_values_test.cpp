#include "app/data.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/lang.h"
#include "app/project/project_json.h"
#include "support/app_driver.h"

#include <QRegularExpression>

namespace {

using namespace app;
using namespace support;

/// Every text that the walls screen, the two result pages in each of their views, and the report show.
QStringList everyFigure(AppDriver& user)
{
    QStringList shown = AppDriver::texts("sciany");
    if (AppDriver::walls().empty())
        user.addWall("10");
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
    return shown;
}

/// Opens a project of one wall, as the shell does with what the server gives back.
void openWall(const QString& wall)
{
    if (const auto project = projectFromJson(R"({"dane_arr": [)" + wall + "]}"))
        AppDriver::wallsScreen()->set_dane(*project);
}

/// The largest area a file may hold in every place, in a thousand walls.
void openLargestProject()
{
    const QString wall = R"({"powierzchnia": 1e9, "powierzchnia_calc": 1e9, "powierzchnia_windows": 1e9,
        "windows_arr": [{"ilosc": 1000, "szerokosc": 1e5, "wysokosc": 1e5, "powierzchnia": 1e9}]})";
    const auto project = projectFromJson(R"({"dane_arr": [)" + (wall + ',').repeated(999) + wall + "]}");
    ASSERT_TRUE(project);
    AppDriver::wallsScreen()->set_dane(*project);
}

void enterExpression(AppDriver& user, const QString& expression)
{
    user.openWallForm();
    user.tap("bt_area_calkulator");
    user.fill("ti_wyrazenie", expression);
    user.tap("wyrazenie/bt_ok");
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

void enterSubsidy(AppDriver& user, const QString& perSquareMetre, const QString& area)
{
    user.addWall("100");
    user.goToResults();
    user.tap("bt_payback");
    user.fill("ti_fundings", perSquareMetre);
    user.fill("ti_funded_area", area);
    EXPECT_EQ(std::tie(data.fundings, data.funded_area), std::tuple(999999999, 999999999));
    user.back();
}

TEST(LargestValues, KeepEveryFigureFiniteAndInPlainDecimals)
{
    const QString pastLargest = "1000000000.01";
    // The total net area that each leaves on the walls screen: 0 where the value was refused.
    const struct {
        const char* way;
        std::function<void(AppDriver&)> enter;
        const char* total;
    } cases[] = {
        {"typed area", [](AppDriver& user) { user.addWall("999999999"); }, "999999999"},
        {"typed area, one digit more", [](AppDriver& user) { user.addWall("9999999999"); }, "999999999"},
        {"expression", [](AppDriver& user) { enterExpression(user, "1000000000"); }, "1000000000"},
        {"expression past it", [&](AppDriver& user) { enterExpression(user, pastLargest); }, "0"},
        {"expression that divides by 0", [](AppDriver& user) { enterExpression(user, "1/0"); }, "0"},
        {"opening", [](AppDriver& user) { enterOpening(user, "99999", "99999", "999"); }, "1019978.9"},
        {"opening's width, one digit more", [](AppDriver& user) { enterOpening(user, "999999", "1", "1"); },
         "999999989"},
        {"opening's height, one digit more", [](AppDriver& user) { enterOpening(user, "1", "999999", "1"); },
         "999999989"},
        {"opening's quantity, one digit more", [](AppDriver& user) { enterOpening(user, "1", "1", "9999"); },
         "999999998.9"},
        {"subsidy", [](AppDriver& user) { enterSubsidy(user, "999999999", "999999999"); }, "100"},
        {"subsidy, one digit more", [](AppDriver& user) { enterSubsidy(user, "9999999999", "9999999999"); },
         "100"},
        {"file at its largest", [](AppDriver&) { openLargestProject(); }, "1000000000000"},
        {"file's gross area past it",
         [&](AppDriver&) {
             openWall(QString(R"({"powierzchnia": %1, "powierzchnia_calc": 1})").arg(pastLargest));
         },
         "0"},
        {"file's net area past it",
         [&](AppDriver&) { openWall(QString(R"({"typ": 3, "powierzchnia_calc": %1})").arg(pastLargest)); },
         "0"},
        {"file's openings area past it",
         [&](AppDriver&) {
             openWall(QString(R"({"powierzchnia_calc": 1, "powierzchnia_windows": %1})").arg(pastLargest));
         },
         "0"},
        {"file's opening past it",
         [&](AppDriver&) {
             openWall(QString(R"({"powierzchnia_calc": 1, "windows_arr": [{"powierzchnia": %1}]})")
                          .arg(pastLargest));
         },
         "0"},
        {"file's opening, one more of it",
         [](AppDriver&) {
             openWall(
                 R"({"powierzchnia_calc": 1, "windows_arr": [{"ilosc": 1001, "szerokosc": 1e5, "wysokosc": 1e5}]})");
         },
         "0"},
    };
    const QRegularExpression impossible("Infinity|NaN|\\d[eE][-+]?\\d");
    for (const auto& [way, enter, total] : cases) {
        SCOPED_TRACE(way);
        resetAppState();
        AppDriver user;
        user.openWallForm();
        user.tap("sciana_item/bt_anuluj");
        user.tap("confirm/bt_tak");
        enter(user);
        if (user.shows("alert/bt_ok")) { // The form refused it.
            user.tap("alert/bt_ok");
            user.tap("sciana_item/bt_anuluj");
            user.tap("confirm/bt_tak");
        }
        ASSERT_TRUE(user.shows("total_row"));
        EXPECT_EQ(AppDriver::text("total_row"), lang.txt[31] + ": " + total + " m²");
        const QStringList shown = everyFigure(user);
        EXPECT_GT(shown.size(), 40);
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(impossible)) << text.toStdString();
    }
}

} // namespace
