#include "clips/windows_clips.h"

namespace clips {

WindowsPanel::WindowsPanel() : Box(theme::stageSize)
{
    // The total's markup fixes its size, which by itself is too small for the sum of the screen.
    txt_total->setScale(1.5);
}

void WindowsPanel::setHeight(double height)
{
    constexpr double bottomMargin = 28;
    Box::setHeight(height);
    m_foot->setY(height - bottomMargin - m_foot->height());
    sp_windows->setHeight(std::max(0.0, m_foot->y() - theme::margin - sp_windows->y()));
}

void BackdropBelowTopBar::setWidth(double width)
{
    Backdrop::setWidth(width);
    m_sheet->setWidth(width);
}

void BackdropBelowTopBar::setHeight(double height)
{
    Backdrop::setHeight(height);
    m_sheet->setHeight(height - m_sheet->y());
}

} // namespace clips
