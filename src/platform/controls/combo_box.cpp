#include "platform/controls/combo_box.h"

#include "platform/stage.h"

namespace platform {

namespace {
constexpr double arrowRoom = 48;
constexpr double listGap = 4;
} // namespace

ComboBox::ComboBox(QSizeF size, const ControlLook& look)
    : PushButton(size, look), m_rowLook(look), m_rowHeight(size.height()), m_arrow(add<Shape>("arrow"))
{
    m_arrow->drawLine(QPolygonF({{-9, -4}, {0, 5}, {9, -4}}), look.accent, 3);
    setFormat(look.text.aligned(Align::Left));
    setPadding(look.padding);
    ComboBox::resized();
    listen(event::click, this, &ComboBox::openList);
}

void ComboBox::addItem(int data, const QString& label)
{
    m_items.push_back({data, label});
    setSelectedIndex(std::max(0, m_selected));
}

void ComboBox::removeAll()
{
    closeList();
    m_items.clear();
    setSelectedIndex(-1);
}

void ComboBox::setSelectedIndex(int index)
{
    m_selected = index >= 0 && index < std::ssize(m_items) ? index : -1;
    setCaption(m_selected < 0 ? QString() : m_items[m_selected].label.toHtmlEscaped());
}

int ComboBox::selectedData() const
{
    return m_selected < 0 ? 0 : m_items[m_selected].data;
}

void ComboBox::setPadding(double padding)
{
    m_rowLook.padding = padding;
    setCaptionMargins({padding, 0, arrowRoom, 0});
}

void ComboBox::setRows(double height, const TextFormat& format)
{
    m_rowHeight = height;
    m_rowLook.text = format;
}

void ComboBox::resized()
{
    m_arrow->setPosition({mc_tlo->width() - arrowRoom / 2, mc_tlo->height() / 2});
}

void ComboBox::stageChanged()
{
    closeList();
}

QPointF ComboBox::listPosition(double listHeight) const
{
    const double below = mc_tlo->height() + listGap;
    const QPointF above = toStage({0, -listGap - listHeight});
    const bool fitsBelow = toStage({0, below + listHeight}).y() <= stage().windowSize().height();
    return fitsBelow || above.y() < 0 ? toStage({0, below}) : above;
}

void ComboBox::openList()
{
    if (m_items.empty())
        return;
    m_overlay = stage().add<Box>("combo_overlay", {}, stage().windowSize());
    m_overlay->setModal(true);
    m_overlay->listen(event::click, this, &ComboBox::closeList);
    stage().listen(event::resize, this, &ComboBox::closeList);

    const QSizeF rowSize(mc_tlo->width(), m_rowHeight);
    const QSizeF listSize(rowSize.width(), m_rowHeight * m_items.size());
    BoxStyle frame = m_rowLook.frame;
    frame.border = m_rowLook.accent; // Sets the list off from the inputs that it covers.
    const auto list = m_overlay->add<Box>("combo_list", listPosition(listSize.height()), listSize, frame);
    list->setScale(stageTransform().m11(), stageTransform().m22());

    ControlLook look = m_rowLook;
    look.frame = {.radius = m_rowLook.frame.radius};
    for (int index = 0; index < std::ssize(m_items); ++index) {
        const auto row = list->add<PushButton>("row", {0, index * m_rowHeight}, rowSize, look);
        row->setFormat(
            look.text.aligned(Align::Left).colored(index == m_selected ? look.accent : look.text.color));
        row->setCaption(m_items[index].label.toHtmlEscaped());
        row->listen(event::click, this, [this, index] {
            if (index == m_selected)
                return;
            setSelectedIndex(index);
            dispatch(event::change);
        });
    }
}

void ComboBox::closeList()
{
    if (const auto overlay = std::exchange(m_overlay, nullptr); overlay && overlay->parent())
        overlay->parent()->removeChild(*overlay);
}

} // namespace platform
