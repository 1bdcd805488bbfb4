#pragma once

#include "app/data.h"
#include "app/lang.h"
#include "app/metody_display.h"
#include "kit/communication/connections.h"
#include "platform/base/numbers.h"
#include "platform/base/protokol_ekranu.h"
#include "platform/services.h"

/// What every screen works with.
namespace app {

using kit::alert_connection;
using kit::confirm_connection;
using kit::komunikat_connection;
using platform::Clip;
using platform::Event;
using platform::numberText;
using platform::protokol_ekranu;
using platform::Ptr;
namespace event = platform::event;

/// The words that several classes report. The others stand in the header of their class.
namespace word {
inline constexpr std::string_view wybrano_ok = "wybrano_ok";
inline constexpr std::string_view wybrano_anuluj = "wybrano_anuluj";
inline constexpr std::string_view wylacz = "wylacz";
} // namespace word

/// An area with its unit: "12.5 m²".
inline QString areaText(double area)
{
    return numberText(area) + ' ' + lang.txt[22];
}

/// A thickness with its unit: "70 mm".
inline QString thicknessText(double thickness)
{
    return numberText(thickness) + ' ' + lang.txt[33];
}

/// Asks "Delete this item?". Only YES has an effect.
inline void askToDelete(kit::Answer onYes)
{
    confirm_connection::set_confirm(std::move(onYes), {}, {}, lang.txt[15], lang.txt[16]);
}

} // namespace app
