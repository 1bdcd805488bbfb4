#include "app/kalkulator/kalkulator.h"
#include "platform/stage.h"
#include "platform/system/system.h"

int main()
{
    return platform::system::run("vantoscope", [] {
        constexpr QSize portrait(768, 1024);
        platform::Stage& stage = platform::stage();
        stage.setTitle("Vantoscope");
        stage.setIcon("art/app_icon.svg");
        stage.open(platform::Stage::fittedToScreen(portrait));
        stage.add<app::kalkulator>("kalkulator");
    });
}
