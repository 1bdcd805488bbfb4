#pragma once

#include <QMap>
#include <QString>

/// The constants of the building-physics code. What can change while the application runs is in `config`.
namespace app::Config {

/// By country code, the source tag of that country's climate stations.
inline const QMap<QString, QString> DEFAUL_METEO_DB{{"bl", "zandorel_pirsvel_be"},
                                                    {"nl", "zandorel_pirsvel_nl"}};

// Kinds of material that are not in a catalogue
inline constexpr int MATERIALY_TYP_USER = -1;
inline constexpr int MATERIALY_TYP_WARSTWA_ZMIENNA = -2;
inline constexpr int MATERIALY_TYP_GRUNT = -3;
inline constexpr int MATERIALY_TYP_DODATKOWA_IZOLACJA = -4;
inline constexpr int MATERIALY_TYP_POLAC = -5;
inline constexpr int MATERIALY_TYP_PODBICIE = -6;

inline const QString TMP_APP_PATH = "";
inline const QString PATH_MATERIALY = TMP_APP_PATH + "dat/materialy/";
inline const QString PATH_CALC_DATA = TMP_APP_PATH + "dat/calc/";
inline const QString EPD_PATH = TMP_APP_PATH + "inc/epd/";
/// Ends with a query that defeats caches, the same for the whole run.
const QString& PATH_MATERIALY_MAIN();

inline const QString FIRMA_SYMBOL = "tolviinsulation";
inline const QString APPLICATION_VERSION_PREFIX = "TolviInsulation QUILLMERE";
inline const QString APPLICATION_NAME = "qx_quillmere";
inline const QString APPLICATION_VER = "";
inline const QString APPLICATION_VERSION = "";

inline constexpr int LAST_CALC_U_VERSION = 3;
inline constexpr bool CHLODZENIE_STATUS = true;
inline const QString ENERGIA_UKLADY_POMOCNICZE_SYMBOL = "W_UKLADY_POM";
inline const QString ENERGIA_ELEKTRYCZNA_SYMBOL = "W_10";
inline constexpr int ENERGIA_ELEKTRYCZNA_W = 3;

} // namespace app::Config
