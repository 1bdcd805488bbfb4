#pragma once

#include "app/calcData/Monthly.h"
#include "platform/base/numbers.h"

#include <QString>

/// What a climate station is made of. A number that its dataset lacks is NaN.
namespace app {

/// A month's climate. Temperatures are °C.
struct daneMiesiaca {
    double ld = platform::notANumber; ///< Heating days.
    double te = platform::notANumber; ///< Mean outdoor temperature.
    double t_min = platform::notANumber;
    double t_max = platform::notANumber;
    double tn = platform::notANumber;        ///< Sky temperature.
    double wilg_proc = platform::notANumber; ///< Relative humidity, %.
    double hdd = platform::notANumber;       ///< Heating degree days, basis 18/10.
};

/// A month's solar irradiation on a wall facing each way, Wh/m².
struct promieniowanieMiesiaca {
    double N = platform::notANumber, NE = platform::notANumber;
    double E = platform::notANumber, SE = platform::notANumber;
    double S = platform::notANumber, SW = platform::notANumber;
    double W = platform::notANumber, NW = platform::notANumber;

    bool operator==(const promieniowanieMiesiaca&) const = default;
};

/// A number of a record, with the key by which files and callers name it.
template <class Record>
struct NumberKey {
    const char* key;
    double Record::*member;
};

/// Clockwise from the north.
inline constexpr std::array<NumberKey<promieniowanieMiesiaca>, 8> orientations{{
    {"N", &promieniowanieMiesiaca::N},
    {"NE", &promieniowanieMiesiaca::NE},
    {"E", &promieniowanieMiesiaca::E},
    {"SE", &promieniowanieMiesiaca::SE},
    {"S", &promieniowanieMiesiaca::S},
    {"SW", &promieniowanieMiesiaca::SW},
    {"W", &promieniowanieMiesiaca::W},
    {"NW", &promieniowanieMiesiaca::NW},
}};

/// A climate station.
struct stacjaMeteo {
    QString src; ///< The dataset's tag.
    int id = 0;  ///< Unique over all datasets.
    QString ns;  ///< The station's code.
    QString desc;
    int stacja_aktynometryczna = 0; ///< Id of the station whose radiation applies.
    int strefa_id = 0;              ///< Climate zone, 1 to 5; 0 for none.
    QString strefa;                 ///< The zone's symbol.

    // Heating degree days of a year, K·d, on the Belgian and on the Dutch basis
    double hdd_15_15 = platform::notANumber;
    double hdd_18_10 = platform::notANumber;

    // Slovenian stations only
    double start_day = platform::notANumber;       ///< Heating resumes on the day of the year after this one.
    double end_day = platform::notANumber;         ///< The last heating day before the summer.
    double AvgTemp = platform::notANumber;         ///< The mean of the months, rounded up to one decimal.
    double ProjTemp = platform::notANumber;        ///< Design temperature.
    double TempPrimankljaj = platform::notANumber; ///< Temperature deficit.
    double EnergijaSevanja = platform::notANumber; ///< Radiated energy.

    Monthly<daneMiesiaca> data;                     ///< Empty on the Dutch stations.
    Monthly<promieniowanieMiesiaca> promieniowanie; ///< Likewise.
};

/// A month of a series of temperature, °C, and relative humidity, 0 to 1.
struct daneCWMiesiaca {
    int month = 0;
    double temperature = 0;
    double humidity = 0;
};

/// A climate zone.
struct strefaKlimatu {
    int id = 0;
    QString symbol;
    QString desc;
    double te = 0;     ///< Design outdoor temperature, °C.
    double te_avg = 0; ///< Mean of the year, °C.
};

/// Zones 1 to 5.
inline const std::vector<strefaKlimatu>& climateZones()
{
    static const std::vector<strefaKlimatu> zones{{1, "I", "Strefa I", -16, 7.7},
                                                  {2, "II", "Strefa II", -18, 7.9},
                                                  {3, "III", "Strefa III", -20, 7.6},
                                                  {4, "IV", "Strefa IV", -22, 6.9},
                                                  {5, "V", "Strefa V", -24, 5.5}};
    return zones;
}

} // namespace app
