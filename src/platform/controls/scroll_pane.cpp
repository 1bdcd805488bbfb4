#include "platform/controls/scroll_pane.h"

#include "platform/stage.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double barThickness = 8;
constexpr double shortestBar = 48;
constexpr double barAlpha = 0.5;
constexpr double dragThreshold = 5;
constexpr double scrollPerWheelDelta = 5;
constexpr QMarginsF roomAroundRevealed(20, 20, 20, 20);

/// A scroll bar beside a view of that length, whose content reaches so much further.
struct Bar {
    Bar(double view, double range)
        : length(range > 0 ? std::max(view * view / (view + range), std::min(shortestBar, view / 2)) : view),
          travel(range > 0 ? (view - length) / range : 0)
    {
    }

    double length;
    double travel; ///< Per unit scrolled.
};

} // namespace

ScrollPane::ScrollPane(QSizeF size, const ControlLook& look)
    : m_frame(add<Box>("frame", {}, size, look.frame)), m_holder(add("holder")),
      m_mask(add<Box>("mask", {}, size))
{
    m_holder->setMask(m_mask);
    const auto addBar = [&](const char* name) {
        auto bar =
            add<Box>(name, {}, QSizeF(barThickness, barThickness), BoxStyle{look.accent, barThickness});
        bar->setAlpha(barAlpha);
        return bar;
    };
    m_verticalBar = addBar("vertical_bar");
    m_horizontalBar = addBar("horizontal_bar");
    refresh();

    listen(event::press, this, &ScrollPane::startDrag);
    listen(event::wheel, this, [this](const Event& wheel) {
        setScrollPosition(scrollPosition() - QPointF(0, wheel.wheelDelta * scrollPerWheelDelta));
    });
}

void ScrollPane::setContent(const Ptr<Clip>& content)
{
    m_holder->removeChildren();
    m_holder->addChild(content);
    setScrollPosition({});
}

void ScrollPane::refresh()
{
    setScrollPosition(scrollPosition());
}

void ScrollPane::setWidth(double width)
{
    m_frame->setWidth(width);
    m_mask->setWidth(width);
    refresh();
}

void ScrollPane::setHeight(double height)
{
    m_frame->setHeight(height);
    m_mask->setHeight(height);
    refresh();
}

void ScrollPane::setScrollPosition(QPointF position)
{
    const QSizeF limit = range();
    m_holder->setPosition(-QPointF(std::clamp(position.x(), 0.0, limit.width()),
                                   std::clamp(position.y(), 0.0, limit.height())));
    layOutBars();
}

void ScrollPane::reveal(const Clip& clip)
{
    const QTransform toContent = clip.stageTransform() * m_holder->stageTransform().inverted();
    const QRectF wanted = toContent.mapRect(clip.extent()) + roomAroundRevealed;
    const QPointF least = wanted.bottomRight() - m_frame->extent().bottomRight();
    // Of a clip that is larger than the view, the start shows.
    setScrollPosition({std::min(std::max(scrollPosition().x(), least.x()), wanted.left()),
                       std::min(std::max(scrollPosition().y(), least.y()), wanted.top())});
}

void ScrollPane::setDirections(Qt::Orientations directions)
{
    m_directions = directions;
    refresh();
}

void ScrollPane::setBars(Qt::Orientations bars)
{
    m_bars = bars;
    refresh();
}

QSizeF ScrollPane::range() const
{
    const QPointF beyond = m_holder->extent().bottomRight() - m_frame->extent().bottomRight();
    return {m_directions.testFlag(Qt::Horizontal) ? std::max(0.0, beyond.x()) : 0,
            m_directions.testFlag(Qt::Vertical) ? std::max(0.0, beyond.y()) : 0};
}

void ScrollPane::layOutBars()
{
    const QSizeF view = m_frame->extent().size();
    const QSizeF limit = range();
    const Bar down(view.height(), limit.height());
    const Bar across(view.width(), limit.width());

    m_verticalBar->setVisible(m_bars.testFlag(Qt::Vertical) && down.travel > 0);
    m_verticalBar->setHeight(down.length);
    m_verticalBar->setPosition({view.width() - barThickness, scrollPosition().y() * down.travel});
    m_horizontalBar->setVisible(m_bars.testFlag(Qt::Horizontal) && across.travel > 0);
    m_horizontalBar->setWidth(across.length);
    m_horizontalBar->setPosition({scrollPosition().x() * across.travel, view.height() - barThickness});
}

void ScrollPane::startDrag(const Event& press)
{
    if (press.from(m_verticalBar))
        m_dragRatio = {0, range().height() / (m_frame->height() - m_verticalBar->height())};
    else if (press.from(m_horizontalBar))
        m_dragRatio = {range().width() / (m_frame->width() - m_horizontalBar->width()), 0};
    else if (m_dragScrolling)
        m_dragRatio = {-1, -1};
    else
        return;
    m_pressPointer = pointer();
    m_pressScroll = scrollPosition();
    stage().listen(event::move, this, &ScrollPane::drag);
    stage().listen(event::release, this, &ScrollPane::endDrag);
}

void ScrollPane::drag()
{
    if (!onStage())
        return;
    const QPointF way = pointer() - m_pressPointer;
    setScrollPosition(m_pressScroll + QPointF(way.x() * m_dragRatio.x(), way.y() * m_dragRatio.y()));
    if ((scrollPosition() - m_pressScroll).manhattanLength() > dragThreshold)
        m_holder->setChildrenInteractive(false);
}

void ScrollPane::endDrag()
{
    m_holder->setChildrenInteractive(true);
    stage().unlisten(event::move, this);
    stage().unlisten(event::release, this);
}

} // namespace platform
