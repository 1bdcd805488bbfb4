/*
 * Draws a whole picture once, in the constructor, as filled paths laid from back to front. Shapes
 * are given in metres on or around the wall; project() turns their corners into pixels, and fill,
 * fillDisc and fillGround record the result. Since later shapes cover earlier ones, the order of
 * the drawing calls is what hides the far things. The static project() and wall() are open to
 * callers, who can thus work out where a place must appear.
 */
#include "clips/sample_photo.h"

#include <QPainter>
#include <QtMath>

#include <array>
#include <random>

namespace clips {

namespace {

using theme::rgb;

// The camera
constexpr QPointF eye(0.1, 1.7);
// Metres from the eye to the wall. Whatever stands in front must stay well short of this, or the
// depth that project() divides by nears 0; the ground here comes to 15.
constexpr double distance = 18;
constexpr double turn = qDegreesToRadians(7.0);
constexpr double tilt = qDegreesToRadians(5.0);
constexpr double focalLength = 2200; // pixels

constexpr QRectF door(1.15, 0.15, 1.1, 2.25);
constexpr QColor paintwork = rgb(0xF7F5EF);
constexpr QColor stone = rgb(0xB9BEC1);
constexpr QColor slate = rgb(0x3C434B);
constexpr QColor shade(40, 20, 15, 70);

// Projecting the corners is enough, as straight lines stay straight in a pinhole view.
QPolygonF projected(QPolygonF places, double inFront = 0)
{
    for (QPointF& place : places)
        place = mc_fotka_01_temp::project(place, inFront);
    return places;
}

QBrush fade(double fromY, QColor from, double toY, QColor to)
{
    QLinearGradient gradient(0, fromY, 0, toY);
    gradient.setStops({{0, from}, {1, to}});
    return gradient;
}

} // namespace

mc_fotka_01_temp::mc_fotka_01_temp()
{
    drawSky();
    drawGarden();
    drawChimney();
    drawBrickwork();
    drawRoof();
    drawWindow(largeWindow, 3);
    drawWindow({1, 3.4, 1.4, 1.3}, 2);
    drawWindow({4.7, 3.4, 1.4, 1.3}, 2);
    drawWindow({3.15, 5.7, 0.7, 0.8}, 1);
    drawDoor();
    drawMarker();
    drawFoliage({5, 0.2}, 0.36, 0.9);
    drawFoliage({5.8, 0.15}, 0.3, 0.9);
}

QPolygonF mc_fotka_01_temp::wall()
{
    return QList<QPointF>{
        {0, 0}, {0, eavesHeight}, {wallWidth / 2, ridgeHeight}, {wallWidth, eavesHeight}, {wallWidth, 0}};
}

// Takes the place relative to the eye, turns it about the vertical, tilts it, and divides by the
// depth; up is negated because pixel rows count downwards. The place on the wall level with the
// eye gives right -2.19, up -1.56 and depth 17.8, and so lands near pixel (369, 1152).
QPointF mc_fotka_01_temp::project(QPointF place, double inFront)
{
    const QPointF offset = place - eye;
    const double ahead = distance - inFront;
    const double right = offset.x() * std::cos(turn) - ahead * std::sin(turn);
    const double level = offset.x() * std::sin(turn) + ahead * std::cos(turn);
    const double up = offset.y() * std::cos(tilt) - level * std::sin(tilt);
    const double depth = offset.y() * std::sin(tilt) + level * std::cos(tilt);
    return QRectF({}, size).center() + QPointF(right, -up) * focalLength / depth;
}

void mc_fotka_01_temp::paint(QPainter& painter) const
{
    // The ground and the hedge reach past the picture's edges. Intersecting keeps a clip that the
    // painter already has.
    painter.setClipRect(contentBounds(), Qt::IntersectClip);
    Shape::paint(painter);
}

void mc_fotka_01_temp::drawSky()
{
    // The fade ends about at the horizon: a place at eye height falls on row 1152 at any distance.
    drawRect(contentBounds(), fade(0, rgb(0x8FC3E6), 1150, rgb(0xE3F1F7)));
    for (const QRectF& cloud : {QRectF(90, 300, 380, 70), QRectF(930, 330, 300, 56)}) {
        const double height = cloud.height();
        QPainterPath path;
        // With the default rule the overlaps would be holes. One path for the whole cloud also
        // keeps the see-through white even.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(cloud, height / 2, height / 2);
        path.addEllipse(cloud.topLeft() + QPointF(cloud.width() * 0.38, 4), height * 0.9, height * 0.9);
        path.addEllipse(cloud.topLeft() + QPointF(cloud.width() * 0.64, 10), height * 0.65, height * 0.65);
        drawPath(path, QColor(255, 255, 255, 190));
    }
}

void mc_fotka_01_temp::drawGarden()
{
    fillGround(QList<QPointF>{{-30, -30}, {60, -30}, {12, 15}, {-6, 15}},
               fade(1200, rgb(0x8DB874), 1920, rgb(0x5F9455)));
    for (int bush = 0; bush < 17; ++bush)
        drawFoliage({-7 + 1.4 * bush, 1 + 0.25 * (bush * 7 % 3)}, 1.3, -12);
    fill(QRectF(-2.3, 0, 0.35, 4), rgb(0x6B5140), -5);
    drawFoliage({-2.1, 5}, 1.9, -5);

    fillGround(QRectF(-0.3, 0, wallWidth + 0.6, 0.5), rgb(0xC9C4B8));
    fillGround(QRectF(4.3, 0.5, 2.2, 0.8), rgb(0x6B5140));
    // In ground rectangles y is the way out from the wall: the slabs start 0.7 apart and are 0.62
    // deep, and the last ends at 14.47.
    for (int slab = 0; slab < 20; ++slab)
        fillGround(QRectF(door.left() - 0.1, 0.55 + 0.7 * slab, door.width() + 0.2, 0.62), rgb(0xD8D4CA));
}

void mc_fotka_01_temp::drawChimney()
{
    fill(QRectF(4.9, 6.4, 0.7, 2), rgb(0xA9523A), -1);
    fill(QRectF(4.82, 8.4, 0.86, 0.14), slate, -1);
}

void mc_fotka_01_temp::drawBrickwork()
{
    constexpr QSizeF brick(0.25, 0.1); // with its joints
    constexpr double joint = 0.012;
    constexpr std::array tints{rgb(0xC8664A), rgb(0xBE5C42), rgb(0xCF7254), rgb(0xB4573D)};

    std::array<QPainterPath, tints.size()> bricks;
    // Its fixed default seed gives the same tints each time.
    std::minstd_rand random;
    for (int course = 0; (course + 1) * brick.height() < ridgeHeight; ++course) {
        const double bottom = course * brick.height();
        // Measured at the top of the course, so no brick pokes out past the slope: with its top at
        // 6.5 a course is 1.3 into the gable and is inset by 1.75 at each end.
        const double intoGable = std::max(0.0, bottom + brick.height() - eavesHeight);
        const double inset = intoGable / (ridgeHeight - eavesHeight) * wallWidth / 2;
        const QRectF row(inset, bottom, wallWidth - 2 * inset, brick.height() - joint);
        for (int column = 0; column * brick.width() <= wallWidth; ++column) {
            // Odd courses shift left by half a brick, 0.125. The loop therefore includes the
            // column that starts at the wall's right end, which they need to fill their last gap,
            // and the intersection with the row trims what sticks out.
            const double left = (column - course % 2 / 2.0) * brick.width();
            if (const QRectF face = row & QRectF(left, bottom, brick.width() - joint, 1); !face.isEmpty())
                bricks[random() % tints.size()].addPolygon(projected(face));
        }
    }
    fill(wall(), rgb(0xCDA38E));
    for (std::size_t tint = 0; tint < tints.size(); ++tint)
        drawPath(bricks[tint], tints[tint]);
    fill(QRectF(0, 0, wallWidth, 0.3), rgb(0x6E7479));
}

void mc_fotka_01_temp::drawRoof()
{
    // A band along both slopes, between two heights above the wall's edge.
    const auto verge = [](double from, double to, double overhang) {
        const QPointF ridge(wallWidth / 2, ridgeHeight);
        // Carries the slope on past the eaves: an overhang of 0.35 drops the end by 0.26, to 4.94.
        const QPointF left(-overhang, eavesHeight - overhang * (ridgeHeight - eavesHeight) / ridge.x());
        const QPointF right(wallWidth + overhang, left.y());
        const QPointF low(0, from);
        const QPointF high(0, to);
        return QPolygonF({left + low, ridge + low, right + low, right + high, ridge + high, left + high});
    };
    fill(verge(-0.25, 0, 0), shade);
    fill(verge(0, 0.26, 0.35), paintwork);
    fill(verge(0.26, 0.44, 0.42), slate);
}

// Places count upwards, so top() is an opening's lower edge and the sill lies below it.
void mc_fotka_01_temp::drawWindow(const QRectF& opening, int panes)
{
    constexpr double frame = 0.07;
    fill(QRectF(opening.left() - 0.06, opening.top() - 0.16, opening.width() + 0.12, 0.08), shade);
    fill(QRectF(opening.left() - 0.06, opening.top() - 0.09, opening.width() + 0.12, 0.09), rgb(0x6E7479));
    fill(opening, paintwork);

    const QRectF pixels = projected(opening).boundingRect();
    // Panes and bars alternate, with one bar more than panes: in the large window three panes of
    // 0.573 and four bars of 0.07 fill the 2 metres.
    const QSizeF glass((opening.width() - frame) / panes - frame, opening.height() - 2 * frame);
    for (int index = 0; index < panes; ++index) {
        const QRectF pane(opening.topLeft() + QPointF(frame + index * (glass.width() + frame), frame), glass);
        const auto at = [&](double x, double y) {
            return pane.topLeft() + QPointF(x * pane.width(), y * pane.height());
        };
        fill(pane, fade(pixels.top(), rgb(0x9CC6DE), pixels.bottom(), rgb(0x3F6478)));
        fill(QList{at(0, 0.3), at(1, 0.7), at(1, 0.9), at(0, 0.5)}, QColor(255, 255, 255, 45));
        fill(QRectF(at(0, 0.95), at(1, 1)), shade);
    }
}

void mc_fotka_01_temp::drawDoor()
{
    fill(door, paintwork);
    fill(door.adjusted(0.07, 0, -0.07, -0.07), theme::deep);
    fill(QRectF(door.left() + 0.25, 1.35, 0.6, 0.75), rgb(0x8FB8D0));
    fill(QRectF(door.left() + 0.25, 0.35, 0.6, 0.6), rgb(0x14506B));
    fill(QRectF(door.left() + 0.38, 1.08, 0.34, 0.07), stone);
    fillDisc({door.right() - 0.16, 1.15}, 0.04, theme::amber);
    fill(QRectF(door.left() - 0.1, 0, door.width() + 0.2, 0.17), stone, 0.1);
}

void mc_fotka_01_temp::drawMarker()
{
    constexpr double border = 0.06;
    const QRectF field = marker.adjusted(border, border, -border, -border);
    fill(marker, theme::white);
    fill(field, theme::deep);
    // The amber quarters are the lower left and the upper right, as y counts upwards.
    fill(QRectF(field.topLeft(), field.size() / 2), theme::amber);
    fill(QRectF(field.center(), field.size() / 2), theme::amber);
}

void mc_fotka_01_temp::drawFoliage(QPointF centre, double radius, double inFront)
{
    fillDisc(centre + QPointF(-0.5, -0.1) * radius, radius * 0.7, rgb(0x357A4E), inFront);
    fillDisc(centre + QPointF(0.5, -0.1) * radius, radius * 0.7, rgb(0x357A4E), inFront);
    fillDisc(centre + QPointF(0, 0.3) * radius, radius * 0.8, theme::green, inFront);
    fillDisc(centre + QPointF(-0.2, 0.5) * radius, radius * 0.4, rgb(0x57AC72), inFront);
}

void mc_fotka_01_temp::fill(const QPolygonF& places, const QBrush& brush, double inFront)
{
    QPainterPath path;
    path.addPolygon(projected(places, inFront));
    drawPath(path, brush);
}

void mc_fotka_01_temp::fillDisc(QPointF centre, double radius, QColor color, double inFront)
{
    // The pixel radius is the length of a projected upright spoke, so the disc stays a true circle
    // where the camera would show a slight ellipse.
    const QLineF spoke(project(centre, inFront), project(centre + QPointF(0, radius), inFront));
    drawCircle(spoke.p1(), spoke.length(), color);
}

void mc_fotka_01_temp::fillGround(const QPolygonF& corners, const QBrush& brush)
{
    QPolygonF pixels;
    for (const QPointF& corner : corners)
        pixels.append(project({corner.x(), 0}, corner.y()));
    QPainterPath path;
    path.addPolygon(pixels);
    drawPath(path, brush);
}

} // namespace clips
