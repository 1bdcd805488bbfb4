/*
 * Checks how a project is turned into stored text and back. writeProject makes JSON of the records
 * and packs it into numbers joined by bars with zakoduj_str; readProject undoes both steps, and
 * projectToJson and projectFromJson do the JSON part alone. The first tests cover the packing, the
 * next ones the keys, the defaults and the number format, and the last ones the limits within
 * which a project is accepted. Reading corrects some loose values but refuses the whole project
 * for others, so a change to a limit has to be weighed against both groups.
 */
#include "app/project/project_json.h"
#include "app/project/project_text.h"
#include "platform/base/numbers.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace app;

// "zażółć", compressed by another program.
const QString knownText = "120|-38|-85|74|60|-70|-25|-16|-26|-93|77|71|-38|1|34|61|6|101";

TEST(ProjectText, IsSignedBytesJoinedByBarsAndGivesAnyTextBack)
{
    // Allows -128 to 127 with no leading zeros and no "-0". At least one number must follow the
    // 120, even for an empty text.
    const QRegularExpression form(R"(\A120(\|(0|-?[1-9]\d?|-?1[01]\d|-?12[0-7]|-128))+\z)");
    // Holds 500 characters with codes below 5003, among them U+0000 for i = 0, so a text must not
    // end at a zero character.
    QString varied;
    for (int i = 0; i < 500; ++i)
        varied += QChar(i * i % 5003);
    for (const QString& text : {QString(), QString("façade 12 m² 🏠"), QString(u'\uFEFF') + 'a', varied}) {
        EXPECT_TRUE(form.match(zakoduj_str(text)).hasMatch());
        EXPECT_EQ(zdekoduj_str(zakoduj_str(text)), text);
    }
    EXPECT_EQ(zdekoduj_str(knownText), "zażółć");
}

// Each number is cut to its whole part and then to its low eight bits: 254 becomes -2, 300 becomes
// 44, 4294967297 becomes 1 and -258 becomes -2. Spaces around a number do not matter; an empty
// place, "x" and "Infinity" count as 0. A bar left at the end does no harm.
TEST(ProjectText, NumbersAreReadLeniently)
{
    // "," in a stored block: 120|1|1|1|0|-2|-1|44|0|45|0|45
    for (const QString text :
         {"120|1|1|1|0|254|255|300|0|45|0|45", " 120 |1.9|+1|1e0||-2.7|-1|44|x|45|Infinity|45\n",
          "120|1|1|4294967297|256|-258|-1|44|0|45|0|45|"})
        EXPECT_EQ(zdekoduj_str(text), ",") << text.toStdString();
}

TEST(ProjectText, DamagedOrOversizedTextFailsToDecode)
{
    // The third text lacks its last number. The fourth turns the final 101 into 1010, whose low
    // byte is 242, so only the end of the data is wrong.
    for (const QString& text :
         {QString(), QString("hello"), knownText.section('|', 0, -2), QString(knownText + '0')})
        EXPECT_EQ(zdekoduj_str(text), std::nullopt) << text.toStdString();

    // 16 << 20 is 16777216 characters, the most that may come out of decoding; one more is still
    // encoded but not read back. Comparing within EXPECT_TRUE keeps a failure from printing the
    // whole text.
    const QString largest(16 << 20, ' ');
    EXPECT_TRUE(zdekoduj_str(zakoduj_str(largest)) == largest);
    EXPECT_FALSE(zdekoduj_str(zakoduj_str(largest + ' ')));
}

