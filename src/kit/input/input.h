#pragma once

#include "clips/kit/input_clips.h"
#include "kit/metody.h"

namespace kit {

/// The kit's text input: a background and an editable field, with a locked and a disabled look. It sends a
/// plain `change` after every edit by the user.
class input final : public protokol_ekranu<clips::InputClip> {
public:
    static constexpr int TYP_KLAWIATURY_NORMAL = 0;
    static constexpr int TYP_KLAWIATURY_NUMERYCZNA = 1;

    input();

    void setWidth(double width) override;
    /// Never lower than the field.
    void setHeight(double height) override;

    /// Empty while disabled. With the numeric keyboard, commas read as points.
    QString text() const;
    void setText(const QString& text);

    bool password() const { return m_password; }
    void setPassword(bool password);
    platform::Align align() const { return m_align; }
    void setAlign(platform::Align align);
    /// 0xRRGGBB
    void setColor(unsigned color);
    /// The characters that can be typed; empty accepts all.
    const QString& restrict() const { return m_restrict; }
    void setRestrict(const QString& characters);
    /// A locked input shows its text and takes no edits.
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    /// A disabled input does not even show its text.
    bool disabled() const { return !txt->visible(); }
    void setDisabled(bool disabled);

    /// A moment later, if the input is on the stage by then, gives it the focus or takes the focus from
    /// whichever input has it.
    void ustaw_focus(bool focused);

    int typ_klawiatury = TYP_KLAWIATURY_NORMAL;

private:
    void events(const Event& event) override;
    void refreshFormat();

    bool m_password = false;
    platform::Align m_align = platform::Align::Left;
    unsigned m_color = 0;
    QString m_restrict;
    bool m_locked = false;
};

} // namespace kit
