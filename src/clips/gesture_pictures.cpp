/*
 * Plays looping hand gestures by turning the clock into a step and a progress within it.
 * stageChanged() notes the start, advance() then works out the moment in each frame, and the
 * subclass's pose() draws it. A pose depends on nothing but that moment, so late frames do no
 * harm. Each pose() calls drawPoints() before drawHand(), because drawPoints() clears the shape
 * that the touch ring is drawn into.
 */
#include "clips/gesture_pictures.h"

#include "platform/services.h"

#include <algorithm>

namespace clips {

namespace {

constexpr qint64 stepTime = 1100;  // ms
constexpr qint64 pauseTime = 1600; // ms, on the finished figure
// Of a step's 1100 ms, 495 go to the travel and 605 to the drag, or to the ring resting on a
// tapped point.
constexpr double touchDown = 0.45; // The share of a step in which the hand travels to its point.

constexpr QPointF fingertipInArt(38, 8);
constexpr QPointF restingHand(440, 440);
constexpr QColor touchColor(0xFF, 0xB6, 0x27, 150);
constexpr double pointRadius = 19;

// Runs top left, bottom left, bottom right, top right like the corner lists, since point i is
// dragged to corner i.
const QPolygonF startingSquare({{200, 190}, {200, 350}, {360, 350}, {360, 190}});
// These follow the scenes' files.
const QPolygonF markerCorners({{110, 90}, {110, 450}, {450, 425}, {450, 125}});
const QPolygonF windowCorners({{130, 80}, {130, 440}, {430, 420}, {430, 110}});
const QPolygonF gableCorners({{110, 250}, {110, 460}, {450, 445}, {450, 262}, {285, 105}});

/// The way from one point to another, setting off and arriving gently.
QPointF glide(QPointF from, QPointF to, double progress)
{
    // Callers pass values beyond 0 to 1 and rely on the clamp to hold the point at either end of
    // its way.
    const double t = std::clamp(progress, 0.0, 1.0);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

} // namespace

GesturePicture::GesturePicture(const QString& scene, int steps)
    : m_scene(m_content->add<Art>("scene", {}, "art/" + scene)), m_steps(steps)
{
    m_scene->setCached(true);
    m_content->setMask(add<Box>("mask", {}, QSizeF(side, side), BoxStyle{theme::white, theme::radius}));
    platform::everyFrame(this, &GesturePicture::advance);
}

void GesturePicture::stageChanged()
{
    // Drawing at once keeps the pose of the last showing from appearing before the next frame.
    m_start = platform::services().clock->now();
    advance();
}

void GesturePicture::advance()
{
    if (!showing())
        return;
    // Four steps make a loop of 6000 ms. At 4950 ms the step is 4 and the progress 0.5; at 5900 ms
    // the division gives 5, so both values are capped, at step 4 and progress 1.
    const qint64 time = (platform::services().clock->now() - m_start) % (m_steps * stepTime + pauseTime);
    const qint64 step = std::min<qint64>(time / stepTime, m_steps);
    pose(int(step), std::min(1.0, double(time - step * stepTime) / stepTime));
}

void GesturePicture::drawPoints(const QPolygonF& points, bool closed)
{
    m_drawing->clear();
    if (points.size() > 1)
        m_drawing->drawLine(closed ? QPolygonF(points + points.mid(0, 1)) : points, theme::measuringRed, 4);
    for (const QPointF& point : points)
        m_drawing->drawCircle(point, pointRadius, theme::white, QPen(theme::measuringRed, 5));
}

void GesturePicture::drawHand(QPointF fingertip, bool touching)
{
    // The stroke covers radii 24 to 42 and so stays clear of the point, whose edge is at 21.5.
    if (touching)
        m_drawing->drawCircle(fingertip, pointRadius + 14, Qt::NoBrush, QPen(touchColor, 18));
    m_hand->setPosition(fingertip - fingertipInArt);
}

// The base is initialised before m_corners, so the size is read before the polygon is moved away.
CornersGesture::CornersGesture(const QString& scene, QPolygonF corners)
    : GesturePicture(scene, int(corners.size())), m_corners(std::move(corners))
{
    // pose() finds the letters by index, so they must be added in the order of the points, and the
    // labels need no other children.
    for (const char* letter : {"A", "B", "C", "D"})
        m_labels->add<TextField>(letter, {}, theme::caption.sized(22))->setText(letter);
}

void CornersGesture::pose(int step, double progress)
{
    const bool finished = step == m_corners.size();
    QPolygonF points = startingSquare;
    // Corners of earlier steps are already reached; later points still wait on the square.
    std::copy_n(m_corners.begin(), step, points.begin());
    // The point stays put until the hand has arrived, then moves: progress 0.725 is half of its
    // way. Once finished, step is 4 and no such point exists.
    if (!finished)
        points[step] = glide(points[step], m_corners[step], (progress - touchDown) / (1 - touchDown));

    drawPoints(points, true);
    for (int i = 0; i < points.size(); ++i) {
        Clip& letter = *m_labels->children()[std::size_t(i)];
        letter.pin(letter.extent().center(), points[i]);
    }
    const QPointF from = step == 0 ? restingHand : m_corners[step - 1];
    // Before touchDown the target is the waiting point. After it the hand's glide is at its end,
    // so the hand follows the point as it moves.
    drawHand(glide(from, finished ? restingHand : points[step], progress / touchDown),
             !finished && progress >= touchDown);
}

MarkerGesture::MarkerGesture() : CornersGesture("hint_marker.svg", markerCorners) {}

RectangleGesture::RectangleGesture() : CornersGesture("hint_window.svg", windowCorners) {}

// The extra step is the second tap on the first corner, which closes the outline.
OutlineGesture::OutlineGesture() : GesturePicture("hint_gable.svg", int(gableCorners.size()) + 1) {}

void OutlineGesture::pose(int step, double progress)
{
    const QPolygonF way =
        QPolygonF({restingHand}) + gableCorners + QPolygonF({gableCorners.first(), restingHand});
    const bool arrived = progress >= touchDown;
    // Arriving in step 5 makes six taps, more than the five corners, and so closes the line. mid()
    // copes with a count beyond the end.
    const int taps = step + (arrived ? 1 : 0);
    drawPoints(gableCorners.mid(0, taps), taps > gableCorners.size());
    drawHand(glide(way[step], way[step + 1], progress / touchDown), arrived && step <= gableCorners.size());
}

} // namespace clips
