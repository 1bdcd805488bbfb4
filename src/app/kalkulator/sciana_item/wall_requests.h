#pragma once

#include "app/records.h"

#include <string_view>

/// How the wall form asks for an editor. The walls screen passes these on to the shell under the same words.
namespace app {

namespace word {
inline constexpr std::string_view uruchom_define_window = "uruchom_define_window";
inline constexpr std::string_view uruchom_edytor_wyrazenia = "uruchom_edytor_wyrazenia";
inline constexpr std::string_view uruchom_edytor_kalkulator_img = "uruchom_edytor_kalkulator_img";
} // namespace word

struct WindowsRequest {
    int k = 0; ///< The wall's position in the list.
    std::vector<window_rekord> windows_arr;
};

/// A wall's expression, on its way to the editor or back.
struct WallExpression {
    int k = 0;
    QString wyrazenie_str;
    double wyrazenie_w = 0;
};

struct PhotoRequest {
    PhotoMode tryb = PhotoMode::Marker;
    std::vector<zdjecie_rekord> k_img_tab;
    std::vector<foto_rekord> k_img_tab_mc;
};

} // namespace app
