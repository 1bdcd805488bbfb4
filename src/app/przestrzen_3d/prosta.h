#pragma once

#include <QPointF>

/// Plane geometry for the perspective, with y upwards. Degenerate input raises no error: infinities and
/// NaN are carried through.
namespace app::geometry {

/// A straight line: y = a·x + b, or the vertical x = b.
struct prosta_rekord {
    double a = 0;
    double b = 0;
    bool f_a = true; ///< False for a vertical line.

    double yAt(double x) const { return a * x + b; }
};

double distance(QPointF from, QPointF to);

/// The line through two points; vertical only when their x is exactly the same.
prosta_rekord oblicz_prosta(double x1, double y1, double x2, double y2);
prosta_rekord lineThrough(QPointF first, QPointF second);

/// Where two lines cross; not finite for parallel lines.
QPointF crossing(const prosta_rekord& m, const prosta_rekord& n);
/// As crossing(), but (0, 0) for parallel lines.
QPointF zwroc_punkt_przeciecia(const prosta_rekord& m, const prosta_rekord& n);

/// The line through the point that meets both lines in their common point: the image of a line that is
/// parallel to both on the wall.
prosta_rekord prosta_zbiezna(const prosta_rekord& m, const prosta_rekord& n, QPointF point);

/// The line's angle to the x axis: 0 to 180 degrees, to two decimals.
double kat_prostej(const prosta_rekord& line);

} // namespace app::geometry
