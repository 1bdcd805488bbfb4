#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// A sliding switch and its caption on a card, so that it reads on any ground.
class HintsSwitchClip : public Frames {
public:
    static constexpr int offFrame = 1;
    static constexpr int onFrame = 2;

    HintsSwitchClip();

    /// Takes markup.
    void setCaption(const QString& caption);

    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {}, QSizeF(310, 80));
    const Ptr<TextField> txt = add<TextField>("txt", {124, 0}, theme::caption.colored(theme::deep));
};

} // namespace clips