constexpr auto houseJson = R"({
    "wybrana_grubosc": 85, "wybrany_material": 1, "wybrana_stacja_klimatyczna": 4101, "wybrane_eta": 3,
    "dane_arr": [
        {"typ": 2, "powierzchnia": 30.5, "powierzchnia_typ": 3, "powierzchnia_calc": 26.9,
         "powierzchnia_windows": 3.6, "wyrazenie_str": "0.1+0.2", "wyrazenie_w": 0.30000000000000004,
         "windows_arr": [{"typ": 2, "ilosc": 2, "szerokosc": 120, "wysokosc": 150, "powierzchnia": 3.6},
                         {"typ": 2, "ilosc": 1, "szerokosc": 0, "wysokosc": 0}],
         "k_img_tab": [{"znacznik_szerokosc": 90, "znacznik_wysokosc": 210, "f_zamkniecia": true,
                        "punkty": [{"xx": 1, "yy": 2}], "obrys": [{"xx": 3, "yy": 4, "w_x": -5.5, "w_y": 6}]}],
         "k_img_tab_mc": [{"mc": null}]},
        {"typ": 1, "powierzchnia": 0, "powierzchnia_typ": 1, "wyrazenie_str": "", "wyrazenie_w": 0,
         "windows_arr": [], "k_img_tab": [], "k_img_tab_mc": []}]})";

// The walls of houseJson as records. The figures agree with each other, as reading demands: 2
// windows of 1.2 by 1.5 make 3.6, and 30.5 less 3.6 leaves 26.9. The empty braces are the
// defaults, for an opening a quantity of 1 with no area.
lista_scian houseWalls()
{
    return {{WallState::Stored,
             30.5,
             AreaSource::Photo,
             26.9,
             3.6,
             "0.1+0.2",
             0.1 + 0.2,
             {{2, 2, 120, 150, 3.6}, {}},
             {{90, 210, {{1, 2}}, {{3, 4, -5.5, 6}}, true}},
             {{}}},
            {}};
}

TEST(ProjectJson, EveryKeyIsWrittenAndRead)
{
    const projekt_rekord house{85, 1, 4101, 3, std::make_shared<lista_scian>(houseWalls())};
    // Both sides are parsed first, so the order of the keys and the spacing do not count.
    EXPECT_EQ(QJsonDocument::fromJson(projectToJson(house).toUtf8()), QJsonDocument::fromJson(houseJson));

    const projekt_rekord read = readProject(zakoduj_str(houseJson)).value();
    EXPECT_EQ(std::tie(read.wybrana_grubosc, read.wybrany_material, read.wybrana_stacja_klimatyczna,
                       read.wybrane_eta),
              std::tuple(85, 1, 4101, 3));
    EXPECT_EQ(*read.dane_arr, houseWalls());

    // A project whose dane_arr is null comes back with an empty list, so the reader's result can
    // be used without a null check.
    EXPECT_TRUE(readProject(writeProject({})).value().dane_arr->empty());
}

TEST(ProjectJson, WhatIsNoNumberComesBackAsTheDefault)
{
    const double nan = platform::notANumber;
    // The unusable width comes back as 0, which leaves the opening a row that was never completed;
    // its quantity therefore returns to the default 1.
    const lista_scian walls{{.powierzchnia = HUGE_VAL, .windows_arr = {{2, nan, nan, 150, nan}}}};
    const auto read = readProject(writeProject({.dane_arr = std::make_shared<lista_scian>(walls)}));
    EXPECT_EQ(*read.value().dane_arr, lista_scian{{.windows_arr = {{.wysokosc = 150}}}});
}

TEST(ProjectJson, LooseValuesAreBroughtIntoShape)
{
    // Numbers given as text are read, 2.9 loses its fraction, and 1e300, which fits no int,
    // becomes 0. A wall with a missing or unknown typ counts as stored and so needs a positive
    // powierzchnia_calc. A null list is an empty one, and unknown keys are passed over.
    const projekt_rekord read = projectFromJson(R"({
        "wybrana_stacja_klimatyczna": "4101", "wybrane_eta": 2.9, "wybrany_material": 1e300, "other": [],
        "dane_arr": [{"windows_arr": null, "powierzchnia_calc": "2.5"},
                     {"typ": 7, "powierzchnia_typ": 0, "powierzchnia_calc": 1, "k_img_tab": [{}],
                      "k_img_tab_mc": [1, {"mc": {}}]}]})")
                                    .value();
    EXPECT_EQ(std::tie(read.wybrany_material, read.wybrana_stacja_klimatyczna, read.wybrane_eta),
              std::tuple(0, 4101, 2));
    const sciana_rekord measured{
        .typ = WallState::Stored, .powierzchnia_calc = 1, .k_img_tab = {{}}, .k_img_tab_mc = {{}}};
    EXPECT_EQ(*read.dane_arr, (lista_scian{{.typ = WallState::Stored, .powierzchnia_calc = 2.5}, measured}));
}

