/*
 * Gives text inputs, buttons and combo boxes their text format, and the inputs and combos their
 * padding. Some presets are derived from others, so a change to ts_2, ts_4 or ts_4_b also reaches
 * those made from it; the kind picks among them.
 */
#include "app/style.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/text_input.h"

namespace app::style {

using platform::Align;
using platform::Face;
using platform::TextFormat;
using platform::Weight;

namespace {

constexpr double inputPadding = 10;
constexpr double comboPadding = 8;
constexpr double highRow = 36;
constexpr double lowRow = 22;
constexpr QColor darkRed(0xA4, 0, 0);

[[maybe_unused]] constexpr TextFormat ts_1{12, QColor(0x0E, 0x36, 0x8B), Weight::Bold, Align::Left,
                                           Face::DINPro};
constexpr TextFormat ts_2{26, QColor(0x4D, 0x4D, 0x4D), Weight::Bold, Align::Right, Face::FuturaPLHv};
constexpr TextFormat ts_4{.size = 26, .color = QColor(0, 0, 0), .face = Face::DINPro};
constexpr TextFormat ts_4_b{.size = 14, .color = darkRed, .face = Face::DINPro, .leading = 50};
constexpr TextFormat ts_5 = ts_4.sized(14);
[[maybe_unused]] constexpr TextFormat ts_5_b = ts_5.colored(darkRed);
constexpr TextFormat ts_6{20, QColor(0x66, 0x66, 0x66), Weight::Regular, Align::Center, Face::FuturaPLHv};

// Keeps the face that the control has at the time, so one set by an earlier call for another kind
// stays.
TextFormat ts_3(Face controlsOwn)
{
    TextFormat format = ts_2.aligned(Align::Left);
    format.face = controlsOwn;
    return format;
}

TextFormat ts_4_c(unsigned colour)
{
    // QColor takes a QRgb as opaque whatever its top byte holds, so 0xRRGGBB needs no alpha.
    return ts_4_b.colored(QColor(QRgb(colour)));
}

} // namespace

void ustaw_text_input(platform::TextInput& control, int kind)
{
    control.setFormat(kind == 3 ? ts_6 : kind == 2 ? ts_3(control.format().face) : ts_2);
    control.setPadding(inputPadding);
}

void ustaw_button(platform::PushButton& button, int /*kind*/)
{
    button.setFormat(ts_4);
}

void ustaw_combo_box(platform::ComboBox& combo, int kind, unsigned colour)
{
    combo.setFormat(kind == 3 ? ts_4_c(colour) : kind == 2 ? ts_4_b : ts_4);
    // The rows get ts_5 whatever the kind, so the colour of kind 3 goes only into the combo's own
    // format.
    combo.setRows(kind == 2 ? lowRow : highRow, ts_5);
    combo.setPadding(comboPadding);
}

} // namespace app::style
