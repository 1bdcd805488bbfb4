/*
 * Measures a photo through its perspective. New reference points are turned y upwards and made
 * into two axes and a diagonal; from these come the centre, the side middles, the correction
 * factor and last the two grids, so the order of the calls matters. A measurement slides a point
 * onto each axis's side and reads that axis's grid.
 */
#include "app/przestrzen_3d/przestrzen_3d.h"

#include "app/metody.h"

#include <cmath>
#include <numbers>

namespace app {

using namespace geometry;
using namespace reference;

namespace {
constexpr std::size_t S = reference::count; // The centre follows the points that were given.
} // namespace

void przestrzen_3d::przekaz_punkty(const std::vector<punkt_rekord>& points)
{
    if (points.size() < reference::count) {
        m_grid1 = m_grid2 = {};
        return;
    }
    for (std::size_t nr = A; nr <= D; ++nr)
        m_points[nr] = {points[nr].xx, -points[nr].yy};

    const auto line = [this](Point from, Point to) { return lineThrough(m_points[from], m_points[to]); };
    m_axis1 = {.side = line(A, B), .across = {line(B, C), line(A, D)}};
    m_axis2 = {.side = line(B, C), .across = {line(A, B), line(C, D)}};
    m_diagonal = line(A, C);

    wyznacz_punkty_pomocnicze();
    kr = oblicz_wspolczynik_korekcji();
    wyznacz_punkty_1();
    wyznacz_punkty_2();
}

void przestrzen_3d::wyznacz_punkty_pomocnicze()
{
    m_points[S] = zwroc_punkt_przeciecia(m_diagonal, lineThrough(m_points[B], m_points[D]));
    placeMiddle(H, m_axis1);
    placeMiddle(W, m_axis2);
}

void przestrzen_3d::placeMiddle(Point nr, const Axis& axis)
{
    // The line through the centre that converges with the two crossing sides halves the rectangle
    // on the wall, so it cuts the side at the image of its middle.
    const QPointF middle = zwroc_punkt_przeciecia(axis.side, axis.carrier(m_points[S]));
    m_points[nr] = {metody::round(middle.x(), 2), metody::round(middle.y(), 2)};
    event_obj = {int(nr), m_points[nr].x(), -m_points[nr].y()};
    event_str = word::przestaw_punkt;
    dispatch(event_param);
}

/// From 1, when opposite sides are parallel in the photo, up to 1.2.
double przestrzen_3d::oblicz_wspolczynik_korekcji() const
{
    const auto convergence = [](const Axis& axis) {
        const double degrees = std::abs(kat_prostej(axis.across[0]) - kat_prostej(axis.across[1]));
        // Two nearly level sides can read 1 and 179 degrees; the sine of 178 equals that of 2, so
        // the wrap at 180 does no harm.
        return std::sin(std::numbers::pi * degrees / 180);
    };
    return metody::round(1 + (convergence(m_axis1) + convergence(m_axis2)) / 10, 4);
}

void przestrzen_3d::wyznacz_punkty_1()
{
    const auto& p = m_points;
    // Marks 0, 1 and 2: side B-C carries B to C on the diagonal, the middle line carries H to S,
    // and A already lies on it.
    m_grid1.build(m_axis1, m_diagonal, {p[B], p[H], p[A]}, {p[C], p[S], p[A]}, kr);
}

void przestrzen_3d::wyznacz_punkty_2()
{
    const auto& p = m_points;
    m_grid2.build(m_axis2, m_diagonal, {p[B], p[W], p[C]}, {p[A], p[S], p[C]}, kr);
}

wspolrzedne_rekord przestrzen_3d::oblicz_wspolrzedne_punktu(double x, double y)
{
    const QPointF point(x, -y);
    const bool rectangle = tryb_wymiaru == 1;
    // The first mark is the side's middle, so with wymiar_x = 1 W reads 1 m and C 2 m.
    return {.w_x = oblicz_wspolrzedne_punktu_in(m_axis2, m_grid2, point, rectangle ? wymiar_x : wymiar),
            .w_y = oblicz_wspolrzedne_punktu_in(m_axis1, m_grid1, point, rectangle ? wymiar_y : wymiar)};
}

double przestrzen_3d::oblicz_wspolrzedne_punktu_in(const Axis& axis, const StepGrid& grid, QPointF point,
                                                   double step)
{
    const auto metres = grid.zwroc_wymiar(crossing(axis.carrier(point), axis.side), step);
    // Or-ed in, so that success on one axis does not wipe out a failure on the other.
    f_bledu |= !metres;
    return metres.value_or(0);
}

} // namespace app
