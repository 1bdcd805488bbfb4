/*
 * Builds the table of U-values by construction period once and answers lookups in it. A lookup
 * narrows step by step from the period to the element, the climate zone and at last the option,
 * and a miss in one of the first three ends it. Options are tied to their values only by hash, so
 * the option lists and the zone rows must use the same strings.
 */
#include "app/fizykaBudowli/epd/epd_data.h"
#include "platform/base/numbers.h"

namespace app::epd_data {

namespace {

using Period = okres_budowy_rekord;
using ZoneRows = std::vector<Period::ZoneRow>;

constexpr int zoneCount = 5;
constexpr auto noOption = "opcja_brak";

/// The U-values of one option in zones 1 to 5.
struct OptionValues {
    QString hash;
    std::array<double, zoneCount> u;
};

// For an option whose value does not depend on the climate zone.
OptionValues everywhere(double u, const QString& hash = noOption)
{
    return {hash, {u, u, u, u, u}};
}

// Turns the table around: the input lists five zone values for each option, the result has one row
// for each zone with all options in it. Each call needs at least one option, because `get_u` reads
// the first entry of a row without checking that there is one.
ZoneRows zoneRows(std::initializer_list<OptionValues> options)
{
    ZoneRows rows;
    for (int zone = 1; zone <= zoneCount; ++zone) {
        rows.push_back({zone});
        // Zones count from 1 and the array from 0, so zone 3 reads `u[2]`. A hash given twice
        // keeps its last value.
        for (const OptionValues& option : options)
            rows.back().u[option.hash] = option.u[zone - 1];
    }
    return rows;
}

/// Ceilings and floors share one value, known for zone 3 only.
ZoneRows slab(double u)
{
    return {{3, {{noOption, u}}}};
}

// The fields are filled by position: first year, description, standard, options for walls and for
// flat roofs, then the rows for walls, flat roofs, ceilings and floors. The last four have the
// same type, so a mix-up compiles.
std::vector<Period> periods()
{
    const std::vector<Period::Option> none{{noOption, "no option"}};
    // A hash has a meaning only within its period: "opcja_1" is 0.91 for walls of 1968 but 0.3 for
    // those of 1992.
    const std::vector<Period::Option> walls1968{{"opcja_1", "Multi-layer walls"}, {"opcja_2", "Other walls"}};
    const std::vector<Period::Option> walls1992{{"opcja_1", "Residential - multi-layered walls"},
                                                {"opcja_2", "Residential - other walls"},
                                                {"opcja_3", "Public buildings - solid walls"},
                                                {"opcja_4", "Public buildings - windows in the walls"},
                                                {"opcja_5", "Public buildings - balconies in the walls"}};
    // clang-format off
    return {
        {0, "before 1958", "PN-57/B-02405", none, none,
         zoneRows({{noOption, {1.42, 1.16, 1.16, 1.16, 1.16}}}),
         zoneRows({everywhere(0.87)}), slab(0.95), slab(0.95)},
        {1958, "between 1958 - 1968", "PN-64/B-03404", none, none,
         zoneRows({{noOption, {1.47, 1.47, 1.16, 1.16, 1.16}}}),
         zoneRows({everywhere(0.87)}), slab(0.95), slab(0.95)},
        {1968, "between 1968 - 1976", "PN-74/B-03404", walls1968, none,
         zoneRows({everywhere(0.91, "opcja_1"), everywhere(1.16, "opcja_2")}),
         zoneRows({everywhere(0.7)}), slab(0.9), slab(0.9)},
        {1976, "between 1976 - 1983", "PN-82/B-02020", none, none,
         zoneRows({everywhere(0.75)}),
         zoneRows({everywhere(0.45)}), slab(0.5), slab(0.5)},
        {1983, "between 1983 - 1992", "PN-91/B-03404", none, none,
         zoneRows({everywhere(0.55)}),
         zoneRows({everywhere(0.3)}), slab(0.4), slab(0.4)},
        {1992, "after 1992", "Technical conditions acc. Regulations", walls1992, none,
         zoneRows({everywhere(0.3, "opcja_1"), everywhere(0.5, "opcja_2"), everywhere(0.45, "opcja_3"),
                   everywhere(0.55, "opcja_4"), everywhere(0.65, "opcja_5")}),
         zoneRows({everywhere(0.3), everywhere(0.3, "opcja_1"), {"opcja_2", {0.35, 0.45, 0.55, 0.65, 0.75}}}),
         slab(0.35), slab(0.35)},
    };
    // clang-format on
}

// Points into the period, so it is valid as long as the period is. Null for an unknown kind of
// element.
const ZoneRows* rowsOf(const Period& period, const QString& element)
{
    if (element == przegroda::sciana)
        return &period.sciana;
    if (element == przegroda::stropodach)
        return &period.stropodach;
    if (element == przegroda::strop)
        return &period.strop;
    return element == przegroda::podloga ? &period.podloga : nullptr;
}

} // namespace

const std::vector<okres_budowy_rekord>& ROK_ID_ARRAY()
{
    // Never changed after the first call, so the pointers and references handed out from it stay
    // valid.
    static const std::vector<Period> table = periods();
    return table;
}

double get_u(double rok_id, const QString& element, double strefa_id, const std::optional<QString>& option)
{
    const Period* period = utils::findRecord(ROK_ID_ARRAY(), &Period::rok_id, rok_id);
    const ZoneRows* rows = period ? rowsOf(*period, element) : nullptr;
    const auto* row = rows ? utils::findRecord(*rows, &Period::ZoneRow::strefa_id, strefa_id) : nullptr;
    if (!row)
        return platform::notANumber;
    // The map sorts by hash, so the fallback is the lowest hash and not the one listed first. For
    // walls of 1968 without an option that is "opcja_1", 0.91.
    return option && row->u.contains(*option) ? row->u.at(*option) : row->u.begin()->second;
}

const std::vector<okres_budowy_rekord::Option>* rok_id_opcje(double rok_id, const QString& element)
{
    const Period* period = utils::findRecord(ROK_ID_ARRAY(), &Period::rok_id, rok_id);
    if (!period)
        return nullptr;
    if (element == przegroda::sciana)
        return &period->opcje_sciana;
    return element == przegroda::stropodach ? &period->opcje_stropodach : nullptr;
}

} // namespace app::epd_data
