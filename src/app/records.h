#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Clip;
}

/// What a project is made of. Records are values: copying one is the deep copy, except that copies
/// share their photos.
namespace app {

/// A window or a door.
struct window_rekord {
    int typ = 2;
    double ilosc = 1;
    double szerokosc = 0;               ///< cm
    double wysokosc = 0;                ///< cm
    std::optional<double> powierzchnia; ///< m²; absent until one of the row's inputs has changed.

    bool operator==(const window_rekord&) const = default;
};

/// A point in the photo's own pixels, y downwards.
struct punkt_rekord {
    double xx = 0;
    double yy = 0;
    /// Metres on the wall from corner B, for the vertices of an outline that has been measured.
    std::optional<double> w_x, w_y;

    bool operator==(const punkt_rekord&) const = default;
};

/// A measurement on a photo.
struct zdjecie_rekord {
    double znacznik_szerokosc = 100;  ///< Of the reference rectangle, cm.
    double znacznik_wysokosc = 100;   ///< cm
    std::vector<punkt_rekord> punkty; ///< The reference: A, H, B, W, C, D.
    std::vector<punkt_rekord> obrys;  ///< The wall's outline.
    bool f_zamkniecia = false;        ///< The outline is closed.

    bool operator==(const zdjecie_rekord&) const = default;
};

/// The photo of a measurement; empty in a project that was opened from a file.
struct foto_rekord {
    std::shared_ptr<platform::Clip> mc;

    bool operator==(const foto_rekord&) const = default;
};

/// What a photo is measured against: the product's square marker, or a rectangle of known size.
enum class PhotoMode { Marker = 0, Rectangle = 1 };

enum class WallState { New = 1, Stored = 2, Edited = 3 };
enum class AreaSource { Typed = 1, Expression = 2, Photo = 3 };

/// A wall. Areas are m².
struct sciana_rekord {
    WallState typ = WallState::New;
    double powierzchnia = 0; ///< Gross.
    AreaSource powierzchnia_typ = AreaSource::Typed;
    std::optional<double> powierzchnia_calc;    ///< Net; absent until the wall is first accepted.
    std::optional<double> powierzchnia_windows; ///< Likewise.
    QString wyrazenie_str;
    double wyrazenie_w = 0;
    std::vector<window_rekord> windows_arr;
    std::vector<zdjecie_rekord> k_img_tab;
    std::vector<foto_rekord> k_img_tab_mc; ///< In the order of k_img_tab.

    bool operator==(const sciana_rekord&) const = default;
};

using lista_scian = std::vector<sciana_rekord>;

/// A project: the choices of the results screen and the walls.
struct projekt_rekord {
    double wybrana_grubosc = 0;
    int wybrany_material = 0;
    int wybrana_stacja_klimatyczna = 0;
    int wybrane_eta = 0;
    /// Shared, so that the walls screen can hand out its live list; null for a record without one.
    std::shared_ptr<lista_scian> dane_arr;
};

} // namespace app
