#pragma once

#include "clips/hints_switch_clip.h"

namespace app {

/// The switch that decides whether the hint pages open by themselves; the hints overlay and the photo tool
/// each have one. A tablet's is swiped and a desktop's is clicked. Creating one brings the stored choice
/// into `data.pokazuj_hints`, and its owner has only to place it and to refresh it before showing it.
class hints_switch final : public clips::HintsSwitchClip {
public:
    hints_switch();

    /// Shows the live choice, which the other switch may have changed, and stores it.
    void ustaw_pozycje_bt_hints();

private:
    void swiped(const platform::Event& swipe);
    void choose(bool showHints);
};

} // namespace app
