#pragma once

#include "app/kalkulator/kalkulator.h"
#include "support/driver.h"

namespace support {

/// The driver with the real shell on its stage, at the start screen with its texts live.
class AppDriver : public Driver {
public:
    /// The variant is a stored choice such as "bl_fr".
    explicit AppDriver(const QString& variant = "bl_en", QSize window = {640, 1136});

    /// Opens the form for a new wall, from the start screen or the list of walls.
    void openWallForm();
    /// Types a new wall's area and accepts it, which leads to the list.
    void addWall(const QString& area);
    /// From the list of walls to the first page of the results screen.
    void goToParameters();
    /// From the list of walls to the second page, with the wheels left as they are.
    void goToResults();

    /// The walls screen, which must be showing.
    static Ptr<app::sciany> wallsScreen();
    /// Its live list.
    static const app::lista_scian& walls();

    Ptr<app::kalkulator> shell;
};

} // namespace support
