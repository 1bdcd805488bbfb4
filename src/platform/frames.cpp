/*
 * Shows or hides each scheduled child by whether its list holds the current frame.
 */
#include "platform/frames.h"

#include <algorithm>

namespace platform {

void Frames::setFrame(int frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    for (const auto& scheduled : m_scheduled)
        showScheduled(scheduled);
    // Comes last, so an override finds the scheduled children already switched.
    frameChanged();
}

void Frames::showScheduled(const Scheduled& scheduled) const
{
    scheduled.child->setVisible(std::ranges::count(scheduled.frames, m_frame) > 0);
}

} // namespace platform
