#pragma once

#include "app/kalkulator/screen.h"
#include "clips/help_clips.h"

namespace app {

/// The help overlay: two pages on how to use the calculator. Any tap on it reports "wylacz".
class help final : public protokol_ekranu<clips::HelpClip> {
public:
    explicit help(std::string_view eventType);

    /// Page 1 is about the ways of giving an area, 2 about the results.
    void ustaw_strone(int nr);
    void ustaw_scene() override;

private:
    void events(const Event& event) override;
};

} // namespace app