TEST(ProjectJson, FiguresThatOnlyTravelTakeWhatTheFormsWouldMakeOfThem)
{
    // A thickness that the results screen does not offer is none chosen yet; an expression's value that the
    // editor would not take is that of an invalid expression; a rectangle's side that its input would not
    // take counts 0.
    const struct {
        const char *thickness, *expressionsValue, *rectangle;
        double thicknessRead, valueRead;
        std::pair<double, double> rectangleRead;
    } cases[] = {
        {"0", "0", "0, 0", 0, 0, {0, 0}},
        {"50", "1e9", "0.000001, 9999999999", 50, 1e9, {1e-6, 9999999999}},
        {"100", "-0.000001", "90, 210.5", 100, -1e-6, {90, 210.5}},
        {"1e-7", "1e300", "1e-8, 10000000000", 0, 0, {0, 0}},
        {"72", "5e-324", "-1, 9.9e-7", 0, 0, {0, 0}},
        {"-1e308", "-1000000000.01", "1e308, 0.5", 0, 0, {0, 0.5}},
    };
    // The limits themselves still count: 1e9 for an expression's value, and 0.000001 and
    // 9999999999 for a side. The value may be negative, a side may not. Each side is judged alone,
    // so 0.5 stays next to a 1e308 that turns to 0.
    for (const auto& [thickness, value, rectangle, thicknessRead, valueRead, rectangleRead] : cases) {
        SCOPED_TRACE(thickness);
        const QStringList sides = QString(rectangle).split(", ");
        const auto read =
            projectFromJson(QString(R"({"wybrana_grubosc": %1, "dane_arr": [{"powierzchnia_calc": 1,
            "wyrazenie_w": %2, "k_img_tab": [{"znacznik_szerokosc": %3, "znacznik_wysokosc": %4}]}]})")
                                .arg(thickness, value, sides[0], sides[1]));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->wybrana_grubosc, thicknessRead);
        const sciana_rekord& wall = read->dane_arr->at(0);
        EXPECT_EQ(wall.wyrazenie_w, valueRead);
        EXPECT_EQ(std::pair(wall.k_img_tab[0].znacznik_szerokosc, wall.k_img_tab[0].znacznik_wysokosc),
                  rectangleRead);
    }
}

TEST(ProjectJson, AnOpeningComesBackWithTheAreaThatItsWallCounted)
{
    // A fraction, which 1.2 and 1.3 took, stays as it is. A quantity of 1 without an area, which they wrote
    // for one that was no number, counted nothing and comes back as 0; a row never typed in has no area and
    // keeps its 1.
    const struct {
        // Sides are in hundredths of the area's unit: 12.75 times 0.9 times 2.1 is 24.0975, stored
        // as 24.1. In the last case 0.5 by 0.5 makes 0.000025, which rounds to nothing, so no area
        // is missing and the quantity stays 1. The side of 99999 gives about 5 instead, so there
        // the quantity becomes 0.
        const char* opening;
        window_rekord read;
    } cases[] = {
        {R"({"ilosc": 12.75, "szerokosc": 90, "wysokosc": 210, "powierzchnia": 24.1})",
         {2, 12.75, 90, 210, 24.1}},
        {R"({"ilosc": 0.5, "szerokosc": 80, "wysokosc": 100, "powierzchnia": 0.4})", {2, 0.5, 80, 100, 0.4}},
        {R"({"ilosc": 1, "szerokosc": 100, "wysokosc": 100})", {2, 0, 100, 100, std::nullopt}},
        {R"({"szerokosc": 0.5, "wysokosc": 99999})", {2, 0, 0.5, 99999, std::nullopt}},
        {R"({"ilosc": 1, "szerokosc": 100})", {2, 1, 100, 0, std::nullopt}},
        {R"({"ilosc": 1, "szerokosc": 0.5, "wysokosc": 0.5})", {2, 1, 0.5, 0.5, std::nullopt}},
    };
    for (const auto& [opening, read] : cases) {
        const auto project = projectFromJson(
            QString(R"({"dane_arr": [{"powierzchnia_calc": 1, "windows_arr": [%1]}]})").arg(opening));
        ASSERT_TRUE(project) << opening;
        EXPECT_EQ(project->dane_arr->at(0).windows_arr, std::vector{read}) << opening;
    }
}

