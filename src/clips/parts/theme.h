#pragma once

#include "platform/controls/control_look.h"

/// The look: every colour, radius and text style that more than one clip uses.
namespace clips::theme {

using platform::Align;
using platform::BoxStyle;
using platform::ControlLook;
using platform::TextFormat;
using platform::Weight;

constexpr QColor rgb(unsigned value)
{
    return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

inline constexpr QColor deep = rgb(0x0B3C52);  ///< The top bar, headings, backdrops.
inline constexpr QColor blue = rgb(0x0183B4);  ///< Secondary actions, icons, figures, the focus ring.
inline constexpr QColor amber = rgb(0xFFB627); ///< The one main action of a screen.
inline constexpr QColor paper = rgb(0xF3F6F8);
inline constexpr QColor white = rgb(0xFFFFFF);
inline constexpr QColor line = rgb(0xD5DEE4);
inline constexpr QColor ink = rgb(0x1C2B33);
inline constexpr QColor muted = rgb(0x5B6B75);
inline constexpr QColor tint = rgb(0xDFF1F8);
inline constexpr QColor mist = rgb(0x9FCBDD); ///< Quiet text on deep.
inline constexpr QColor red = rgb(0xC62828);
inline constexpr QColor green = rgb(0x3E9B62);
inline constexpr QColor brick = rgb(0xC8664A);
inline constexpr QColor measuringRed = rgb(0xFF0000); ///< What is drawn on a photo.
inline constexpr QColor veil(0x0B, 0x3C, 0x52, 240);  ///< Deep, for a panel that lies over a photo.
inline constexpr QColor clear(0, 0, 0, 0);

inline constexpr double stageWidth = 640; ///< Clips are drawn for the smallest stage.
inline constexpr double stageHeight = 1136;
inline constexpr QSizeF stageSize(stageWidth, stageHeight);
inline constexpr double topBarHeight = 100;
inline constexpr double margin = 20;
inline constexpr double contentWidth = stageWidth - 2 * margin;
inline constexpr double radius = 14;
inline constexpr double inputRadius = 10;
inline constexpr double touchSize = 64;

inline constexpr TextFormat heading{38, deep, Weight::Bold};
inline constexpr TextFormat body{26, ink};
inline constexpr TextFormat caption{26, ink, Weight::SemiBold};
inline constexpr TextFormat label{24, muted};
inline constexpr TextFormat smallLabel{22, muted};

inline constexpr BoxStyle card{white, radius, line};
inline constexpr BoxStyle inputFrame{white, inputRadius, line};

/// Inputs, combo boxes and radio buttons.
inline constexpr ControlLook control{inputFrame, blue, {26, rgb(0x4D4D4D), Weight::Bold}, 10};
/// A scroll pane that adds nothing to what lies behind it.
inline constexpr ControlLook pane{{clear}, blue, body};

} // namespace clips::theme
