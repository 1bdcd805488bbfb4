/*
 * Shows the selected entry's label and, on a click, a list of the entries in the shared layer mc.
 * The click goes through events to open, which empties the layer, fills the list and lays it out.
 * A click on a row comes back through events to pick, which selects, sends the change and closes
 * the list after a short delay. Rows are matched to entries by index alone, and between openings
 * there may be more or fewer of them than entries.
 */
#include "kit/select_2/select_2.h"

#include "kit/scroll/scroll.h"
#include "utils/loose_values.h"

#include <algorithm>

namespace kit {

namespace {
constexpr double labelInset = 3;
constexpr double margin = 20;
constexpr double narrowestLabel = 350;
constexpr double markGap = 5;
constexpr double rowGap = 1;
constexpr double roomAroundList = 100;
constexpr double lowestListTop = 100;
constexpr int closingDelay = 100; // ms, for the user to see the mark move
} // namespace

select_2::select_2() : protokol_ekranu({})
{
    txt->setWrapping(false);
    setSize(mc_tlo->width(), mc_tlo->height());
    refreshLabel();
    przemianuj_na_link(this);
    mc_arr.push_back(this);
}

select_2::~select_2()
{
    // mc_arr holds bare pointers, so a field that stayed in it would leave a dangling one behind.
    std::erase(mc_arr, this);
}

void select_2::setWidth(double width)
{
    mc_tlo->setWidth(width);
    mc_rozwijanie->setX(mc_tlo->width() - mc_rozwijanie->width());
    // The label gets what mc_rozwijanie and the two insets leave: in a field 200 wide with a
    // mc_rozwijanie of 30 that is 164.
    txt->setWidth(width - 2 * labelInset - mc_rozwijanie->width());
    txt->setX(labelInset);
}

void select_2::setHeight(double height)
{
    mc_tlo->setHeight(height);
    mc_rozwijanie->setHeight(height - 2);
    mc_rozwijanie->setY(1);
    txt->setPosition({labelInset, metody::round(height / 2 - txt->height() / 2)});
}

void select_2::addItem(const QVariant& data, const QString& label, bool blokuj_wybor)
{
    m_entries.push_back({data, label, blokuj_wybor});
    refreshLabel();
}

void select_2::removeAll()
{
    m_entries.clear();
    m_subject.clear();
    setSelectedIndex(0);
}

void select_2::setSelectedIndex(int index)
{
    m_selected = index >= 0 && index < std::ssize(m_entries) ? index : 0;
    refreshLabel();
}

QVariant select_2::selectedData() const
{
    if (m_disabled || m_entries.empty() || !utils::isTruthy(m_entries[m_selected].data))
        return 0;
    return m_entries[m_selected].data;
}

void select_2::setSelectedData(const QVariant& data)
{
    const auto found = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return utils::looselyEqual(entry.data, data); });
    // Without a match the index equals the number of entries, which setSelectedIndex takes as out
    // of range and turns into 0.
    setSelectedIndex(int(found - m_entries.begin()));
}

QString select_2::selectedLabel() const
{
    return m_disabled || m_entries.empty() ? QString() : m_entries[m_selected].label;
}

void select_2::setDisabled(bool disabled)
{
    m_disabled = disabled;
    setAlpha(disabled ? 0.4 : 1);
    // Both flags count here and in setLocked, so unlocking a disabled field does not make it a
    // button again.
    setButton(!m_disabled && !m_locked);
    refreshLabel();
}

void select_2::setLocked(bool locked)
{
    m_locked = locked;
    mc_tlo->setAlpha(locked ? 0.5 : 1);
    mc_rozwijanie->mc_strz->setVisible(!locked);
    setButton(!m_disabled && !m_locked);
}

void select_2::setAlign(platform::Align align)
{
    txt->setFormat(txt->format().aligned(align));
    refreshLabel();
}

void select_2::zamknij_rozwiniecie()
{
    if (const auto overlay = mc.lock())
        metody::wyczysc_obiekt(*overlay);
}

void select_2::events(const Event& event)
{
    const auto row =
        std::ranges::find_if(m_rows, [&](const auto& candidate) { return event.from(candidate); });
    if (row != m_rows.end())
        pick(int(row - m_rows.begin()));
    else if (event.from(m_backdrop))
        zamknij_rozwiniecie();
    else if (!m_disabled && !m_locked)
        open();
}

