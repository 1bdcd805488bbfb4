/*
 * Builds the themed widgets that the screens share out of the platform's controls, text fields and
 * pictures. A button takes its look from lookOf, then an icon in its caption's colour, and resized
 * arranges both for the current width. The fitted texts rely on shrinkToFit, and FittedText also
 * shifts itself within its room when it is shown.
 */
#include "clips/parts/parts.h"

#include <cmath>

namespace clips {

namespace {

constexpr double captionPadding = 12;
constexpr double iconInset = 20;
constexpr double narrowestWithCaption = 140;
constexpr double narrowestWithCentredCaption = 400;
constexpr int longestNumber = 10;

platform::ControlLook lookOf(Button::Kind kind, int textSize)
{
    const auto look = [&](const BoxStyle& frame, QColor text) {
        return platform::ControlLook{frame, text, theme::caption.sized(textSize).colored(text),
                                     captionPadding};
    };
    const BoxStyle noSurface{theme::clear, theme::radius};
    switch (kind) {
    case Button::Kind::Main:
        return look({theme::amber, theme::radius}, theme::ink);
    case Button::Kind::Secondary:
        return look({theme::blue, theme::radius}, theme::white);
    case Button::Kind::Plain:
        return look(theme::card, theme::deep);
    case Button::Kind::Bare:
        return look(noSurface, theme::blue);
    case Button::Kind::Delete:
        return look(noSurface, theme::red);
    case Button::Kind::OnDeep:
        break;
    }
    return look(noSurface, theme::white);
}

} // namespace

Backdrop::Backdrop(QColor color, double opacity) : Box(theme::stageSize, {color})
{
    setAlpha(opacity);
    setModal(true);
}

FittedLine::FittedLine(const TextFormat& format, double width) : TextField(format)
{
    setWrapping(false);
    FittedLine::setWidth(width);
}

// The stage's height leaves ample room for one line, so in effect only the width makes the text
// smaller. The constructor turns wrapping off first, as a long text could otherwise break into
// lines.
void FittedLine::setWidth(double width)
{
    TextField::setWidth(width);
    shrinkToFit({width, theme::stageHeight});
}

FittedText::FittedText(const TextFormat& format, QSizeF room)
    : TextField(format, room.width()), m_roomHeight(room.height())
{
    shrinkToFit(room);
}

void FittedText::show(const QString& markup)
{
    setMarkup(markup);
    // Taking off the previous inset finds the room's top again, so repeated calls do not drift. In
    // a room 50 high at y 55, a text 29 high gets inset 11 and y 66; a later one 50 high returns
    // to 55.
    const double top = y() - m_inset;
    m_inset = std::round((m_roomHeight - height()) / 2);
    setY(top + m_inset);
}

Icon::Icon(const QString& name, QColor color, double size) : Art("icons/" + name + ".svg", color)
{
    setSize(size, size);
}

IconDisc::IconDisc(const QString& name, double diameter)
    : Box({diameter, diameter}, {theme::tint, diameter / 2})
{
    const double size = diameter * 0.55;
    add<Icon>("icon", QPointF(diameter - size, diameter - size) / 2, name, theme::blue, size);
}

Button::Button(QSizeF size, Kind kind, const QString& icon, int textSize)
    : PushButton(size, lookOf(kind, textSize))
{
    if (icon.isEmpty())
        return;
    m_icon = add<Icon>("icon", {}, icon, txt->format().color);
    // The base constructor cannot reach this override, and the icon exists only from here on.
    Button::resized();
}

void Button::resized()
{
    if (!m_icon)
        return;
    // At a width of 132 the icon stands alone at (132 - 36) / 2 = 48. At 170 it stands at 20, and
    // the caption's margins are 60 on the left and 12 on the right; from 400 on they are 60 on
    // both sides.
    const double centred = (mc_tlo->width() - Icon::usualSize) / 2;
    const bool alone = mc_tlo->width() < narrowestWithCaption;
    m_icon->setPosition({alone ? centred : iconInset, (mc_tlo->height() - Icon::usualSize) / 2});
    if (alone)
        return;
    // A wide button can spare the icon's room on both sides, and its caption lines up with its neighbours'.
    const double iconRoom = iconInset + Icon::usualSize + 4;
    const bool wide = mc_tlo->width() >= narrowestWithCentredCaption;
    setCaptionMargins({iconRoom, 0, wide ? iconRoom : captionPadding, 0});
}

NumberInput::NumberInput(double width) : Input(width)
{
    // Without a minus sign no negative number can be typed. This filters characters only: the text
    // may still be empty or hold several separators.
    setAcceptedCharacters("0123456789,.");
    setMaxLength(longestNumber);
    setKeyboard(Keyboard::Number);
}

FirmLogo::FirmLogo()
{
    add<Art>("mark", {0, 4}, "art/firm_mark.svg");
    add<TextField>("name", {52, -1}, TextFormat{32, theme::white, Weight::Bold})->setText("Tolvi");
    add<TextField>("trade", {53, 33}, TextFormat{.size = 18, .color = theme::mist, .letterSpacing = 2})
        ->setText("INSULATION");
}

ProductLogo::ProductLogo(QColor color, int size)
{
    add<TextField>("name", {}, TextFormat{size, color, Weight::Bold})->setText("Mirovel");
}

} // namespace clips
