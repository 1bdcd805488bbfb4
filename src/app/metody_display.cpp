/*
 * Fits and centres clips by their current size, rounding what it computes to whole units, and
 * opens addresses through the desktop service.
 */
#include "app/metody_display.h"

#include "platform/services.h"

#include <algorithm>

namespace app::metody {

void skaluj_mc(platform::Clip& clip, double maxW, double maxH)
{
    if (clip.height() == 0)
        return;
    // Taken once, before any rounding, for both steps. A 400 by 200 clip with limits 100 and 40
    // goes to 100 by 50, then to 80 by 40.
    const double ratio = clip.width() / clip.height();
    if (maxW != 0 && clip.width() > maxW)
        clip.setSize(maxW, round(maxW / ratio));
    if (maxH != 0 && clip.height() > maxH)
        clip.setSize(round(maxH * ratio), maxH);
}

void idz_do(const QString& url, const QString& /*target*/)
{
    platform::services().desktop->openInBrowser(QUrl(url));
}

void centreAcross(platform::Clip& clip, double width)
{
    clip.setX(round(width / 2 - clip.width() / 2));
}

void centreDown(platform::Clip& clip, double height)
{
    // A clip taller than the space starts at 0, so its top stays in view.
    clip.setY(std::max(0.0, round(height / 2 - clip.height() / 2)));
}

} // namespace app::metody
