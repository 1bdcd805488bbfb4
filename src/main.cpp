/*
 * Hands the program's description to the system runner, together with a function that opens the
 * stage and puts the calculator on it.
 */
#include "app/kalkulator/kalkulator.h"
#include "build_settings.h"
#include "platform/stage.h"
#include "platform/system/system.h"

namespace {

constexpr platform::system::Program program{
    "vantoscope", VANTOSCOPE_VERSION,
    "Shows what blowing insulation into cavity walls saves: energy, money, CO2 and the payback time.\n"
    "It opens a window, on the display that DISPLAY names."};

} // namespace

int main(int argc, char** argv)
{
    return platform::system::run(program, argc, argv, [] {
        constexpr QSize portrait(768, 1024);
        platform::Stage& stage = platform::stage();
        stage.setTitle("Vantoscope");
        stage.setIcon("art/app_icon.svg");
        // The portrait size is only the wish; the stage opens at what fittedToScreen makes of it.
        stage.open(platform::Stage::fittedToScreen(portrait));
        stage.add<app::kalkulator>("kalkulator");
    });
}
