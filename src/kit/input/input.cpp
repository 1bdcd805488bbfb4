/*
 * Keeps a text field and its background in step as one control. The setters for its look and
 * behaviour store their value in a member and refreshFormat() applies them all, while being
 * disabled is read from the field's visibility. Edits and clicks arrive in events(), which passes
 * the first on to listeners and answers the second with the focus.
 */
#include "kit/input/input.h"

#include "platform/stage.h"

namespace kit {

namespace {
constexpr double fieldInset = 3;
constexpr double lockedAlpha = 0.5;
constexpr double disabledAlpha = 0.4;

// In ms. Of two wishes made at once, the one for the focus wins.
constexpr int focusDelay = 2;
constexpr int unfocusDelay = 1;
} // namespace

input::input() : protokol_ekranu({})
{
    listenTo(*txt, event::change);
    listenTo(*this, event::click);
    setSize(mc_tlo->width(), mc_tlo->height());
    refreshFormat();
}

void input::setWidth(double width)
{
    // The inset counts on both sides: at width 100 the field is 94 wide and starts at 3.
    txt->setWidth(width - 2 * fieldInset);
    txt->setX(fieldInset);
    mc_tlo->setWidth(width);
}

void input::setHeight(double height)
{
    mc_tlo->setHeight(std::max(height, txt->height()));
    txt->setY(mc_tlo->height() / 2 - txt->height() / 2);
}

QString input::text() const
{
    // The field itself keeps its text while hidden, so it can be read again once the input is
    // enabled.
    if (disabled())
        return {};
    return typ_klawiatury == TYP_KLAWIATURY_NUMERYCZNA ? txt->text().replace(',', '.') : txt->text();
}

void input::setText(const QString& text)
{
    txt->setText(text);
    refreshFormat();
}

void input::setPassword(bool password)
{
    m_password = password;
    refreshFormat();
}

void input::setAlign(platform::Align align)
{
    m_align = align;
    refreshFormat();
}

void input::setColor(unsigned color)
{
    m_color = color;
    refreshFormat();
}

void input::setRestrict(const QString& characters)
{
    m_restrict = characters;
    refreshFormat();
}

void input::setLocked(bool locked)
{
    m_locked = locked;
    refreshFormat();
}

void input::setDisabled(bool disabled)
{
    setAlpha(disabled ? disabledAlpha : 1);
    txt->setVisible(!disabled);
}

void input::ustaw_focus(bool focused)
{
    platform::after(focused ? focusDelay : unfocusDelay, this, [this, focused] {
        // The stage is checked when the delay is over, since the input may have been removed
        // meanwhile.
        if (onStage())
            platform::stage().setFocus(focused ? txt.get() : nullptr);
    });
}

void input::events(const Event& event)
{
    if (event.type == event::change)
        dispatch(event::change);
    else if (event.from(mc_tlo))
        ustaw_focus(true);
}

void input::refreshFormat()
{
    txt->setFormat(txt->format().aligned(m_align).colored(clips::theme::rgb(m_color)));
    txt->setAcceptedCharacters(m_restrict);
    txt->setMasked(m_password);
    txt->setReadOnly(m_locked);
    txt->setAlpha(m_locked ? lockedAlpha : 1);
    mc_tlo->setAlpha(txt->alpha());
}

} // namespace kit
