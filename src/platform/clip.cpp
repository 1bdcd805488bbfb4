/*
 * Builds a tree of clips and mirrors it in a graphics scene, where each clip owns one item. The
 * scene does the drawing, while hit testing, extents and rendering into another painter walk the
 * clips themselves. Changes spread in two directions: being on the stage passes down to the
 * children, and a changed size or transform clears the cached extents of the ancestors. A mask
 * lends its outline to a sibling, whose clipping shape is worked out again whenever either of the
 * two moves or the mask's content changes.
 */
#include "platform/clip.h"

#include "platform/stage.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

/// A clip's stand-in in the scene, which sees to the order of drawing and to what needs repainting.
/// Input never goes through it.
class Clip::Item final : public QGraphicsItem {
public:
    // Starts as an item that paints nothing; updateItemBounds() lifts this once there is something
    // to draw or a mask.
    explicit Item(const Clip& clip) : m_clip(clip) { setFlag(ItemHasNoContents); }

    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override { return m_clip.m_maskShape; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        m_clip.paint(*painter);
    }

    void setBounds(const QRectF& bounds)
    {
        if (bounds == m_bounds)
            return;
        // The scene must hear of the change while boundingRect() still gives the old area, or it
        // would lose track of the item and leave remains of it on the screen.
        prepareGeometryChange();
        m_bounds = bounds;
    }

    void detach()
    {
        if (scene())
            scene()->removeItem(this);
        else
            setParentItem(nullptr);
    }

private:
    const Clip& m_clip;
    QRectF m_bounds;
};

Clip::Clip() : m_item(std::make_unique<Item>(*this)) {}

Clip::~Clip()
{
    // An item deletes its child items, and ours belong to their clips.
    removeChildren();
    // The mask may outlive this clip, and its pointer back is a plain one.
    if (m_mask)
        m_mask->m_masked = nullptr;
}

QGraphicsItem& Clip::item() const
{
    return *m_item;
}

bool Clip::contains(const Clip& clip) const
{
    return &clip == this || (clip.m_parent && contains(*clip.m_parent));
}

// Puts the child on top of the others, also when it was already a child here. The old parent
// releases it without taking it off the stage, so a move between two parents on the stage does not
// call stageChanged(). The stage state is passed on last, when the child is already in its new
// place.
void Clip::addChild(Ptr<Clip> child)
{
    Q_ASSERT(!child->contains(*this));
    if (child->m_parent)
        child->m_parent->release(*child);
    child->m_parent = this;
    if (!m_onStage && child->m_onStage)
        child->m_item->detach();
    child->m_item->setParentItem(m_item.get());
    child->m_item->setZValue(++m_topZ);
    m_children.push_back(std::move(child));
    extentChanged();
    m_children.back()->setOnStage(m_onStage);
}

void Clip::removeChild(Clip& child)
{
    if (child.m_parent != this)
        return;
    // The list may have held the last handle, and the child is still needed for the two steps
    // below.
    const auto keptAlive = release(child);
    child.setOnStage(false);
    child.m_item->detach();
}

void Clip::removeChildren()
{
    // Looks at the list afresh each time, because stageChanged() of a removed clip may alter it.
    while (!m_children.empty())
        removeChild(*m_children.back());
}

// The child must be one of this clip's own. Its stage state and its item are left to the caller.
Ptr<Clip> Clip::release(Clip& child)
{
    const auto found = std::find_if(m_children.rbegin(), m_children.rend(),
                                    [&](const auto& held) { return held.get() == &child; });
    auto released = std::move(*found);
    // The base of a reverse iterator lies one place behind its element, hence the step forward.
    m_children.erase(std::next(found).base());
    child.m_parent = nullptr;
    extentChanged();
    return released;
}

void Clip::setOnStage(bool onStage)
{
    if (m_onStage == onStage)
        return;
    // Set before the call, because an override of stageChanged() asks for the new state. The
    // children follow after their parent, from a copy, as the override may add or remove some.
    m_onStage = onStage;
    stageChanged();
    for (const auto& child : std::vector(m_children))
        child->setOnStage(onStage);
}

void Clip::setPosition(QPointF position)
{
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    // By coordinate, because QPointF's own comparison is approximate and would swallow very small
    // moves.
    if (position.x() == x() && position.y() == y())
        return;
    m_position = position;
    m_item->setPos(position);
    transformChanged();
}

void Clip::setScale(double scaleX, double scaleY)
{
    // Refusing values that are not finite also covers setWidth() and setHeight() on an empty clip:
    // their division by zero leaves the scale as it was.
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || (scaleX == m_scaleX && scaleY == m_scaleY))
        return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // Qt applies the last call first, so the clip is scaled along its own axes and then turned.
    m_item->setTransform(QTransform().rotate(m_rotation).scale(m_scaleX, m_scaleY));
    transformChanged();
}

void Clip::setRotation(double degrees)
{
    if (!std::isfinite(degrees) || degrees == m_rotation)
        return;
    m_rotation = degrees;
    m_item->setTransform(QTransform().rotate(m_rotation).scale(m_scaleX, m_scaleY));
    transformChanged();
}

// In the clip's own coordinates, before its own scale. A masked child counts only as far as its
// mask's bounds reach: an extent from 0 to 100 under a mask from 0 to 40, placed at 10, adds 10 to
// 50. Hidden children count in full.
QRectF Clip::extent() const
{
    if (!m_extent) {
        QRectF all = contentBounds();
        for (const auto& child : m_children) {
            const QRectF own = child->extent();
            all |= child->transform().mapRect(child->m_mask ? own & child->m_maskShape.boundingRect() : own);
        }
        m_extent = all;
    }
    return *m_extent;
}

