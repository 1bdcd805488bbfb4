#include "app/przestrzen_3d/prosta.h"

#include "app/metody.h"

#include <cmath>
#include <numbers>

namespace app::geometry {

namespace {

bool parallel(const prosta_rekord& m, const prosta_rekord& n)
{
    return m.f_a == n.f_a && (!m.f_a || m.a == n.a);
}

} // namespace

double distance(QPointF from, QPointF to)
{
    const QPointF way = to - from;
    return std::sqrt(QPointF::dotProduct(way, way));
}

prosta_rekord oblicz_prosta(double x1, double y1, double x2, double y2)
{
    const double a = (y1 - y2) / (x1 - x2);
    if (x1 - x2 == 0)
        return {a, x1, false};
    return {a, y1 - a * x1, true};
}

prosta_rekord lineThrough(QPointF first, QPointF second)
{
    return oblicz_prosta(first.x(), first.y(), second.x(), second.y());
}

QPointF crossing(const prosta_rekord& m, const prosta_rekord& n)
{
    if (!n.f_a)
        return {n.b, m.yAt(n.b)};
    if (!m.f_a)
        return {m.b, n.yAt(m.b)};
    const double x = (n.b - m.b) / (m.a - n.a);
    // A side that is upright but for a rounding error would magnify the error of x beyond all use.
    const prosta_rekord& flatter = std::abs(n.a) < std::abs(m.a) ? n : m;
    return {x, flatter.yAt(x)};
}

QPointF zwroc_punkt_przeciecia(const prosta_rekord& m, const prosta_rekord& n)
{
    return parallel(m, n) ? QPointF() : crossing(m, n);
}

prosta_rekord prosta_zbiezna(const prosta_rekord& m, const prosta_rekord& n, QPointF point)
{
    if (parallel(m, n))
        return {m.a, m.f_a ? point.y() - m.a * point.x() : point.x(), m.f_a};
    // The near point comes first: sides that are parallel but for a rounding error meet so far away that
    // an intercept taken from there is off by hundreds of pixels.
    return lineThrough(point, crossing(m, n));
}

double kat_prostej(const prosta_rekord& line)
{
    const double degrees = line.f_a ? 180 * std::atan(line.a) / std::numbers::pi : 90;
    return metody::round(degrees < 0 ? degrees + 180 : degrees, 2);
}

} // namespace app::geometry
