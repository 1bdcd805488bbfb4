#pragma once

#include "app/kalkulator/hints/hints_switch.h"
#include "app/kalkulator/screen.h"
#include "clips/hints_clips.h"

namespace app {

/// The hints overlay: a page over the photo tool that shows what the current step asks of the user. A tap
/// anywhere but on its switch reports "wylacz".
class hints final : public protokol_ekranu<clips::HintsClip> {
public:
    explicit hints(std::string_view eventType);

    /// Page 1 is about the marker's corners, 2 about the outline and 3 about a rectangle's corners.
    void ustaw_strone(int nr);
    void ustaw_scene() override;

private:
    void events(const Event& event) override;

    const Ptr<hints_switch> bt_hints = add<hints_switch>("bt_hints", {clips::theme::margin, 0});
};

} // namespace app