void select_2::open()
{
    const auto overlay = mc.lock();
    if (!overlay)
        return;
    zamknij_rozwiniecie();
    if (!m_list) {
        m_backdrop = overlay->add<clips::Backdrop>("mc_rozwiniecie_tlo", {}, Qt::black, 0.8);
        listenTo(*m_backdrop, event::click);
        m_list = overlay->add<scroll>("list");
    }
    // The layer was emptied above, so on later openings both have to be put back, the backdrop
    // first so that the list lies over it.
    overlay->addChild(m_backdrop);
    overlay->addChild(m_list);
    fillList();
    ustaw_scene();
}

void select_2::fillList()
{
    m_list->wyczysc_elementy();
    if (!m_subject.isEmpty()) {
        if (!m_header)
            m_header = std::make_shared<clips::mc_select_subject>();
        m_header->txt->setText(m_subject);
        m_list->dodaj_element(m_header);
    }
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        // Rows are never removed and the index grows by one, so equality is enough to find the
        // first missing row. A blocked entry gets a row too, which keeps the indexes equal: with
        // A, a blocked B and C, a click on C picks 2.
        if (index == m_rows.size()) {
            m_rows.push_back(std::make_shared<clips::mc_select_item_2>());
            m_rows.back()->setName("mc_item");
            przemianuj_na_link(m_rows.back());
        }
        m_rows[index]->txt->setMarkup(m_entries[index].label);
        if (!m_entries[index].blokuj_wybor)
            m_list->dodaj_element(m_rows[index]);
    }
    markSelectedRow();
    refreshLabel();
}

void select_2::pick(int index)
{
    setSelectedIndex(index);
    markSelectedRow();
    dispatch(event::change);
    platform::after(closingDelay, this, zamknij_rozwiniecie);
}

void select_2::markSelectedRow()
{
    for (int index = 0; index < std::ssize(m_rows); ++index)
        m_rows[index]->mc_radio->mc_set->setVisible(index == m_selected);
}

void select_2::refreshLabel()
{
    txt->setVisible(!m_disabled);
    // A text given by setText is replaced here, so it lasts only until the entries, the selection,
    // the alignment or the disabled state are set or the list is opened.
    txt->setText(m_entries.empty() ? " " : m_entries[m_selected].label);
}

std::span<const Ptr<clips::mc_select_item_2>> select_2::currentRows() const
{
    // Five rows kept from before and three entries now give three; two rows and four entries give
    // two. An index into the span therefore fits both vectors.
    return std::span(m_rows).first(std::min(m_rows.size(), m_entries.size()));
}

void select_2::ustaw_scene()
{
    const auto overlay = mc.lock();
    if (!m_list || !overlay)
        return;
    // The layer may be scaled, so the stage is measured in the layer's own units: 768 at a scale
    // of 2 is 384.
    const double stageWidth = szerokosc_sceny / overlay->scaleX();
    const double stageHeight = wysokosc_sceny / overlay->scaleY();
    m_backdrop->setSize(stageWidth, stageHeight);

    const bool hasHeader = m_header && !m_subject.isEmpty();
    const auto rows = currentRows();
    double labelWidth = std::max(narrowestLabel, hasHeader ? metody::round(m_header->txt->width()) : 0);
    for (const auto& row : rows)
        labelWidth = std::max(labelWidth, metody::round(row->txt->width()));
    const double markRoom = rows.empty() ? 0 : rows.front()->mc_radio->width() + markGap;
    const double rowWidth = labelWidth + 2 * margin + markRoom;

    double top = 0;
    if (hasHeader) {
        m_header->txt->setPosition({margin + markGap, margin});
        m_header->mc_tlo->setSize(rowWidth, metody::round(m_header->txt->height() + 2 * margin));
        top = m_header->height() + rowGap;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        clips::mc_select_item_2& row = *rows[index];
        row.txt->setPosition({margin + markRoom, margin});
        row.mc_tlo->setSize(rowWidth, metody::round(row.txt->height() + 2 * margin));
        row.mc_radio->setX(margin);
        metody::centreDown(*row.mc_radio, row.mc_tlo->height());
        row.setY(top);
        // A blocked row is placed but takes up no height, so the next row gets the same top.
        if (!m_entries[index].blokuj_wybor)
            top += row.height() + rowGap;
    }

    const double listWidth = std::min(rowWidth, stageWidth);
    const double listHeight = std::min(top, stageHeight - roomAroundList);
    m_list->fitTo(listWidth, listHeight);
    // On a stage 1024 high, a list of 600 would centre at 212 and is held at 100, while one of 900
    // centres at 62.
    m_list->setPosition({metody::round(stageWidth / 2 - listWidth / 2),
                         std::min(lowestListTop, metody::round(stageHeight / 2 - listHeight / 2))});
}

} // namespace kit
