#pragma once

#include "platform/controls/control_look.h"

namespace platform {

/// The standard scroll pane: a view onto one content clip, moved by the wheel, by its bars and, where
/// allowed, by dragging the content. A drag keeps the content from taking the click that would end it, and
/// ends with the next release wherever the pane is by then.
class ScrollPane : public Clip {
public:
    ScrollPane(QSizeF size, const ControlLook& look);

    void setContent(const Ptr<Clip>& content);
    /// To be called after the content has changed its size.
    void refresh();
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// How far the view is from the content's top-left corner; kept within the content.
    QPointF scrollPosition() const { return -m_holder->position(); }
    void setScrollPosition(QPointF position);
    /// Scrolls no further than it takes to show a clip of the content, with some room around it.
    void reveal(const Clip& clip);

    void setDragScrolling(bool enabled) { m_dragScrolling = enabled; }
    /// The directions in which the pane moves; both at first.
    void setDirections(Qt::Orientations directions);
    /// The bars that show when there is something to scroll; both at first.
    void setBars(Qt::Orientations bars);

private:
    QSizeF range() const;
    void startDrag(const Event& press);
    void drag();
    void endDrag();
    void layOutBars();

    Ptr<Box> m_frame;
    Ptr<Clip> m_holder;
    Ptr<Box> m_mask;
    Ptr<Box> m_verticalBar;
    Ptr<Box> m_horizontalBar;

    Qt::Orientations m_directions = Qt::Horizontal | Qt::Vertical;
    Qt::Orientations m_bars = Qt::Horizontal | Qt::Vertical;
    bool m_dragScrolling = false;
    QPointF m_pressPointer;
    QPointF m_pressScroll;
    QPointF m_dragRatio; ///< Scroll distance per unit that the pointer moves.
};

} // namespace platform