TEST(ProjectJson, EveryNumberIsWrittenInPlainDecimals)
{
    // Very small and very large values sit in many different fields, since one field written by
    // another route would be enough to bring an exponent back.
    const lista_scian walls{{.typ = WallState::Stored,
                             .powierzchnia = 1e-6,
                             .powierzchnia_calc = 12345678.9,
                             .powierzchnia_windows = 0.0001,
                             .wyrazenie_str = "1e-06",
                             .wyrazenie_w = 1e9,
                             .windows_arr = {{2, 1, 0.0001, 99999, 0}},
                             .k_img_tab = {{1e-6, 9999999999, {{1e-10, 1e16}}, {{-0.0, 0.5, 1e-10, -2e-7}}}},
                             .k_img_tab_mc = {{}}}};
    const projekt_rekord project{100, 0, 4101, 5, std::make_shared<lista_scian>(walls)};
    const QString json = projectToJson(project);
    // Qt writes 0.0001 as 1e-04. The one exponent is in the expression's text.
    EXPECT_EQ(json.count(QRegularExpression("\\d[eE]")), 1) << json.toStdString();
    EXPECT_TRUE(json.contains(R"("wyrazenie_str":"1e-06")"));
    EXPECT_TRUE(json.contains(R"("w_x":0.0000000001)")) << json.toStdString();
    // The plain decimals must also carry the full value, so the wall has to compare equal after
    // the round trip.
    EXPECT_EQ(readProject(writeProject(project)).value().dane_arr->at(0), walls.at(0));
}

TEST(ProjectJson, AnExpressionReadsBackAsItWasWritten)
{
    // Qt's JSON reader drops a U+FEFF with which a text begins.
    for (const QString expression : {"\uFEFF2*3", "\uFEFF\uFEFF", "2*3\uFEFF", "\"façade\"\n\\ \u2028 🏠"}) {
        // The second text is made of U+FEFF alone, so losing even one of them shows. The last one
        // needs escaping for its quotes, backslash and line break.
        const lista_scian walls{{.wyrazenie_str = expression}};
        const auto read = readProject(writeProject({.dane_arr = std::make_shared<lista_scian>(walls)}));
        EXPECT_EQ(read.value().dane_arr->at(0).wyrazenie_str, expression) << expression.toStdString();
    }
}

