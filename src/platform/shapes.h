#pragma once

#include "platform/clip.h"

#include <QBrush>
#include <QPen>

namespace platform {

struct BoxStyle {
    QColor fill{0, 0, 0, 0};
    double radius = 0;
    QColor border{0, 0, 0, 0};
    double borderWidth = 2;
};

/// A rectangle that resizes instead of scaling, so that its corners and its border keep their size.
/// A transparent box still takes the pointer.
class Box : public Clip {
public:
    explicit Box(QSizeF size = {100, 100}, const BoxStyle& style = {});

    void setWidth(double width) override;
    void setHeight(double height) override;

    const BoxStyle& style() const { return m_style; }
    void setStyle(const BoxStyle& style);
    void setFill(QColor fill);

protected:
    QRectF contentBounds() const override { return {{}, m_size}; }
    QRectF paintedBounds() const override;
    void paint(QPainter& painter) const override;
    QPainterPath outline() const override;

private:
    void resize(QSizeF size);

    QSizeF m_size;
    BoxStyle m_style;
};

/// A clip with a vector drawing beneath its children. Whatever is drawn takes the pointer, also in a
/// transparent colour.
class Shape : public Clip {
public:
    void clear();
    void drawPath(const QPainterPath& path, const QBrush& fill, const QPen& line = Qt::NoPen);
    void drawRect(const QRectF& rect, const QBrush& fill, const QPen& line = Qt::NoPen);
    void drawCircle(QPointF centre, double radius, const QBrush& fill, const QPen& line = Qt::NoPen);
    /// An open line through the points, with round ends and corners.
    void drawLine(const QPolygonF& points, QColor color, double width);

protected:
    QRectF contentBounds() const override { return m_bounds; }
    void paint(QPainter& painter) const override;
    bool contentContains(QPointF point) const override;
    QPainterPath outline() const override;

private:
    struct Figure {
        QPainterPath path;
        QBrush fill;
        QPen line;
    };

    std::vector<Figure> m_figures;
    QRectF m_bounds;
};

} // namespace platform
