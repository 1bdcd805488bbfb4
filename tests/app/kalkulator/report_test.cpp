/*
 * Builds reports from walls, material and heating results, and checks the two forms that come out
 * of one call: the elements of the printed document and the rows of the mail. Small helpers turn
 * both into plain strings, so that a whole report can be compared as a list. The tests cover the
 * order and layout of the lines, the rounding of areas, and the wording of each kind of value.
 */
#include "app/kalkulator/report/report.h"
#include "app/lang.h"

#include <gmock/gmock.h>

using namespace app;
using kit::ElementKind;
using testing::ElementsAre;

namespace {

using Value = decltype(wynik_paliwa_rekord::value);
using Payback = okres_zwrotu_rekord;

// The fuel value goes into wynik_wegiel. The 999 for wynik_olej appears in no expected line, so a
// report that took its figure from there would fail.
wspolczynnik_epd_rekord row(const char* symbol, Value gas, Value fuel, Value electric)
{
    return {.symbol = symbol,
            .wynik_gaz_ziemny = {.value = gas},
            .wynik_elektr = {.value = electric},
            .wynik_wegiel = {.value = fuel},
            .wynik_olej = {.value = 999.0}};
}

/// "indent/width/size markup" for a text, its members' for a group, and the height for a gap.
QString described(const kit::druk_element_rekord& element)
{
    if (element.rodzaj == ElementKind::Gap)
        return QString::number(element.wysokosc);
    // A group is described by its first two members, the label and the figure, each by a call of
    // this same function.
    if (element.rodzaj == ElementKind::Group)
        return described(element.podelementy.at(0)) + " | " + described(element.podelementy.at(1));
    return QString("%1/%2/%3 ").arg(element.xx).arg(element.szerokosc).arg(element.size) + element.tresc;
}

QStringList rowsOf(const Report& report)
{
    QStringList rows;
    // A row without a second value, such as a heading, is written without the equals sign.
    for (const auto& [typ, w_1, w_2] : report.mail.tab_mail)
        rows.append(QString::number(int(typ)) + ' ' + w_1 + (w_2 ? " = " + *w_2 : QString()));
    return rows;
}

class ReportBuilder : public testing::Test {
protected:
    // The expected texts are English, and the language is a global that a report reads while it is
    // built.
    ReportBuilder() { lang = lang_bl_en; }
};

} // namespace

TEST_F(ReportBuilder, WritesTheSameLinesIntoTheDocumentAndTheMail)
{
    // The areas add up to 2.25 + 5.5 = 7.75. Costs come in as negative numbers and are written as
    // positive savings. The ODP row must leave no trace, and the headings for energy and payback
    // stay although no row fills them.
    const Report report = buildReport({{.powierzchnia_calc = 2.25}, {.powierzchnia_calc = 5.5}}, "Wool", 70,
                                      {row("ODP", -7.0, -7.0, -7.0), row("COST", -1.0, -2.0, -3.0)});
    QStringList elements;
    for (const auto& element : report.section.elementy)
        elements.append(described(element));

    // The document has gaps between its lines, which the mail leaves out. Indents of 10 and 20
    // correspond to the mail's row kinds 3 and 4.
    EXPECT_THAT(elements,
                ElementsAre("1", "0/0/13 Wall area: <b>7.75 m²</b>",
                            "0/0/13 Windows and doors area: <b>0 m²</b>",
                            "0/0/13 Insulation material: <b>Wool</b>", "0/0/13 Cavity width: <b>70 mm</b>",
                            "10", "0/0/13 <b><i>Results</i></b>", "5", //
                            "10/0/13 <i>Energy savings</i>", "5", "5", //
                            "10/0/13 <i>Payback</i>", "5", "5",        //
                            "10/0/13 <i>Cost savings</i>", "5",        //
                            "20/200/13 Gas heating: | 210/0/13 <b>1 €/year</b>",
                            "20/200/13 Fuel heating: | 210/0/13 <b>2 €/year</b>",
                            "20/200/13 Electric heating: | 210/0/13 <b>3 €/year</b>", "5",
                            "10/0/13 <i>" + lang.druk[10] + "</i>", "5", "15",
                            "9/0/9 <i><font color='#999999'>" + lang.druk[14] + "</font></i>"));
    EXPECT_THAT(rowsOf(report),
                ElementsAre("1 Wall area = 7.75 m²", "1 Windows and doors area = 0 m²",
                            "1 Insulation material = Wool", "1 Cavity width = 70 mm", "2 Results",
                            "3 Energy savings", "3 Payback", "3 Cost savings", "4 Gas heating = 1 €/year",
                            "4 Fuel heating = 2 €/year", "4 Electric heating = 3 €/year",
                            "3 " + lang.druk[10], "5 " + lang.druk[14]));
}

TEST_F(ReportBuilder, RoundsTheAreasAfterEveryWall)
{
    // The running sum is rounded to two places after each wall: 1.004 becomes 1, then 2.004
    // becomes 2, then 3. Rounding once at the end would give 3.01. The empty wall adds nothing,
    // and three times 0.1 gives a plain 0.3.
    const sciana_rekord wall{.powierzchnia_calc = 1.004, .powierzchnia_windows = 0.1};
    const auto rows = buildReport({wall, {}, wall, wall}, {}, 0, {}).mail.tab_mail;
    EXPECT_EQ(rows[0].w_2, "3 m²");
    EXPECT_EQ(rows[1].w_2, "0.3 m²");
}

TEST_F(ReportBuilder, WritesEachValueInItsOwnUnit)
{
    // A half goes to the smaller figure: 12.5 is written as 12 and 12.6 as 13. GWP is divided by
    // 1000 first, so 600 gives 1 t and 500 gives 0 t. Twelve months carry over into a year, and a
    // payback of nothing at all is a dash.
    const struct {
        const char* symbol;
        Value value;
        QString text;
    } cases[] = {
        {"PE", -12.5, "12 kWh/year"},
        {"PE", -12.6, "13 kWh/year"},
        {"PE", -100000.0, "100000 kWh/year"},
        {"COST", -0.2, "0 €/year"},
        {"COST", std::nan(""), "NaN €/year"},
        {"GWP", -600.0, "1 t/50 years"},
        {"GWP", -500.0, "0 t/50 years"},
        {"PAYBACK", Payback{4, 12}, "5 years 0 months"},
        {"PAYBACK", Payback{0, 7}, "0 years 7 months"},
        {"PAYBACK", Payback{0, 0}, "–"},
    };
    for (const auto& [symbol, value, text] : cases) {
        // Runs without walls or material. The other two heatings get 1.0, so the text of the case
        // is looked for in the gas row alone.
        const Report report = buildReport({}, {}, 0, {row(symbol, value, 1.0, 1.0)});
        EXPECT_THAT(rowsOf(report), testing::Contains("4 Gas heating = " + text));
        EXPECT_THAT(report.section.elementy,
                    testing::Contains(testing::ResultOf(described, "20/200/13 Gas heating: | 210/0/13 <b>" +
                                                                       text + "</b>")));
    }
}
