#pragma once

#include "platform/base/events.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <optional>

class QGraphicsItem;
class QPainter;

namespace platform {

struct Shadow {
    double distance = 2;
    double angle = 45; ///< Degrees, clockwise from the x axis.
    double blur = 8;
    QColor color = QColor(0, 0, 0, 128);
};

/// A node of the display tree: a named container with a transform, which subclasses give content.
///
/// Clips are always held by shared handles. A parent holds its children and a child knows its parent only
/// by address, so taking a clip off a layer destroys it only when nobody else holds it.
class Clip : public Dispatcher {
public:
    Clip();
    ~Clip() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // The tree

    Clip* parent() const { return m_parent; }
    /// Bottom to top.
    const std::vector<Ptr<Clip>>& children() const { return m_children; }
    Ptr<Clip> handle() { return std::static_pointer_cast<Clip>(shared_from_this()); }
    bool onStage() const { return m_onStage; }
    /// Whether the clip is this one or lies below it in the tree.
    bool contains(const Clip& clip) const;

    /// Puts the clip on top of the other children, taking it from wherever it was.
    void addChild(Ptr<Clip> child);
    void removeChild(Clip& child);
    void removeChildren();

    /// Creates a named child on top of the others, passing the arguments to its constructor.
    template <class T = Clip, class... Arguments>
    Ptr<T> add(std::string name, QPointF position = {}, Arguments&&... arguments)
    {
        auto child = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        child->setName(std::move(name));
        child->setPosition(position);
        addChild(child);
        return child;
    }

    // Place and size, in the parent's coordinates. Values that are not finite are ignored.

    double x() const { return m_position.x(); }
    double y() const { return m_position.y(); }
    QPointF position() const { return m_position; }
    void setX(double x) { setPosition({x, y()}); }
    void setY(double y) { setPosition({x(), y}); }
    void setPosition(QPointF position);

    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScale(double scale) { setScale(scale, scale); }
    void setScale(double scaleX, double scaleY);

    /// Degrees, clockwise about the clip's origin.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);

    /// The extent of the content in the clip's own coordinates. Hidden children count; a masked child
    /// counts as far as its mask shows it.
    QRectF extent() const;
    double width() const { return transform().mapRect(extent()).width(); }
    double height() const { return transform().mapRect(extent()).height(); }
    /// These scale the clip, unless its class resizes itself. A clip without content stays as it is.
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height);

    /// From the clip's own coordinates to its parent's.
    QTransform transform() const;
    QTransform stageTransform() const;
    QPointF toStage(QPointF own) const { return stageTransform().map(own); }
    QPointF fromStage(QPointF stage) const { return stageTransform().inverted().map(stage); }
    /// Moves the clip so that one of its own points lands on a point of its parent.
    void pin(QPointF own, QPointF inParent);
    /// Where the pointer is, or was last, in the clip's own coordinates.
    QPointF pointer() const;

    // Look

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    /// On the stage and visible, with all its ancestors.
    bool showing() const;

    /// From now on the clip is seen and hit only inside the mask's own shape. The mask is a sibling of
    /// the clip and is itself neither drawn nor hit.
    void setMask(const Ptr<Clip>& mask);
    void setShadow(const Shadow& shadow);
    /// Keeps the clip's own content as pixels until it changes or is scaled: for art that is costly to
    /// draw and lies under something that moves.
    void setCached(bool cached);

    /// Draws the clip and its children in its own coordinates, on the stage or not, without shadows.
    void render(QPainter& painter) const;

    // Input

    /// When false, the pointer passes through the clip and everything in it.
    void setInteractive(bool interactive) { m_interactive = interactive; }
    /// When false, the clip itself is the target of whatever hits its children.
    void setChildrenInteractive(bool interactive) { m_childrenInteractive = interactive; }
    /// A button shows the hand cursor.
    bool isButton() const { return m_button; }
    void setButton(bool button) { m_button = button; }
    /// While a modal clip shows, text inputs beneath it take no keys.
    bool isModal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }

    /// The topmost clip that takes the pointer at a point of this clip's own coordinates, or null.
    Clip* hitTest(QPointF point);

protected:
    /// The clip's own content, without its children.
    virtual QRectF contentBounds() const { return {}; }
    /// All that paint() touches, where that is more than the content's bounds.
    virtual QRectF paintedBounds() const { return contentBounds(); }
    virtual void paint(QPainter& /*painter*/) const {}
    /// What render() draws for this clip, where that is more than paint().
    virtual void paintOffStage(QPainter& painter) const { paint(painter); }
    virtual bool contentContains(QPointF point) const { return contentBounds().contains(point); }
    /// What the clip shows of another when it serves as a mask.
    virtual QPainterPath outline() const;
    /// To be called whenever one of the above would give something new.
    void contentChanged();

    /// The clip has come onto the stage or left it.
    virtual void stageChanged() {}
    /// The pointer has gone down on this clip, or has since left it or been lifted.
    virtual void pressedChanged(bool /*pressed*/) {}

    QGraphicsItem& item() const;
    void setOnStage(bool onStage);

private:
    class Item;
    friend class Pointer;

    Ptr<Clip> release(Clip& child);
    void transformChanged();
    void extentChanged();
    void updateMaskShape();
    void updateItemBounds();
    bool drawn() const { return m_visible && !m_masked; }

    std::unique_ptr<Item> m_item;
    std::string m_name;
    Clip* m_parent = nullptr;
    std::vector<Ptr<Clip>> m_children;
    double m_topZ = 0;

    QPointF m_position;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    mutable std::optional<QRectF> m_extent;

    Ptr<Clip> m_mask;
    Clip* m_masked = nullptr; ///< The clip of which this one is the mask.
    QPainterPath m_maskShape; ///< In this clip's own coordinates.

    bool m_visible = true;
    bool m_onStage = false;
    bool m_interactive = true;
    bool m_childrenInteractive = true;
    bool m_button = false;
    bool m_modal = false;
};

} // namespace platform