void Clip::setWidth(double width)
{
    // The extent is unscaled, so the quotient is the whole new scale and not a factor on the old
    // one: content 50 wide set to 100 gets the scale 2.
    setScale(width / extent().width(), m_scaleY);
}

void Clip::setHeight(double height)
{
    setScale(m_scaleX, height / extent().height());
}

void Clip::setSize(double width, double height)
{
    setWidth(width);
    setHeight(height);
}

QTransform Clip::transform() const
{
    return QTransform::fromTranslate(x(), y()).rotate(m_rotation).scale(m_scaleX, m_scaleY);
}

QTransform Clip::stageTransform() const
{
    // The left factor applies first: from this clip to its parent, then onwards to the stage.
    return m_parent ? transform() * m_parent->stageTransform() : transform();
}

void Clip::pin(QPointF own, QPointF inParent)
{
    // Only the position changes. If the point now maps to 30 in the parent and should be at 50,
    // the clip moves by 20.
    setPosition(m_position + inParent - transform().map(own));
}

QPointF Clip::pointer() const
{
    return fromStage(stage().pointerPosition());
}

void Clip::setAlpha(double alpha)
{
    m_alpha = alpha;
    m_item->setOpacity(alpha);
}

void Clip::setVisible(bool visible)
{
    m_visible = visible;
    m_item->setVisible(drawn());
}

bool Clip::showing() const
{
    return m_onStage && m_visible && (!m_parent || m_parent->showing());
}

void Clip::setMask(const Ptr<Clip>& mask)
{
    // The two must share a parent, because the mask's outline reaches the clip's coordinates
    // through the parent's. Each clip takes one mask for good, and a mask serves one clip.
    Q_ASSERT(!m_mask && !mask->m_masked && mask->m_parent == m_parent);
    m_mask = mask;
    mask->m_masked = this;
    mask->m_item->hide();
    m_item->setFlag(QGraphicsItem::ItemClipsToShape);
    m_item->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    updateMaskShape();
}

void Clip::setShadow(const Shadow& shadow)
{
    auto* effect = new QGraphicsDropShadowEffect;
    // An angle of 90 turns the distance 4 into the offset (0, 4), which is downwards.
    effect->setOffset(QTransform().rotate(shadow.angle).map(QPointF(shadow.distance, 0)));
    effect->setBlurRadius(shadow.blur);
    effect->setColor(shadow.color);
    // The item takes ownership of the effect and deletes the one it had.
    m_item->setGraphicsEffect(effect);
}

void Clip::setCached(bool cached)
{
    m_item->setCacheMode(cached ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
}

// Leaves this clip's own transform, opacity and mask to the caller, and applies those of each
// child before descending. Children are drawn in list order, so later ones cover earlier ones.
void Clip::render(QPainter& painter) const
{
    painter.save();
    paintOffStage(painter);
    painter.restore();
    for (const auto& child : m_children) {
        if (!child->drawn() || child->m_alpha <= 0)
            continue;
        painter.save();
        painter.setTransform(child->transform(), true);
        // Opacities multiply down the tree: 0.5 inside 0.5 gives 0.25.
        painter.setOpacity(painter.opacity() * child->m_alpha);
        // Has to follow the transform, since the mask shape is in the child's coordinates.
        if (child->m_mask)
            painter.setClipPath(child->m_maskShape, Qt::IntersectClip);
        child->render(painter);
        painter.restore();
    }
}

// Takes a point in this clip's coordinates and finds the topmost clip there. The extent rejects
// most misses before any child is asked.
Clip* Clip::hitTest(QPointF point)
{
    if (!drawn() || !m_interactive || !extent().contains(point) || (m_mask && !m_maskShape.contains(point)))
        return nullptr;
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
        bool invertible = false;
        // A child scaled to zero has no inverse and cannot be hit.
        const QPointF inChild = (*child)->transform().inverted(&invertible).map(point);
        // With children that are not interactive, a hit on one counts as a hit on this clip, which
        // is how a button takes the pointer as a whole.
        if (Clip* hit = invertible ? (*child)->hitTest(inChild) : nullptr)
            return m_childrenInteractive ? hit : this;
    }
    return contentContains(point) ? this : nullptr;
}

QPainterPath Clip::outline() const
{
    QPainterPath path;
    path.addRect(contentBounds());
    return path;
}

void Clip::contentChanged()
{
    // Comes before update(), so that the repaint covers the new bounds.
    updateItemBounds();
    m_item->update();
    extentChanged();
    if (m_masked)
        m_masked->updateMaskShape();
}

// The clip's own extent does not depend on its transform, so only the ancestors' extents are
// cleared.
void Clip::transformChanged()
{
    if (m_parent)
        m_parent->extentChanged();
    if (m_mask)
        updateMaskShape();
    if (m_masked)
        m_masked->updateMaskShape();
}

void Clip::extentChanged()
{
    // A clip whose extent is unknown has no ancestor whose extent is known.
    for (Clip* clip = this; clip && clip->m_extent; clip = clip->m_parent)
        clip->m_extent.reset();
}

void Clip::updateMaskShape()
{
    // Leads from the mask to the common parent and back into this clip: an outline from 0 to 50 on
    // a mask at 30 becomes 20 to 70 in a clip at 10.
    m_maskShape = (m_mask->transform() * transform().inverted()).map(m_mask->outline());
    updateItemBounds();
    if (m_parent)
        m_parent->extentChanged();
}

void Clip::updateItemBounds()
{
    const QRectF painted = paintedBounds();
    // The flag is never set again: the scene would not wipe what such an item drew last.
    if (!painted.isNull() || m_mask)
        m_item->setFlag(QGraphicsItem::ItemHasNoContents, false);
    m_item->setBounds(m_mask ? m_maskShape.boundingRect() : painted);
}

} // namespace platform
