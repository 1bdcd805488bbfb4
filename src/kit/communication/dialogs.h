#pragma once

#include "clips/kit/dialog_clips.h"
#include "kit/communication/connections.h"
#include "kit/metody.h"

namespace kit {

/// A subject, a body and a row of buttons over a backdrop that makes them modal. A dialog stays in its
/// layer for good and is hidden by emptying `mc`. It reports nothing.
class Dialog : public protokol_ekranu<clips::DialogClip> {
public:
    bool shown() const { return !mc->children().empty(); }
    void ustaw_scene() final;

protected:
    explicit Dialog(std::string_view eventType);

    /// The caption is read now and keeps the language of this moment.
    template <class ButtonClip>
    Ptr<Clip> addButton(const char* name, const QString& caption)
    {
        const auto button = std::make_shared<ButtonClip>();
        button->setName(name);
        button->setCaption(caption.toHtmlEscaped());
        przemianuj_na_link(button);
        return m_buttons.emplace_back(button);
    }

    /// The subject is plain text and the body markup.
    void show(const QString& subject, const QString& body);
    void clear_object() { metody::wyczysc_obiekt(*mc); }

private:
    std::vector<Ptr<Clip>> m_buttons;
};

/// A message with an OK button.
class alert final : public Dialog {
public:
    explicit alert(std::string_view eventType = "get_xml_event");

    void set_alert(const QString& subject, const QString& body, const QString& parameter);

    QString param;

private:
    void events(const Event& event) override;

    const Ptr<Clip> bt_ok;
};

/// A question with YES, NO and CANCEL. A new question replaces one that is still open.
class confirm final : public Dialog {
public:
    explicit confirm(std::string_view eventType = "get_xml_event");

    void set_confirm(Answer onYes, Answer onNo, Answer onCancel, const QString& subject, const QString& body);

private:
    void events(const Event& event) override;

    const Ptr<Clip> bt_tak, bt_nie, bt_anuluj;
    Answer f_1, f_2, f_3;
};

/// A wait notice. A tap hides it while the work goes on.
class komunikat final : public Dialog {
public:
    explicit komunikat(std::string_view eventType = "komunikat_event");

    void set_komunikat(const QString& subject, const QString& body) { show(subject, body); }
    void clear_komunikat() { clear_object(); }

private:
    void events(const Event&) override { clear_komunikat(); }
};

/// The tooltip bubble. A touch screen has no hovering, so nothing ever puts it on show.
class chmurka final : public protokol_ekranu<clips::TooltipClip> {
public:
    explicit chmurka(std::string_view eventType = "get_xml_event");

    void set_chmurka(const Ptr<Clip>&, const QString&, const QString&, const QString&) {}
    /// Sizes the bubble around those of its parts that are in `mc`.
    void set_stage();

private:
    void widenBody();
};

} // namespace kit
