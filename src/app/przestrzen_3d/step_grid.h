#pragma once

#include "app/przestrzen_3d/prosta.h"

#include <array>
#include <optional>
#include <vector>

namespace app::geometry {

/// One axis of the wall as the photo shows it.
struct Axis {
    prosta_rekord side;                  ///< The side of the reference rectangle that the axis runs along.
    std::array<prosta_rekord, 2> across; ///< The two sides that cross it.

    /// The line along which a point is carried onto the side.
    prosta_rekord carrier(QPointF point) const { return prosta_zbiezna(across[0], across[1], point); }
};

/// A point of a step grid.
struct punkt_siatki_rekord {
    int i = 0;                     ///< Steps from corner B; negative beyond it.
    double xx = 0, yy = 0;         ///< On the side.
    double xxp = 0, yyp = 0;       ///< Its partner on the diagonal A-C.
    double xx_org = 0, yy_org = 0; ///< As extrapolated along the side, before it was projected.

    QPointF point() const { return {xx, yy}; }
    QPointF partner() const { return {xxp, yyp}; }
};

/// A ruler along one side of the reference rectangle, whose marks lie half that side apart on the wall.
/// The steps are extrapolated along the diagonal and carried back onto the side.
class StepGrid {
public:
    /// Corner B, the side's middle and its far corner; or their partners on the diagonal.
    using Seeds = std::array<QPointF, 3>;

    /// Lays the marks out in both directions, until a step is shorter than a pixel or a hundred-odd are
    /// made. `kr` stretches each step.
    void build(const Axis& axis, const prosta_rekord& diagonal, const Seeds& seeds, const Seeds& partners,
               double kr);

    /// In ascending order of their steps.
    const std::vector<punkt_siatki_rekord>& points() const { return m_points; }

    /// How far from B a point of the side lies when a step is that long; nothing for one off the grid.
    std::optional<double> zwroc_wymiar(QPointF foot, double step) const;

private:
    void extend(const prosta_rekord& side, const prosta_rekord& diagonal, double kr, int lastIndex);
    void wyznacz_siatke_2(const Axis& axis);
    void findUsablePoints(QPointF forwards);
    std::optional<std::size_t> bracket(QPointF foot) const;

    std::vector<punkt_siatki_rekord> m_points;
    // Far marks can run past the vanishing line and come back from the other side. These are the
    // positions of the outermost ones that have not.
    std::size_t m_firstUsable = 0;
    std::size_t m_lastUsable = 0;
};

} // namespace app::geometry
