#pragma once

#include "app/kalkulator/screen.h"
#include "clips/shell_clips.h"

namespace app {

/// The bottom bar: a strip with the product's name at its right end. No screen has one.
class bottom final : public protokol_ekranu<clips::BottomBarClip> {
public:
    explicit bottom(std::string_view eventType) : protokol_ekranu(eventType, {100, 40}) { ustaw_scene(); }

    void ustaw_scene() override
    {
        constexpr double logoMargin = 10;
        mc_tlo->setWidth(szerokosc_sceny);
        mc_logo->setX(szerokosc_sceny - mc_logo->width() - logoMargin);
    }
};

} // namespace app
