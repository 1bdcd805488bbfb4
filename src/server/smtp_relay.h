#pragma once

#include "server/mail_message.h"
#include "server/options.h"

namespace server {

/// The SMTP relay that takes our mail. Create it before any other thread runs.
class SmtpRelay {
public:
    explicit SmtpRelay(RelayOptions options);
    SmtpRelay(const SmtpRelay&) = delete;
    ~SmtpRelay();

    /// Returns once the relay has taken the message; otherwise it throws a Refusal that says why not.
    void send(const MailMessage& message) const;

private:
    RelayOptions m_options;
};

} // namespace server
