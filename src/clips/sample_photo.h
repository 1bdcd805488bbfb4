#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The sample photo: the gable wall of a brick house with the product's marker on it. It is drawn through
/// a pinhole camera that stands a little to the left, so whatever is measured on it has a known answer.
///
/// Places on the wall are metres from its lower left corner, y upwards.
class mc_fotka_01_temp final : public Shape {
public:
    static constexpr QSizeF size{1280, 1920};

    static constexpr double wallWidth = 7;
    static constexpr double eavesHeight = 5.2;
    static constexpr double ridgeHeight = 7.8;
    static constexpr QRectF marker{3, 1.2, 0.8, 0.8};
    static constexpr QRectF largeWindow{4.4, 0.9, 2, 1.5};

    mc_fotka_01_temp();

    /// The wall's five corners.
    static QPolygonF wall();
    /// The pixel that shows a place on the wall, or one that many metres in front of it.
    static QPointF project(QPointF place, double inFront = 0);

protected:
    QRectF contentBounds() const override { return {{}, size}; }
    void paint(QPainter& painter) const override;

private:
    void drawSky();
    void drawGarden();
    void drawChimney();
    void drawBrickwork();
    void drawRoof();
    void drawWindow(const QRectF& opening, int panes);
    void drawDoor();
    void drawMarker();
    void drawFoliage(QPointF centre, double radius, double inFront);

    void fill(const QPolygonF& places, const QBrush& brush, double inFront = 0);
    void fillDisc(QPointF centre, double radius, QColor color, double inFront = 0);
    /// The corners are given by their x and by how far in front of the wall they lie.
    void fillGround(const QPolygonF& corners, const QBrush& brush);
};

} // namespace clips
