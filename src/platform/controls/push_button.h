#pragma once

#include "platform/controls/control_look.h"
#include "platform/text_field.h"

namespace platform {

/// The standard button: a frame that darkens while pressed, with a caption centred in it. It takes the
/// pointer as a whole, and a caption that is too long for it is set smaller.
class PushButton : public Clip {
public:
    PushButton(QSizeF size, const ControlLook& look);

    /// Takes markup.
    void setCaption(const QString& caption);
    void setFormat(const TextFormat& format);
    void setFrame(const BoxStyle& frame);
    void setWidth(double width) override;
    void setHeight(double height) override;

    const Ptr<Box> mc_tlo;
    const Ptr<TextField> txt;

protected:
    void pressedChanged(bool pressed) override;
    /// Keeps the caption out of the frame's edges, where a subclass draws something else.
    void setCaptionMargins(const QMarginsF& margins);
    virtual void resized() {}

private:
    void layOutCaption();

    QColor m_fill;
    QMarginsF m_margins;
};

} // namespace platform
