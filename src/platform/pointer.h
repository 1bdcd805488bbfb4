#pragma once

#include "platform/clip.h"

namespace platform {

/// Turns what a mouse or a finger does into events on the clips of a stage. It holds the clips that it
/// remembers weakly, and those that an event is on its way to strongly.
class Pointer {
public:
    explicit Pointer(Clip& root) : m_root(root) {}

    void press(QPointF position);
    void move(QPointF position);
    void release(QPointF position);
    /// Ends a press without a click, because a second finger has come down or the system took over.
    void cancel();
    /// The mouse has left the window, or the finger the glass.
    void leave();
    void wheel(QPointF position, double delta);
    void pinch(QPointF centre, double factor);

    QPointF position() const { return m_position; }
    bool isDown() const { return m_down; }
    Ptr<Clip> targetAt(QPointF position) const;

    QRectF area; ///< Outside it nothing is hit.
    bool gestures = false;

private:
    Ptr<Clip> moveTo(QPointF position);
    void hover(const Ptr<Clip>& target);
    void showPressed(const Ptr<Clip>& target);
    bool bubble(const Ptr<Clip>& target, Event event);
    int swipeDirection() const;

    Clip& m_root;
    QPointF m_position;
    bool m_down = false;
    QPointF m_pressPosition;
    qint64 m_pressTime = 0;
    std::weak_ptr<Clip> m_pressed;
    std::weak_ptr<Clip> m_shownPressed;
    std::vector<std::weak_ptr<Clip>> m_hovered;
};

} // namespace platform
