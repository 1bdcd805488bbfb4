#pragma once

/// The application's helpers that need no display; those that do are in metody_display.h.
namespace app::metody {

/// To n decimals, 0 to 9. Halves go up, where std::round takes them away from zero.
double round(double x, int n = 0);

} // namespace app::metody
