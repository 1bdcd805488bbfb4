#pragma once

#include "app/kalkulator/mail/mail_records.h"
#include "app/kalkulator/screen.h"
#include "clips/mail_clips.h"

namespace app {

namespace word {
inline constexpr std::string_view zamknij_okno = "zamknij_okno";
inline constexpr std::string_view wyslano = "wyslano"; ///< Follows zamknij_okno when the mail went out.
} // namespace word

/// The e-mail form: it posts the report's rows to the server's mailer with a recipient, a subject and a
/// message. It checks nothing that is typed, keeps it from one showing to the next, and leaves its own
/// removal to its owner.
class mail final : public protokol_ekranu<clips::MailClip> {
public:
    /// What the subject and the message say at first.
    enum class Mode { Statement = 1, Estimate = 2 };

    explicit mail(std::string_view eventType, Mode tryb = Mode::Statement);

    void ustaw_scene() override;

    /// Read at the moment of sending.
    mail_rekord obj_mail;

private:
    void events(const Event& event) override;
    void prefill(const QString& text);
    void send();
    void requestEnded(bool sent);
};

} // namespace app
