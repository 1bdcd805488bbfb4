#include "platform/controls/push_button.h"

#include <cmath>

namespace platform {

PushButton::PushButton(QSizeF size, const ControlLook& look)
    : mc_tlo(add<Box>("mc_tlo", {}, size, look.frame)),
      txt(add<TextField>("txt", {}, look.text.aligned(Align::Center))), m_fill(look.frame.fill)
{
    setChildrenInteractive(false);
    setButton(true);
    setCaptionMargins({look.padding, 0, look.padding, 0});
}

void PushButton::setCaption(const QString& caption)
{
    txt->setMarkup(caption);
    layOutCaption();
}

void PushButton::setFormat(const TextFormat& format)
{
    txt->setFormat(format);
    layOutCaption();
}

void PushButton::setFrame(const BoxStyle& frame)
{
    m_fill = frame.fill;
    mc_tlo->setStyle(frame);
}

void PushButton::setWidth(double width)
{
    mc_tlo->setWidth(width);
    layOutCaption();
    resized();
}

void PushButton::setHeight(double height)
{
    mc_tlo->setHeight(height);
    layOutCaption();
    resized();
}

void PushButton::pressedChanged(bool pressed)
{
    mc_tlo->setFill(pressed ? pressedShade(m_fill) : m_fill);
}

void PushButton::setCaptionMargins(const QMarginsF& margins)
{
    m_margins = margins;
    layOutCaption();
}

void PushButton::layOutCaption()
{
    const QRectF room = mc_tlo->extent().marginsRemoved(m_margins);
    txt->setWidth(room.width());
    txt->shrinkToFit(room.size());
    txt->setPosition({room.left(), std::max(0.0, std::floor(room.center().y() - txt->height() / 2 + 0.5))});
}

} // namespace platform
