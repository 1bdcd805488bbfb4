/*
 * Turns a wheel of labels by a single number, the column's offset, from which the place, size and
 * transparency of the items follow. Pointer events switch the phases on and off; enterFrame then
 * drags, glides and settles in that order and lays the column out once at the end. While the wheel
 * turns, the selection follows the offset through turnTo, which reports a change. setSelectedIndex
 * goes the other way, from the selection to the offset, and reports nothing.
 */
#include "kit/select/select.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double pitch = 36; // of the offset per item; the rows themselves are higher
constexpr double itemHeight = 70;
constexpr double braking = 2;  // per frame
constexpr double snapStep = 2; // per frame
constexpr double shrinkPerPitch = 0.12;
constexpr double smallestScale = 0.2;
constexpr int fadeExponent = 4;

double offsetOf(int index)
{
    return -pitch * index;
}

/// Half-way between two items, the earlier one.
int indexAt(double offset)
{
    return std::abs(platform::toInt(metody::round(offset / pitch)));
}

// The item at the offset has scale 1, its neighbours 0.88 and the next ones 0.76. Seven items away
// the formula would give 0.16, so the floor of 0.2 holds.
double scaleOf(int index, double offset)
{
    return std::max(smallestScale, 1 - shrinkPerPitch * std::abs(offset - offsetOf(index)) / pitch);
}

