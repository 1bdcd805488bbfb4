#pragma once

#include "clips/kit/wheel_clips.h"
#include "kit/metody.h"

#include <QVariant>

#include <array>

namespace kit {

namespace word {
inline constexpr std::string_view zmieniono_wybor = "zmieniono_wybor";
}

/// An item of a picker wheel.
struct pozycja_wyboru_rekord {
    QVariant data;
    QString label;
};

/// The item that a wheel has been turned to.
struct zmiana_wyboru_rekord {
    int i_selected = 0;
    QVariant data;
};

/// The picker wheel: a column of labels that is dragged up and down, glides on when let go, and snaps to
/// the one nearest its band. It reports in every frame in which that item has changed, also in the middle
/// of a drag; what its owner does to it is never reported.
class select final : public protokol_ekranu<clips::WheelClip, zmiana_wyboru_rekord> {
public:
    select();

    void ustaw_event_name(std::string_view type) { event_param = type; }
    void ustaw_szerokosc(double width);
    void ustaw_wysokosc(double height);
    /// A label that is too long for the wheel is set smaller.
    void ustaw_wielkosc_czcionki(int size);
    void ustaw_scene() override;

    void addItem(const pozycja_wyboru_rekord& item);
    void removeAll();

    /// An index outside the list selects the item at that end.
    void setSelectedIndex(int index);
    /// Nothing when the wheel is empty.
    std::optional<pozycja_wyboru_rekord> get_selected_data() const;
    /// The first item with that data.
    std::optional<int> indexOf(const QVariant& data) const;

private:
    struct Item {
        pozycja_wyboru_rekord record;
        Ptr<clips::mc_select_item> clip;
    };

    int lastIndex() const { return std::max(0, int(m_items.size()) - 1); }
    double clamped(double offset) const;

    void events(const Event& event) override;
    void grabbed();
    void letGo();
    void step(int direction);

    void enterFrame();
    void drag();
    void glide();
    void settle();
    void snap();
    void turnTo(double offset);
    void reportSelected();

    void fitItem(clips::mc_select_item& clip) const;
    void layOutColumn();

    const Ptr<Clip> m_column = mc->add("column");
    const Ptr<Clip> m_touchColumn = mc_t->add("touch_column");
    const Ptr<platform::Box> m_wheelArea = m_touchColumn->add<platform::Box>("wheel_area");
    /// Keeps a drag going above and below the wheel.
    const Ptr<platform::Box> m_dragArea = m_touchColumn->add<platform::Box>("drag_area");

    std::vector<Item> m_items;
    int m_selected = 0;
    int m_fontSize = 16;
    double m_offset = 0; ///< Of the column: 0 or negative.

    // The phases, of which several can be on at once
    bool m_dragging = false;
    bool m_gliding = false;
    bool m_snapping = false;

    double m_grab = 0;
    std::array<double, 3> m_dragged{}; ///< The offsets of the last three dragged frames, latest first.
    double m_speed = 0;
};

} // namespace kit
