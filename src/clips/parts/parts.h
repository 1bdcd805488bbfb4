#pragma once

#include "clips/parts/theme.h"
#include "platform/controls/push_button.h"
#include "platform/controls/text_input.h"
#include "platform/frames.h"
#include "platform/pictures.h"
#include "platform/shapes.h"
#include "platform/text_field.h"

/// The parts from which every screen is drawn. A label is a TextField in one of the theme's formats.
namespace clips {

using platform::Align;
using platform::Art;
using platform::Box;
using platform::BoxStyle;
using platform::Clip;
using platform::Frames;
using platform::Ptr;
using platform::Shape;
using platform::TextField;
using platform::TextFormat;
using platform::Weight;

/// An empty container.
using mc_empty = Clip;

/// What a screen or a dialog stands on. It keeps the pointer and the keys from all that lies beneath.
class Backdrop : public Box {
public:
    explicit Backdrop(QColor color = theme::paper, double opacity = 1);
};

/// A white panel with a border.
class Card : public Box {
public:
    explicit Card(QSizeF size) : Box(size, theme::card) {}
};

/// A separator.
class Rule : public Box {
public:
    explicit Rule(double width = theme::contentWidth) : Box({width, 2}, {theme::line}) {}
};

/// A label of one line that is set smaller where it would outgrow its width.
class FittedLine : public TextField {
public:
    FittedLine(const TextFormat& format, double width);

    void setWidth(double width) override;
};

/// Text in a room of its own: it wraps to the room's width, is set smaller when it would overflow, and is
/// centred on the room's height.
class FittedText : public TextField {
public:
    FittedText(const TextFormat& format, QSizeF room);

    /// Takes markup.
    void show(const QString& markup);

private:
    double m_roomHeight;
    double m_inset = 0;
};

/// A line icon of assets/icons/, by its name.
class Icon : public Art {
public:
    static constexpr double usualSize = 36;

    explicit Icon(const QString& name, QColor color = theme::blue, double size = usualSize);
};

/// An icon on a tinted disc.
class IconDisc : public Box {
public:
    IconDisc(const QString& name, double diameter);
};

/// A button of the theme. Its icon stands at the left of its caption, or in the middle of a button that
/// is too narrow for one.
class Button : public platform::PushButton {
public:
    enum class Kind {
        Main,      ///< Amber: the one main action of a screen.
        Secondary, ///< Blue.
        Plain,     ///< White with a border.
        Bare,      ///< No surface, a blue icon.
        Delete,    ///< No surface, a red icon.
        OnDeep,    ///< No surface, white on a dark ground.
    };

    Button(QSizeF size, Kind kind, const QString& icon = {}, int textSize = theme::caption.size);

protected:
    void resized() override;

private:
    Ptr<Icon> m_icon;
};

/// The tick that accepts a form.
class OkButton : public Button {
public:
    OkButton() : Button({132, 80}, Kind::Main, "tick") {}
};

/// The cross that cancels it.
class CancelButton : public Button {
public:
    CancelButton() : Button({96, 80}, Kind::Plain, "cross") {}
};

/// A text input of one line.
class Input : public platform::TextInput {
public:
    explicit Input(double width) : TextInput({width, theme::touchSize}, theme::control) {}
};

/// An input for a number that cannot be negative.
class NumberInput : public Input {
public:
    explicit NumberInput(double width);
};

/// The firm's mark and name, for a dark ground.
class FirmLogo : public Clip {
public:
    FirmLogo();
};

/// The product's name as a word mark.
class ProductLogo : public Clip {
public:
    explicit ProductLogo(QColor color = theme::amber, int size = 34);
};

} // namespace clips
