#include "platform/controls/radio_button.h"

namespace platform {

namespace {
constexpr double markSize = 33;
constexpr double ringWidth = 3;
constexpr double dotRadius = 8;
constexpr double captionGap = 15;
} // namespace

RadioButton::RadioButton(const ControlLook& look, Ptr<Group> group) : m_group(std::move(group))
{
    const QPointF centre(markSize / 2, markSize / 2);
    add<Shape>("ring")->drawCircle(centre, (markSize - ringWidth) / 2, look.frame.fill,
                                   QPen(look.accent, ringWidth));
    m_dot = add<Shape>("dot");
    m_dot->drawCircle(centre, dotRadius, look.accent);
    m_dot->setVisible(false);
    m_caption = add<TextField>("txt", {markSize + captionGap, 0}, look.text.aligned(Align::Left));

    setChildrenInteractive(false);
    setButton(true);
    listen(event::click, this, [this] {
        if (selected())
            return;
        select();
        dispatch(event::change);
    });
}

void RadioButton::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->setY((markSize - m_caption->height()) / 2);
}

void RadioButton::select()
{
    if (const auto earlier = std::exchange(m_group->selectedDot, m_dot).lock())
        earlier->setVisible(false);
    m_dot->setVisible(true);
}

} // namespace platform
