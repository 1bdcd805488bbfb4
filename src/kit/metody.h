#pragma once

#include "app/metody_display.h"
#include "platform/base/numbers.h"
#include "platform/base/protokol_ekranu.h"
#include "platform/services.h"

namespace kit {

using platform::Clip;
using platform::Event;
using platform::protokol_ekranu;
using platform::Ptr;
namespace event = platform::event;

/// The kit's helpers: the application's own under the kit's name, and one more.
namespace metody {

using app::metody::centreAcross;
using app::metody::centreDown;
using app::metody::clone;
using app::metody::formatuj_int;
using app::metody::formatuj_liczbe;
using app::metody::idz_do;
using app::metody::odleglosc;
using app::metody::return_rgb_hex;
using app::metody::round;
using app::metody::skaluj_mc;
using app::metody::str2number;
using app::metody::wyczysc_obiekt;

/// Makes the clip a button whose clicks go to the owner's handler.
template <class Owner, class Handler>
void przemianuj_na_link(Clip& clip, Owner* owner, Handler handler)
{
    platform::makeButton(clip, owner, handler);
}

} // namespace metody

} // namespace kit
