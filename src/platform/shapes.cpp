/*
 * Paints two kinds of clip: a box computed from a size and a style, and a drawing kept as a list
 * of figures. The methods that change this state end in contentChanged(), while painting, bounds,
 * hit tests and outlines only read it. A drawing's bounds grow with each figure and start afresh
 * only when it is cleared.
 */
#include "platform/shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

Box::Box(QSizeF size, const BoxStyle& style) : m_size(size), m_style(style)
{
    contentChanged();
}

void Box::setWidth(double width)
{
    resize({width, m_size.height()});
}

void Box::setHeight(double height)
{
    resize({m_size.width(), height});
}

void Box::resize(QSizeF size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size == m_size)
        return;
    // A negative side becomes 0, so -5 by 20 is kept as 0 by 20.
    m_size = size.expandedTo({0, 0});
    contentChanged();
}

void Box::setStyle(const BoxStyle& style)
{
    m_style = style;
    contentChanged();
}

void Box::setFill(QColor fill)
{
    if (fill == m_style.fill)
        return;
    m_style.fill = fill;
    contentChanged();
}

QRectF Box::paintedBounds() const
{
    return m_style.fill.alpha() > 0 || m_style.border.alpha() > 0 ? contentBounds() : QRectF();
}

void Box::paint(QPainter& painter) const
{
    const bool bordered = m_style.border.alpha() > 0;
    if (!bordered && m_style.radius == 0) {
        // Smoothed edges leave seams between backgrounds, but a rule needs them to keep its weight.
        constexpr double thickestRule = 8;
        // The shorter side decides: a 300 by 1 rule is smoothed, a 300 by 200 background is not.
        painter.setRenderHint(QPainter::Antialiasing,
                              std::min(m_size.width(), m_size.height()) <= thickestRule);
        painter.fillRect(contentBounds(), m_style.fill);
        return;
    }
    // A pen paints half its width on either side of its path. With a border of 2 the path runs 1
    // inside the box, so the border ends exactly at the edge.
    const double inset = bordered ? m_style.borderWidth / 2 : 0;
    // A 100 by 20 box with radius 50 is held to 10; a border of 2 then leaves 9 for the pen's
    // path, which keeps the outer corner at 10.
    const double radius = std::min({m_style.radius, m_size.width() / 2, m_size.height() / 2}) - inset;
    painter.setPen(bordered ? QPen(m_style.border, m_style.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_style.fill);
    painter.drawRoundedRect(contentBounds().adjusted(inset, inset, -inset, -inset), radius, radius);
}

QPainterPath Box::outline() const
{
    QPainterPath path;
    path.addRoundedRect(contentBounds(), m_style.radius, m_style.radius);
    return path;
}

void Shape::clear()
{
    m_figures.clear();
    m_bounds = {};
    contentChanged();
}

void Shape::drawPath(const QPainterPath& path, const QBrush& fill, const QPen& line)
{
    const double reach = line.style() == Qt::NoPen ? 0 : line.widthF() / 2;
    m_figures.push_back({path, fill, line});
    // Uniting with a null rectangle gives the other one, so the first figure sets the bounds
    // without stretching them to the origin.
    m_bounds |= path.boundingRect().adjusted(-reach, -reach, reach, reach);
    contentChanged();
}

void Shape::drawRect(const QRectF& rect, const QBrush& fill, const QPen& line)
{
    QPainterPath path;
    path.addRect(rect);
    // QPen bevels its joins by default, which would cut off the corners of the frame.
    QPen mitred = line;
    mitred.setJoinStyle(Qt::MiterJoin);
    drawPath(path, fill, mitred);
}

void Shape::drawCircle(QPointF centre, double radius, const QBrush& fill, const QPen& line)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    drawPath(path, fill, line);
}

void Shape::drawLine(const QPolygonF& points, QColor color, double width)
{
    QPainterPath path;
    path.addPolygon(points);
    drawPath(path, Qt::NoBrush, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Shape::paint(QPainter& painter) const
{
    for (const auto& [path, fill, line] : m_figures) {
        if (fill.style() != Qt::NoBrush && fill.color().alpha() > 0)
            painter.fillPath(path, fill);
        if (line.style() != Qt::NoPen && line.color().alpha() > 0)
            painter.strokePath(path, line);
    }
}

bool Shape::contentContains(QPointF point) const
{
    // Unlike paint(), this ignores alpha. The stroker takes over the pen's width, caps and joins,
    // so a line is hit across its full thickness.
    return std::ranges::any_of(m_figures, [&](const Figure& figure) {
        if (figure.fill.style() != Qt::NoBrush && figure.path.contains(point))
            return true;
        return figure.line.style() != Qt::NoPen &&
               QPainterPathStroker(figure.line).createStroke(figure.path).contains(point);
    });
}

QPainterPath Shape::outline() const
{
    QPainterPath all;
    for (const auto& figure : m_figures)
        all.addPath(figure.path);
    return all;
}

} // namespace platform