// Stops exactly on the target instead of passing it, which lets glide test the speed for 0 and
// settle compare offsets with plain equality.
double approach(double value, double target, double step)
{
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

select::select() : protokol_ekranu("select_event")
{
    bt_up->setVisible(false);
    bt_down->setVisible(false);
    przemianuj_na_link(bt_up, bt_down);

    mc->setMask(mc_maska);
    m_dragArea->setVisible(false);
    for (const auto type : {event::press, event::release, event::rollOut})
        listenTo(*m_touchColumn, type);

    ustaw_scene();
    platform::everyFrame(this, &select::enterFrame);
}

void select::ustaw_szerokosc(double width)
{
    mc_tlo->setWidth(width);
    ustaw_scene();
}

void select::ustaw_wysokosc(double height)
{
    mc_tlo->setHeight(height);
    ustaw_scene();
}

void select::ustaw_wielkosc_czcionki(int size)
{
    m_fontSize = size;
    ustaw_scene();
}

void select::ustaw_scene()
{
    const double width = mc_tlo->width();
    const double height = mc_tlo->height();
    mc_maska->setSize(width, height);
    mc_tlo_set->setWidth(width);
    mc_tlo_set->setY(metody::round(height / 2 - mc_tlo_set->height() / 2));
    mc->setY(mc_tlo_set->y());
    mc_t->setY(mc_tlo_set->y());
    m_wheelArea->setSize(width, height);
    m_dragArea->setWidth(width);

    for (const auto& item : m_items)
        fitItem(*item.clip);
    layOutColumn();
}

void select::addItem(const pozycja_wyboru_rekord& item)
{
    const auto clip = m_column->add<clips::mc_select_item>("mc_select_item");
    fitItem(*clip);
    clip->txt->setText(item.label);
    metody::centreDown(*clip->txt, itemHeight);
    m_items.push_back({item, clip});
    setSelectedIndex(m_selected);
}

void select::removeAll()
{
    metody::wyczysc_obiekt(*m_column);
    m_items.clear();
    m_selected = 0;
}

void select::setSelectedIndex(int index)
{
    m_selected = std::clamp(index, 0, lastIndex());
    m_offset = offsetOf(m_selected);
    layOutColumn();
}

std::optional<pozycja_wyboru_rekord> select::get_selected_data() const
{
    return m_items.empty() ? std::nullopt : std::optional(m_items[m_selected].record);
}

std::optional<int> select::indexOf(const QVariant& data) const
{
    const auto found = std::ranges::find(m_items, data, [](const Item& item) { return item.record.data; });
    return found == m_items.end() ? std::nullopt : std::optional(int(found - m_items.begin()));
}

double select::clamped(double offset) const
{
    // With three items the range is -72 to 0; an empty wheel has a lastIndex of 0, so only 0
    // remains.
    return std::clamp(offset, offsetOf(lastIndex()), 0.0);
}

void select::events(const Event& event)
{
    if (event.type == event::click)
        step(event.from(bt_up) ? -1 : 1);
    else if (event.type != event::press)
        letGo();
    else if (!m_items.empty())
        grabbed();
}

void select::grabbed()
{
    m_dragArea->setVisible(true);
    // Measured in the column, which moves with the offset, while drag reads the pointer in mc,
    // which stands still. Pressed at 10 in mc with the offset at -36, the grab is 46; a pointer at
    // 4 then gives -42.
    m_grab = m_touchColumn->pointer().y();
    // A drag measures its speed from its own frames only: the offsets of an earlier drag would fling
    // the wheel on a mere tap.
    m_dragged.fill(m_offset);
    m_dragging = true;
}

void select::letGo()
{
    m_dragging = false;
    m_dragArea->setVisible(false);
    m_gliding = true;
}

void select::step(int direction)
{
    if (m_items.empty())
        return;
    m_selected = std::clamp(m_selected + direction, 0, lastIndex());
    snap();
    reportSelected();
}

void select::enterFrame()
{
    if (!m_dragging && !m_gliding && !m_snapping)
        return;
    if (m_dragging)
        drag();
    if (m_gliding)
        glide();
    if (m_snapping)
        settle();
    layOutColumn();
}

void select::drag()
{
    m_dragged = {clamped(mc->pointer().y() - m_grab), m_dragged[0], m_dragged[1]};
    // The frame before this one, in which the finger was not yet being lifted.
    m_speed = m_dragged[1] - m_dragged[2];
    turnTo(m_dragged[0]);
}

void select::glide()
{
    if (m_speed != 0) {
        // A speed of 7 moves the offset by 5, 3, 1 and 0, and in that last frame the wheel snaps.
        // At either end the offset is held while the speed runs out.
        m_speed = approach(m_speed, 0, braking);
        turnTo(clamped(m_offset + m_speed));
    }
    if (m_speed == 0) {
        m_gliding = false;
        snap();
    }
}

void select::snap()
{
    m_offset = offsetOf(m_selected);
    // After a step no other phase may be on, and without this flag enterFrame would return early
    // and not draw the new offset.
    m_snapping = true;
}

void select::settle()
{
    m_offset = approach(m_offset, offsetOf(m_selected), snapStep);
    m_snapping = m_offset != offsetOf(m_selected);
}

void select::turnTo(double offset)
{
    m_offset = offset;
    if (const int index = indexAt(offset); std::exchange(m_selected, index) != index)
        reportSelected();
}

void select::reportSelected()
{
    report(word::zmieniono_wybor, {m_selected, m_items[m_selected].record.data});
}

void select::fitItem(clips::mc_select_item& clip) const
{
    const QSizeF size(mc_tlo_set->width(), itemHeight);
    clip.mc_tlo->setSize(size.width(), size.height());
    // Starts again from the full font size, so a label shrunk for a narrow wheel can grow back in
    // a wider one.
    clip.txt->setFormat(clip.txt->format().sized(m_fontSize));
    clip.txt->setWidth(size.width());
    clip.txt->shrinkToFit(size);
    metody::centreDown(*clip.txt, itemHeight);
}

/// The item nearest the band keeps its place in the column; the others are stacked against it.
void select::layOutColumn()
{
    const int nearest = indexAt(m_offset);
    const double width = mc_tlo_set->width();
    // With the second of three items selected and the offset at -36, its top is 36, so it shows at
    // 0. The first is 61.6 high and starts at -25.6, the third starts at 106.
    double top = pitch * nearest;
    for (int index = 0; index < nearest; ++index)
        top -= itemHeight * scaleOf(index, m_offset);

    for (int index = 0; index < std::ssize(m_items); ++index) {
        const double scale = scaleOf(index, m_offset);
        Clip& clip = *m_items[index].clip;
        clip.setScale(scale);
        clip.setAlpha(std::pow(scale, fadeExponent));
        clip.setPosition({metody::round(width / 2 - width * scale / 2), top});
        top += itemHeight * scale;
    }

    const double bottom = top;
    m_column->setY(m_offset);
    m_touchColumn->setY(m_offset);
    m_dragArea->setY(-bottom);
    m_dragArea->setHeight(3 * bottom);
    // Cancels the positions of mc_t and of the column, so the area stays at the top of the wheel
    // while its parent moves.
    m_wheelArea->setY(-mc_t->y() - m_offset);
}

} // namespace kit
