#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// An editable line without a frame of its own. It shows its focus on the box that it lies on.
class FramelessField : public platform::TextInput {
public:
    explicit FramelessField(Ptr<Box> background)
        : TextInput({294, 40}, {{theme::clear}, theme::blue, theme::body, 7}),
          m_background(std::move(background))
    {
    }

protected:
    void showFocus(bool focused) override
    {
        BoxStyle frame = theme::inputFrame;
        if (focused)
            frame.border = theme::blue;
        m_background->setStyle(frame);
    }

private:
    const Ptr<Box> m_background;
};

class InputClip : public Clip {
public:
    const Ptr<Box> mc_tlo = add<Box>("mc_tlo", {}, QSizeF(300, theme::touchSize), theme::inputFrame);
    const Ptr<FramelessField> txt = add<FramelessField>("txt", {}, mc_tlo);
};

} // namespace clips
