#pragma once

#include "clips/parts/parts.h"

/// The illustrations of the hint pages.
namespace clips {

/// A square scene in which a hand performs a gesture over and over, from the start each time the picture
/// is shown. The gesture has a step for each point that the hand visits.
class GesturePicture : public Clip {
public:
    static constexpr double side = 560;

protected:
    /// The scene is a file of assets/art/.
    GesturePicture(const QString& scene, int steps);

    /// Draws the moment at which `progress`, from 0 to 1, of that step has passed.
    /// In the step after the last the hand withdraws.
    virtual void pose(int step, double progress) = 0;

    /// Starts the drawing afresh with the points and the line through them.
    void drawPoints(const QPolygonF& points, bool closed);
    void drawHand(QPointF fingertip, bool touching);

    const Ptr<Clip> m_content = add("content");
    const Ptr<Art> m_scene;
    const Ptr<Shape> m_drawing = m_content->add<Shape>("drawing");
    const Ptr<Clip> m_labels = m_content->add("labels");

private:
    void stageChanged() override;
    void advance();

    const Ptr<Art> m_hand = m_content->add<Art>("hand", {}, "art/hint_hand.svg");
    const int m_steps;
    qint64 m_start = 0;
};

/// The points A to D are dragged from where they start onto four corners of the scene.
class CornersGesture : public GesturePicture {
protected:
    CornersGesture(const QString& scene, QPolygonF corners);

private:
    void pose(int step, double progress) final;

    const QPolygonF m_corners;
};

class MarkerGesture final : public CornersGesture {
public:
    MarkerGesture();
};

class RectangleGesture final : public CornersGesture {
public:
    RectangleGesture();
};

/// The corners of a gable wall are tapped one by one, and then the first again.
class OutlineGesture final : public GesturePicture {
public:
    OutlineGesture();

private:
    void pose(int step, double progress) override;
};

} // namespace clips
