/*
 * Builds the printed section and the mail's rows in a single pass, so that both carry the same
 * lines in the same order. buildReport sets the sequence, ReportWriter words each line for both
 * forms, and its add method appends the pair. Gaps go to the printed form alone. The blocks table
 * ties each kind of result to its title and to the function that formats its value.
 */
#include "app/kalkulator/report/report.h"

#include "app/areas.h"
#include "app/fizykaBudowli/epd/epd_figures.h"
#include "app/kalkulator/screen.h"

namespace app {

using kit::druk_element_rekord;
using kit::ElementKind;

namespace {

constexpr double textSize = 13;
constexpr double footnoteSize = 9;
constexpr double footnoteIndent = 9;
constexpr double titleIndent = 10;
constexpr double labelIndent = 20;
constexpr double labelWidth = 200;
constexpr double valueIndent = 210;
constexpr double smallGap = 5;

QString energyText(const wynik_paliwa_rekord& result)
{
    return numberText(epd_figures::saving(result)) + ' ' + lang.txt[46] + '/' + lang.txt[79]; // kWh/year
}

// Uses the same figure as energyText; it is an amount of money only because the table pairs this
// function with the COST rows.
QString costText(const wynik_paliwa_rekord& result)
{
    return numberText(epd_figures::saving(result)) + ' ' + lang.txt[47] + '/' + lang.txt[79]; // €/year
}

QString emissionText(const wynik_paliwa_rekord& result)
{
    const QString unit = lang.txt[93] + "/50 " + lang.txt[92]; // t/50 years
    return numberText(epd_figures::tonnesSaved(result)) + ' ' + unit;
}

QString paybackText(const wynik_paliwa_rekord& result)
{
    // Without a payback time there are no years and months to read, so the text for "never" takes
    // their place.
    const auto time = epd_figures::payback(result);
    if (!time)
        return epd_figures::never;
    return numberText(time->y) + ' ' + lang.txt[53] + ' ' + numberText(time->m) + ' ' + lang.txt[83];
}

/// One of the four results: its row in the engine's list, its title in `lang.druk`, and how it reads.
struct Block {
    QLatin1String symbol;
    int title;
    QString (*valueText)(const wynik_paliwa_rekord&);
};

// The order here is the order in the report. The numbers index lang.druk and have to change along
// with that list.
constexpr Block blocks[] = {
    {epd_symbol::PE, 7, energyText},
    {epd_symbol::PAYBACK, 8, paybackText},
    {epd_symbol::COST, 9, costText},
    {epd_symbol::GWP, 10, emissionText},
};

druk_element_rekord text(const QString& markup, double indent = 0, double width = 0)
{
    return {.rodzaj = ElementKind::Text, .xx = indent, .szerokosc = width, .tresc = markup, .size = textSize};
}

/// Adds each line to both forms of the report.
class ReportWriter {
public:
    void gap(double height)
    {
        report.section.elementy.push_back({.rodzaj = ElementKind::Gap, .wysokosc = height});
    }

    void summary(const QString& label, const QString& value)
    {
        add(text(label + ": <b>" + value + "</b>"), {MailRow::Summary, label, value});
    }

    void sectionTitle(const QString& title)
    {
        add(text("<b><i>" + title + "</i></b>"), {MailRow::SectionTitle, title});
    }

    void block(const Block& block, const std::vector<wspolczynnik_epd_rekord>& results)
    {
        const QString title = lang.druk[block.title];
        add(text("<i>" + title + "</i>", titleIndent), {MailRow::BlockTitle, title});
        gap(smallGap);
        // The search goes on after a match, so a symbol that occurs twice gives six lines instead
        // of three. A symbol that is missing leaves the title with no lines under it.
        for (const auto& row : results) {
            if (row.symbol != block.symbol)
                continue;
            result(lang.druk[11], block.valueText(row.wynik_gaz_ziemny)); // Gas heating
            result(lang.druk[12], block.valueText(row.wynik_wegiel));     // Fuel heating
            result(lang.druk[6], block.valueText(row.wynik_elektr));      // Electric heating
        }
    }

    void footnote(const QString& note)
    {
        auto element = text("<i><font color='#999999'>" + note + "</font></i>", footnoteIndent);
        element.size = footnoteSize;
        add(std::move(element), {MailRow::Footnote, note});
    }

    Report report;

private:
    void result(const QString& label, const QString& value)
    {
        // Label and value are grouped into one element, so that a result is one entry in print
        // just as it is one row in the mail.
        add({.rodzaj = ElementKind::Group,
             .podelementy = {text(label + ':', labelIndent, labelWidth),
                             text("<b>" + value + "</b>", valueIndent)}},
            {MailRow::Result, label, value});
    }

    // Every line with text passes through here; appending to one list alone would break the match
    // between print and mail.
    void add(druk_element_rekord element, mail_wiersz_rekord row)
    {
        report.section.elementy.push_back(std::move(element));
        report.mail.tab_mail.push_back(std::move(row));
    }
};

} // namespace

// With one row per symbol in the results, the mail gets 4 summaries, 1 section title, 4 blocks of
// 4 rows and 1 footnote, 22 in all. The printed section has the same 22 and 11 gaps.
Report buildReport(const lista_scian& walls, const QString& product, double thickness,
                   const std::vector<wspolczynnik_epd_rekord>& results)
{
    ReportWriter writer;
    writer.gap(1);
    writer.summary(lang.druk[1], areaText(sumOfAreas(walls, &sciana_rekord::powierzchnia_calc)));
    writer.summary(lang.druk[2], areaText(sumOfAreas(walls, &sciana_rekord::powierzchnia_windows)));
    writer.summary(lang.druk[3], product);
    writer.summary(lang.druk[4], thicknessText(thickness));
    writer.gap(2 * smallGap);
    writer.sectionTitle(lang.druk[5]); // Results
    for (const Block& block : blocks) {
        writer.gap(smallGap);
        writer.block(block, results);
    }
    writer.gap(3 * smallGap);
    writer.footnote(lang.druk[14]); // The disclaimer
    // A member of a local object is not moved implicitly on return; without std::move both lists
    // would be copied.
    return std::move(writer.report);
}

} // namespace app
