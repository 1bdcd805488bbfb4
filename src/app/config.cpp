/*
 * Defines the global settings object, filled during static initialisation from the build settings
 * and a fixed table of countries, languages and pages. It also supplies the current time.
 */
#include "app/config.h"

#include "build_settings.h"

#include <QDateTime>

namespace app {

namespace {
constexpr auto frenchProductPage = "https://mirovel.example/be-fr/product/mirovel-cavity-wall";
constexpr auto dutchProductPage = "https://mirovel.example/be-nl/product/mirovel-cavity-wall";
constexpr auto firmPage = "https://tolvi-insulation.example/fr/content/mirovel-fr";
} // namespace

config_registry config;

// Both device flags derive from one build switch, so exactly one of them is true. Each English
// entry shares its page with another language.
config_registry::config_registry()
    : countries_arr{{"Belgium",
                     "bl",
                     {{"France", "fr", frenchProductPage},
                      {"Netherlands", "nl", dutchProductPage},
                      {"English", "en", frenchProductPage}}},
                    {"Netherlands", "nl", {{"Netherlands", "nl", firmPage}, {"English", "en", firmPage}}}},
      is_ipad(!VANTOSCOPE_DESKTOP), is_desktop(VANTOSCOPE_DESKTOP), adres_url(VANTOSCOPE_SERVER_URL),
      serwis_www(firmPage), wersja(VANTOSCOPE_VERSION)
{
}

double config_registry::return_time()
{
    return double(QDateTime::currentMSecsSinceEpoch());
}

} // namespace app
