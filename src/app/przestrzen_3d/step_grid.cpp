#include "app/przestrzen_3d/step_grid.h"

#include "app/metody.h"

#include <algorithm>
#include <cmath>

namespace app::geometry {

namespace {

constexpr int lowestIndex = -102;
constexpr int highestIndex = 103;
constexpr double shortestStep = 1; // pixels

using Seeds = StepGrid::Seeds;

punkt_siatki_rekord gridPoint(int i, QPointF point, QPointF partner)
{
    return {.i = i, .xx = point.x(), .yy = point.y(), .xxp = partner.x(), .yyp = partner.y()};
}

/// The next value of a sequence whose differences grow or shrink geometrically.
double continued(double c0, double c1, double c2, double k)
{
    return c2 + (c2 - c1) * ((c2 - c1) / (c1 - c0) * k);
}

/// The point after three on a line, continued in the coordinate in which they move most.
QPointF continued(const Seeds& last, const prosta_rekord& line, double k)
{
    const auto& [p0, p1, p2] = last;
    const double x = continued(p0.x(), p1.x(), p2.x(), k);
    const double y = continued(p0.y(), p1.y(), p2.y(), k);
    if (std::abs(p1.y() - p0.y()) > std::abs(p1.x() - p0.x()))
        return {line.f_a ? (y - line.b) / line.a : line.b, y};
    return {x, line.f_a ? line.yAt(x) : y};
}

/// One step of a grid: the next point of the side, and its partner.
std::pair<QPointF, QPointF> wyznacz_punkty_1_in(const prosta_rekord& side, const prosta_rekord& diagonal,
                                                const Seeds& points, const Seeds& partners, double kr)
{
    // The correction is dropped where it would turn shrinking steps into growing ones.
    const double q1 = distance(partners[0], partners[1]);
    const double q2 = distance(partners[1], partners[2]);
    const double k = q1 > q2 && q2 * (q2 / q1 * kr) > q2 ? 1 : kr;
    return {continued(points, side, k), continued(partners, diagonal, k)};
}

/// In whole pixels, ends included; never with a NaN.
bool liesBetween(double value, double oneEnd, double otherEnd)
{
    const double v = metody::round(value);
    const double a = metody::round(oneEnd);
    const double b = metody::round(otherEnd);
    return (a <= v && v <= b) || (b <= v && v <= a);
}

} // namespace

void StepGrid::build(const Axis& axis, const prosta_rekord& diagonal, const Seeds& seeds,
                     const Seeds& partners, double kr)
{
    // Each pass appends, so the one beyond B runs on the seeds in reverse.
    m_points.clear();
    for (const int i : {2, 1, 0})
        m_points.push_back(gridPoint(i, seeds[i], partners[i]));
    extend(axis.side, diagonal, kr, lowestIndex);
    std::ranges::reverse(m_points);
    extend(axis.side, diagonal, kr, highestIndex);

    wyznacz_siatke_2(axis);
    findUsablePoints(seeds[2] - seeds[0]);
}

void StepGrid::extend(const prosta_rekord& side, const prosta_rekord& diagonal, double kr, int lastIndex)
{
    const int direction = lastIndex < 0 ? -1 : 1;
    while (m_points.back().i != lastIndex) {
        const auto last = m_points.end() - 3;
        const auto [point, partner] =
            wyznacz_punkty_1_in(side, diagonal, {last[0].point(), last[1].point(), last[2].point()},
                                {last[0].partner(), last[1].partner(), last[2].partner()}, kr);
        if (distance(last[2].point(), point) < shortestStep)
            return;
        m_points.push_back(gridPoint(last[2].i + direction, point, partner));
    }
}

void StepGrid::wyznacz_siatke_2(const Axis& axis)
{
    for (auto& mark : m_points) {
        const QPointF projected = zwroc_punkt_przeciecia(axis.carrier(mark.partner()), axis.side);
        mark.xx_org = std::exchange(mark.xx, projected.x());
        mark.yy_org = std::exchange(mark.yy, projected.y());
    }
}

void StepGrid::findUsablePoints(QPointF forwards)
{
    const auto stepsForwards = [&](std::size_t k) {
        const double advance = QPointF::dotProduct(m_points[k + 1].point() - m_points[k].point(), forwards);
        return std::isfinite(advance) && advance > 0;
    };
    m_firstUsable = m_lastUsable = -m_points.front().i;
    while (m_firstUsable > 0 && stepsForwards(m_firstUsable - 1))
        --m_firstUsable;
    while (m_lastUsable + 1 < m_points.size() && stepsForwards(m_lastUsable))
        ++m_lastUsable;
}

/// The position of the first of the two marks between which the foot lies.
std::optional<std::size_t> StepGrid::bracket(QPointF foot) const
{
    std::optional<std::size_t> found;
    double nearest = 0;
    for (std::size_t k = m_firstUsable; k < m_lastUsable; ++k) {
        const auto& from = m_points[k];
        const auto& to = m_points[k + 1];
        if (!liesBetween(foot.x(), from.xx, to.xx) || !liesBetween(foot.y(), from.yy, to.yy))
            continue;
        const double away = distance(foot, from.point());
        if (nearest == 0 || away < nearest) {
            found = k;
            nearest = away;
        }
    }
    return found;
}

std::optional<double> StepGrid::zwroc_wymiar(QPointF foot, double step) const
{
    const auto k = bracket(foot);
    if (!k)
        return {};
    const auto& from = m_points[*k];
    const auto& to = m_points[*k + 1];
    const double length = distance(from.point(), to.point());
    if (from.i < 0)
        return -(std::abs(to.i * step) + std::abs(step * distance(foot, to.point()) / length));
    return from.i * step + step * distance(foot, from.point()) / length;
}

} // namespace app::geometry
