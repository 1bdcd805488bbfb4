/*
 * Reads two named sets of ground climate from a single file, each at its first use, and keeps them
 * for the rest of the program.
 */
#include "app/calcData/stacjeMeteorologiczneDane/daneMeteo_Grunt.h"

#include "app/calcData/ClimateTable.h"

namespace app::daneMeteo_Grunt {

namespace {

constexpr std::array<NumberKey<daneGruntuMiesiaca>, 4> groundKeys{{
    {"temperature_R0", &daneGruntuMiesiaca::temperature_R0},
    {"temperature_R1", &daneGruntuMiesiaca::temperature_R1},
    {"temperature_R3", &daneGruntuMiesiaca::temperature_R3},
    {"humidity", &daneGruntuMiesiaca::humidity},
}};

// The name is the owner under which the set's rows stand in the file. Each call reads the file
// again, but the static variables below limit that to one call per set.
Monthly<daneGruntuMiesiaca> readSet(const QString& name)
{
    MonthlyTables tables;
    tables.read("ground.csv");
    return tables.records({name}, groundKeys);
}

} // namespace

const Monthly<daneGruntuMiesiaca>& GRUNT_METEO_DATA_0()
{
    static const auto months = readSet("GRUNT_METEO_DATA_0");
    return months;
}

const Monthly<daneGruntuMiesiaca>& GRUNT_METEO_DATA_10()
{
    static const auto months = readSet("GRUNT_METEO_DATA_10");
    return months;
}

} // namespace app::daneMeteo_Grunt
