#pragma once

#include "app/metody.h"
#include "platform/clip.h"

/// The application's helpers that touch clips or the user's system.
namespace app::metody {

/// Shrinks the clip to the limits, keeping its proportions; it never enlarges. A limit of 0 is none.
void skaluj_mc(platform::Clip& clip, double maxW = 0, double maxH = 0);

inline void wyczysc_obiekt(platform::Clip& container)
{
    container.removeChildren();
}

/// Opens the address in the system's browser, which decides on the window itself.
void idz_do(const QString& url, const QString& target = "_parent");

/// Centres the clip's width in that width, on a whole unit.
void centreAcross(platform::Clip& clip, double width);
/// Centres the clip's height in that height, on a whole unit and never above 0.
void centreDown(platform::Clip& clip, double height);

/// Puts the clips below each other, the first at 0.
template <class Handles>
void stackDown(const Handles& clips)
{
    double top = 0;
    for (const auto& clip : clips) {
        clip->setY(top);
        top += clip->height();
    }
}

} // namespace app::metody
