#pragma once

#include "kit/drukuj/druk_records.h"

namespace kit {

/// Draws an element with its top-left corner at (0, 0) and writes the defaults it used into the record.
/// `room` is the width between the page's margins. Null for a gap and for an element that lacks its clip.
platform::Ptr<platform::Clip> drawElement(druk_element_rekord& element, double room);

} // namespace kit
