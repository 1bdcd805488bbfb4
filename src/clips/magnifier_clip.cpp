#include "clips/magnifier_clip.h"

namespace clips {

namespace {

constexpr double magnification = 3;
constexpr double hairWidth = 0.5;
constexpr double rimWidth = 3;
constexpr platform::Shadow shadowLook{.distance = 6, .angle = 45, .blur = 8, .color = QColor(0, 0, 0, 133)};

/// A disc's shadow is a gradient. setShadow() would blur the whole picture anew in every frame of a drag.
void drawDiscShadow(Shape& shape, double radius)
{
    const QPointF centre = QTransform().rotate(shadowLook.angle).map(QPointF(shadowLook.distance, 0));
    const double reach = radius + shadowLook.blur;
    QRadialGradient fade(centre, reach);
    fade.setStops({{(radius - shadowLook.blur) / reach, shadowLook.color}, {1, theme::clear}});
    shape.drawCircle(centre, reach, fade);
    shape.setCached(true);
}

} // namespace

MagnifierClip::MagnifierClip(int diameter)
    : capture(add<platform::Bitmap>("capture", {}, QSize(diameter, diameter), theme::rgb(0xA40000)))
{
    const double radius = diameter / 2.0;
    drawDiscShadow(*shadow, radius);
    capture->setScale(magnification);
    capture->pin({radius, radius}, {});
    mc_maska->drawCircle({}, radius, Qt::black);
    capture->setMask(mc_maska);

    QPainterPath cross;
    cross.addPolygon(QList<QPointF>{{0, -radius}, {0, radius}});
    cross.addPolygon(QList<QPointF>{{-radius, 0}, {radius, 0}});
    QPen hair(theme::measuringRed, hairWidth);
    hair.setCosmetic(true);
    crossHair->drawPath(cross, Qt::NoBrush, hair);
    // The rim hides the mask's edge, which is not smoothed.
    crossHair->drawCircle({}, radius, Qt::NoBrush, QPen(theme::white, rimWidth));
}

} // namespace clips
