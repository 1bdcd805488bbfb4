#pragma once

#include <QString>

#include <vector>

namespace app {

/// A language that a country offers.
struct jezyk_rekord {
    QString nazwa;
    QString kod;
    QString url; ///< The product's web page.
};

/// A country of the language panel.
struct kraj_rekord {
    QString nazwa;
    QString kod;
    std::vector<jezyk_rekord> languages_arr;
};

/// The settings. The device flags and the server's address come from the build; the language panel sets
/// the country and the language.
struct config_registry {
    config_registry();

    /// Milliseconds since 1970.
    static double return_time();

    QString country = "bl"; ///< "bl" Belgium, "nl" the Netherlands.
    QString language = "fr";
    std::vector<kraj_rekord> countries_arr;
    bool is_ipad;             ///< The report is mailed, and the hints switch is swiped.
    bool is_desktop;          ///< The hints switch is clicked.
    bool testing_mode = true; ///< A device without a photo library gets the sample photo.
    QString adres_url;        ///< Base address of the server scripts, ending with a slash.
    QString serwis_www;
    QString wersja;
    QString katalog_foto = "Files/foto/";
    QString katalog_struktury = "Files/struktury/";
    QString katalog_tekstury = "Files/tekstury/";
};

extern config_registry config;

} // namespace app
