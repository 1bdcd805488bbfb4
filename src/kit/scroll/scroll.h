#pragma once

#include "kit/metody.h"
#include "platform/shapes.h"

#include <array>

namespace kit {

/// The drag scroller: a view of szerokosc_sceny by wysokosc_sceny onto larger content, moved by dragging
/// the content or a thumb, or by the wheel. It has no inertia, and its bars fade while they are not used.
///
/// It ends a drag itself only on a release over its own parts; the owner relays all other releases.
class scroll final : public protokol_ekranu<Clip> {
public:
    scroll();

    /// Adds the clip above the earlier ones, where it already is.
    void dodaj_element(const Ptr<Clip>& clip);
    void wyczysc_elementy();
    /// Also to be called after the content has changed.
    void ustaw_scene() override;
    void aktualizuj_pasek();
    /// Moves the thumbs to where the content is.
    void ustaw_pozycje_paska();
    /// Moves the content to where the thumbs are.
    void ustaw_pozycje_mc();
    void main_mouse_up();

    // The content's offset, 0 or negative. Setting it neither clamps nor moves the thumbs.
    double positionX() const { return m_holder->x(); }
    double positionY() const { return m_holder->y(); }
    void setPositionX(double x) { m_holder->setX(x); }
    void setPositionY(double y) { m_holder->setY(y); }

    double szerokosc_pasek_tlo = 12;
    double szerokosc_pasek = 12;

private:
    /// One direction of the view with its bar.
    struct Axis {
        bool vertical;
        Ptr<platform::Box> track;
        Ptr<platform::Box> thumb;
        double targetAlpha;
        bool thumbDragged = false;
        bool hovered = false;

        double along(QPointF point) const { return vertical ? point.y() : point.x(); }
        double length(const Clip& clip) const { return vertical ? clip.height() : clip.width(); }
        void place(Clip& clip, double position) const
        {
            vertical ? clip.setY(position) : clip.setX(position);
        }
        void resize(Clip& clip, double length) const
        {
            vertical ? clip.setHeight(length) : clip.setWidth(length);
        }
    };

    Axis makeAxis(bool vertical, const char* trackName, const char* thumbName);
    double viewLength(const Axis& axis) const { return axis.along({szerokosc_sceny, wysokosc_sceny}); }

    void events(const Event& event) override;
    void pressed(const Event& press);
    void hoverChanged(const Event& event);
    void enterFrame();
    void dragThumb(const Axis& axis);
    void dragContent(const Axis& axis);
    static void fade(const Axis& axis);
    void clamp();

    const Ptr<Clip> m_holder = add("holder");
    const Ptr<platform::Box> m_mask = add<platform::Box>("mask");
    const Ptr<Clip> m_content = std::make_shared<Clip>();
    Ptr<platform::Box> m_filler;
    std::array<Axis, 2> m_axes; ///< Vertical, horizontal.

    bool m_contentDragged = false;
    QPointF m_offsetAtPress;
    QPointF m_grab; ///< Within the content or the thumb.
};

} // namespace kit
