#pragma once

#include "app/kalkulator/screen.h"

namespace app {

/// The footer: an empty place that the shell sizes and never shows.
class footer final : public protokol_ekranu<Clip> {
public:
    explicit footer(std::string_view eventType) : protokol_ekranu(eventType) {}
};

} // namespace app
