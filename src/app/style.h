#pragma once

namespace platform {
class ComboBox;
class PushButton;
class TextInput;
} // namespace platform

/// Text presets for the standard controls.
namespace app::style {

/// Kind 2 is for expressions, kind 3 is small and centred, and any other is for numbers.
void ustaw_text_input(platform::TextInput& control, int kind = 0);
void ustaw_button(platform::PushButton& button, int kind = 0);
/// Kind 3 shows its text in the colour, 0xRRGGBB; kind 2 is red with low rows.
void ustaw_combo_box(platform::ComboBox& combo, int kind = 0, unsigned colour = 0);

} // namespace app::style
