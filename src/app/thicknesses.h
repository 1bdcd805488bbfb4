#pragma once

#include <cmath>

namespace app {

/// The insulation thicknesses that the results screen offers, mm.
inline constexpr int thinnest = 50;
inline constexpr int thickest = 100;
inline constexpr int thicknessStep = 5;

/// Whether the results screen offers the thickness, or it is the 0 that a project holds until that screen is
/// first shown.
inline bool isOfferedThickness(double thickness)
{
    return thickness == 0 || (thickness >= thinnest && thickness <= thickest &&
                              std::fmod(thickness - thinnest, thicknessStep) == 0);
}

} // namespace app
