/*
 * Scripts the shell through named widgets, each step relying on the screen the previous one left
 * showing.
 */
#include "support/app_driver.h"

#include "app/kalkulator/sciany/sciany.h"

namespace support {

AppDriver::AppDriver(const QString& variant, QSize window) : Driver(window)
{
    // "bl_fr" gives country "bl" and language "fr"; stored before the shell is added, so the
    // choice is there from its start.
    stores->write("language", {{"country", variant.left(2)}, {"language", variant.right(2)}});
    shell = stage->add<app::kalkulator>("kalkulator");
    frames();
}

void AppDriver::openWallForm()
{
    // The fallback is tapped without checking that it shows.
    tap(shows("bt_new_wall") ? "bt_new_wall" : "bt_new_wall_start");
}

void AppDriver::addWall(const QString& area)
{
    openWallForm();
    fill("ti_powierzchnia", area);
    tap("sciana_item/bt_ok");
}

void AppDriver::goToParameters()
{
    tap("bt_wyniki");
}

void AppDriver::goToResults()
{
    goToParameters();
    tap("bt_dalej");
}

Ptr<app::sciany> AppDriver::wallsScreen()
{
    return find<app::sciany>("sciany");
}

const app::lista_scian& AppDriver::walls()
{
    return *wallsScreen()->get_dane().dane_arr;
}

} // namespace support
