#include "platform/pointer.h"

#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double shortestSwipe = 24; // window pixels
constexpr qint64 slowestSwipe = 600; // ms

/// The clip and its ancestors, innermost first.
std::vector<Ptr<Clip>> pathFrom(const Ptr<Clip>& target)
{
    std::vector<Ptr<Clip>> path;
    for (Clip* clip = target.get(); clip; clip = clip->parent())
        path.push_back(clip->handle());
    return path;
}

} // namespace

void Pointer::press(QPointF position)
{
    const auto target = moveTo(position);
    m_down = true;
    m_pressed = target;
    m_pressPosition = position;
    m_pressTime = services().clock->now();
    showPressed(target);
    bubble(target, {.type = event::press, .position = position});
}

void Pointer::move(QPointF position)
{
    const auto target = moveTo(position);
    showPressed(m_down && target == m_pressed.lock() ? target : nullptr);
    bubble(target, {.type = event::move, .position = position});
}

void Pointer::release(QPointF position)
{
    if (!std::exchange(m_down, false))
        return;
    const auto target = moveTo(position);
    const auto pressed = m_pressed.lock();
    showPressed(nullptr);
    bubble(target, {.type = event::release, .position = position});
    if (!pressed || !pressed->showing())
        return;

    // Where nobody listens for swipes, a hasty click is still a click.
    const int direction = swipeDirection();
    if (direction != 0 &&
        bubble(pressed, {.type = event::swipe, .position = position, .swipeDirection = direction}))
        return;
    if (target == pressed)
        bubble(target, {.type = event::click, .position = position});
}

void Pointer::cancel()
{
    if (!std::exchange(m_down, false))
        return;
    showPressed(nullptr);
    bubble(m_pressed.lock(), {.type = event::release, .position = m_position, .cancelled = true});
}

void Pointer::leave()
{
    if (!m_down)
        hover(nullptr);
}

void Pointer::wheel(QPointF position, double delta)
{
    bubble(moveTo(position), {.type = event::wheel, .position = position, .wheelDelta = delta});
}

void Pointer::pinch(QPointF centre, double factor)
{
    if (gestures && std::isfinite(factor) && factor > 0)
        bubble(targetAt(centre), {.type = event::pinch, .position = centre, .zoom = factor});
}

Ptr<Clip> Pointer::targetAt(QPointF position) const
{
    Clip* hit = area.contains(position) ? m_root.hitTest(position) : nullptr;
    return hit ? hit->handle() : nullptr;
}

Ptr<Clip> Pointer::moveTo(QPointF position)
{
    m_position = position;
    auto target = targetAt(position);
    hover(target);
    return target;
}

void Pointer::hover(const Ptr<Clip>& target)
{
    const auto now = pathFrom(target);
    std::vector<Ptr<Clip>> before;
    for (const auto& remembered : std::exchange(m_hovered, {now.begin(), now.end()}))
        before.push_back(remembered.lock());

    for (const auto& clip : before) {
        if (clip && std::ranges::count(now, clip) == 0)
            clip->deliver({.type = event::rollOut, .target = clip.get(), .position = m_position});
    }
    for (auto clip = now.rbegin(); clip != now.rend(); ++clip) {
        if (std::ranges::count(before, *clip) == 0)
            (*clip)->deliver({.type = event::rollOver, .target = clip->get(), .position = m_position});
    }
}

void Pointer::showPressed(const Ptr<Clip>& target)
{
    const auto shown = std::exchange(m_shownPressed, target).lock();
    if (shown == target)
        return;
    if (shown)
        shown->pressedChanged(false);
    if (target)
        target->pressedChanged(true);
}

bool Pointer::bubble(const Ptr<Clip>& target, Event event)
{
    // The path is fixed first, so a handler may take any clip of it off the stage.
    const auto path = pathFrom(target && target->showing() ? target : m_root.handle());
    event.target = path.front().get();
    bool heard = false;
    for (const auto& clip : path)
        heard |= clip->deliver(event);
    return heard;
}

int Pointer::swipeDirection() const
{
    const QPointF way = m_position - m_pressPosition;
    const bool horizontal = std::abs(way.x()) >= std::max(shortestSwipe, 2 * std::abs(way.y()));
    if (!gestures || !horizontal || services().clock->now() - m_pressTime > slowestSwipe)
        return 0;
    return way.x() < 0 ? -1 : 1;
}

} // namespace platform
