#pragma once

#include "app/przestrzen_3d/step_grid.h"
#include "app/records.h"
#include "platform/base/protokol_ekranu.h"

#include <QRectF>

namespace app {

namespace word {
inline constexpr std::string_view przestaw_punkt = "przestaw_punkt";
} // namespace word

/// The places of the reference's points in their list: the corners from the top left, counter-clockwise,
/// and between them the middles of its height and its width.
namespace reference {
enum Point : std::size_t { A, H, B, W, C, D, count };
}

/// The middle of a side as the perspective shows it, in photo pixels to two decimals.
struct SideMiddle {
    int nr = 0; ///< 1 for H on A-B, 3 for W on B-C.
    double xx = 0;
    double yy = 0;
};

/// A place on the wall in metres from corner B, negative beyond it.
struct wspolrzedne_rekord {
    double w_x = 0; ///< Along B→C.
    double w_y = 0; ///< Along B→A.
};

/// The perspective geometry: it turns points of a photo into metres on the wall, given the corners A, B, C
/// and D of a rectangle of known size on that wall. Its word stays in `event_str` after a report.
class przestrzen_3d final : public platform::protokol_ekranu<platform::Dispatcher, SideMiddle> {
public:
    explicit przestrzen_3d(std::string_view eventType) : protokol_ekranu(eventType, {4000, 4000}) {}

    /// Takes A, H, B, W, C and D in photo pixels, reports the true H and W and rebuilds the grids. With
    /// fewer points nothing can be measured.
    void przekaz_punkty(const std::vector<punkt_rekord>& points);
    /// An axis on which the photo point lies off the grid gives 0 and sets `f_bledu`.
    wspolrzedne_rekord oblicz_wspolrzedne_punktu(double x, double y);
    /// Only remembered: the geometry draws nothing.
    void ustaw_obszar(double x1, double y1, double x2, double y2) { m_area.setCoords(x1, y1, x2, y2); }

    // The grids along A-B and B-C, with y upwards.
    const auto& punkty_1_arr() const { return m_grid1.points(); }
    const auto& punkty_2_arr() const { return m_grid2.points(); }

    double wymiar = 0.4;  ///< Half the marker's side, m.
    double wymiar_x = 1;  ///< Half the rectangle's width, m.
    double wymiar_y = 1;  ///< Half its height, m.
    int tryb_wymiaru = 0; ///< 1 measures against the rectangle, anything else against the marker.
    bool f_bledu = false; ///< A point could not be measured. The owner clears it.

private:
    void wyznacz_punkty_pomocnicze();
    void placeMiddle(reference::Point nr, const geometry::Axis& axis);
    double oblicz_wspolczynik_korekcji() const;
    void wyznacz_punkty_1();
    void wyznacz_punkty_2();
    double oblicz_wspolrzedne_punktu_in(const geometry::Axis& axis, const geometry::StepGrid& grid,
                                        QPointF point, double step);

    std::array<QPointF, 7> m_points;    ///< A, H, B, W, C, D and the centre S, with y upwards.
    geometry::prosta_rekord m_diagonal; ///< A-C
    geometry::Axis m_axis1, m_axis2;
    geometry::StepGrid m_grid1, m_grid2;
    double kr = 1;
    QRectF m_area{0, 0, 100, 100};
};

} // namespace app