TEST(ProjectJson, WhatIsNoProjectIsRefused)
{
    const auto withWalls = [](const QString& walls) { return QString(R"({"dane_arr": [)" + walls + "]}"); };
    // The least that a stored wall needs. Without a typ it counts as stored, and then its
    // powierzchnia_calc has to be positive.
    const QString wall = R"({"powierzchnia_calc": 1})";
    // 999 walls with a comma and one without make 1000, which is still accepted.
    const QString longestList = (wall + ',').repeated(999) + wall;
    EXPECT_TRUE(projectFromJson(withWalls(longestList)));
    // A new wall's gross area is its form's business, as long as it keeps to the forms' range.
    EXPECT_TRUE(projectFromJson(
        withWalls(R"({"typ": 1, "powierzchnia": -5}, {"typ": "3", "powierzchnia_calc": 5})")));
    // Each value at the largest and at the smallest that the forms and the windows editor take.
    const QString largest =
        R"({"typ": %1, "powierzchnia": 1e9, "powierzchnia_calc": 1e9, "powierzchnia_windows": 1e9,
        "windows_arr": [{"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999, "powierzchnia": 998980020.1}]})";
    // An opening with a quantity of 0 and no sides is accepted as well. The area of the first one
    // is given as 0, because its product vanishes when rounded.
    const QString smallest =
        R"({"typ": %1, "powierzchnia": 0.000001, "powierzchnia_calc": 1e-6, "powierzchnia_windows": 1e-6,
        "windows_arr": [{"ilosc": 1e-6, "szerokosc": 0.0001, "wysokosc": 1e-4, "powierzchnia": 0}, {"ilosc": 0}]})";
    // The sides that the ten characters of 1.2's windows editor held up to 99999, and a total near the
    // largest.
    const QString typedSides =
        R"({"typ": %1, "powierzchnia_calc": 1, "windows_arr": [{"szerokosc": 999.9, "wysokosc": 0.5},
        {"szerokosc": 99999, "wysokosc": 99999, "ilosc": 100, "powierzchnia": 99998000.01}, {"szerokosc": 1.234},
        {"ilosc": 900, "szerokosc": 99999, "wysokosc": 99999, "powierzchnia": 899982000.09},
        {"szerokosc": 0.0001, "wysokosc": 12.5},
        {"szerokosc": 120.25, "wysokosc": 1000.5}, {"szerokosc": 9999.99999, "wysokosc": 0.000001},
        {"szerokosc": 98765.4321, "wysokosc": 0.00001}]})";
    // Puts the same wall into one project in the states 1, 2 and 3, so the limits are shown to
    // hold for each of them.
    for (const QString& wall : {largest, smallest, typedSides})
        EXPECT_TRUE(projectFromJson(withWalls(wall.arg(1) + ',' + wall.arg(2) + ',' + wall.arg(3))));
    // A new wall may have a negative gross area, but its size has to keep to the same smallest
    // value as a positive one.
    EXPECT_TRUE(projectFromJson(withWalls(R"({"typ": 1, "powierzchnia": -1e-6})")));

    // One bad wall refuses the whole project, even next to good ones. The refusal has to be an
    // empty result and not a crash, also for 100000 nested brackets. Sizes are checked at both
    // ends, so 5e-324 fails although it is positive. The message shows only the first 80
    // characters, because some of these texts are very long.
    for (const QString& json : QStringList{
             "", "[]", "{}", R"({"dane_arr": null})", R"({"dane_arr": {}})", withWalls("{}") + "x",
             withWalls("1"), withWalls("{}, null"), withWalls("[]"), withWalls(R"({"powierzchnia": "big"})"),
             withWalls(R"({"powierzchnia_calc": "Infinity"})"), withWalls(R"({"wyrazenie_str": {}})"),
             withWalls(R"({"windows_arr": [3]})"), withWalls(R"({"k_img_tab": [{"obrys": 1}]})"),
             withWalls(longestList + ",{}"), withWalls(QString(100'000, '[')),
             // What the wall form and the windows editor could never have stored.
             withWalls("{}"), withWalls(R"({"powierzchnia_calc": 0})"),
             withWalls(R"({"powierzchnia_calc": -50})"),
             withWalls(R"({"powierzchnia_calc": 1, "powierzchnia": -1})"),
             withWalls(R"({"powierzchnia_calc": 1, "powierzchnia_windows": -1})"),
             // A wall whose form was open keeps its stored values when the form is cancelled.
             withWalls(R"({"typ": 3, "powierzchnia_calc": -50})"), withWalls(R"({"typ": 3.2})"),
             withWalls(R"({"typ": "3", "powierzchnia_calc": 1, "powierzchnia": -1})"),
             // Past the largest area, or below the smallest, in any wall.
             withWalls(R"({"powierzchnia_calc": 1000000000.01})"),
             withWalls(R"({"typ": 3, "powierzchnia_calc": 1, "powierzchnia": 1000000000.01})"),
             withWalls(R"({"typ": 1, "powierzchnia": 1000000000.01})"),
             withWalls(R"({"typ": 1, "powierzchnia": -1000000000.01})"),
             withWalls(R"({"powierzchnia_calc": 1, "powierzchnia_windows": 1000000000.01})"),
             withWalls(R"({"powierzchnia_calc": 1e308}, {"typ": 2, "powierzchnia_calc": 1e308})"),
             withWalls(R"({"powierzchnia_calc": 5e-324})"),
             withWalls(R"({"powierzchnia_calc": 1, "powierzchnia": 9.99e-7})"),
             withWalls(R"({"typ": 1, "powierzchnia": -9.99e-7})"),
             withWalls(R"({"powierzchnia_calc": 1, "powierzchnia_windows": 1e-7})")})
        EXPECT_FALSE(projectFromJson(json)) << json.left(80).toStdString();

    // An opening that the windows editor could not have stored, in a wall of any state.
    for (
        const char* opening :
        {R"({"ilosc": 1000})", R"({"szerokosc": 100000})", R"({"wysokosc": 100000})", R"({"ilosc": -1})",
         R"({"szerokosc": -1})", R"({"wysokosc": -1})", R"({"ilosc": 1e-7})", R"({"szerokosc": 9.99e-7})",
         R"({"wysokosc": 1e-7})", R"({"powierzchnia": -0.5})",
         // Sides that no windows editor of ours could hold: more than ten characters, or past 99999.
         R"({"szerokosc": 12345.678901})", R"({"wysokosc": 0.0000001})", R"({"szerokosc": 99999.5})",
         R"({"wysokosc": 1.0000000000000002})",
         // Past the largest area of a wall once the openings' areas are added up.
         R"({"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999}, {"ilosc": 3, "szerokosc": 99999, "wysokosc": 99999})",
         R"({"ilosc": 999, "szerokosc": 99999, "wysokosc": 99999, "powierzchnia": 998980020.1}, {"ilosc": 2, "szerokosc": 60000, "wysokosc": 99999})",
         R"({"ilosc": 2, "szerokosc": 100, "wysokosc": 150, "powierzchnia": 4})", R"({"ilosc": 1e308})",
         // No area, or none of its own, where its row would show one.
         R"({"ilosc": 2, "szerokosc": 100, "wysokosc": 150})",
         R"({"ilosc": 0.5, "szerokosc": 100, "wysokosc": 150})",
         R"({"ilosc": 1, "szerokosc": 100, "wysokosc": 150, "powierzchnia": 0})",
         R"({"powierzchnia": -1e9})"}) {
        // The first wall's area of -5 is allowed in a new wall, and an empty opening is too, so
        // what is refused there is the opening put in for %1. Its position after a good one shows
        // that the whole list is checked. For example, 2 openings of 100 by 150 make 3, so a
        // stated area of 4 fails whatever the state of the wall.
        for (const char* wall : {R"({"typ": 1, "powierzchnia": -5, "windows_arr": [{}, %1]})",
                                 R"({"typ": 1.9, "windows_arr": [%1]})",
                                 R"({"typ": 2, "powierzchnia_calc": 1, "windows_arr": [%1]})",
                                 R"({"typ": 3, "powierzchnia_calc": 1, "windows_arr": [%1]})"}) {
            const QString json = withWalls(QString(wall).arg(opening));
            EXPECT_FALSE(projectFromJson(json)) << json.toStdString();
        }
    }
}

} // namespace
