#pragma once

#include "server/script.h"

namespace server {

class SmtpRelay;

/// "pdf_gen/index.php": mails the report's rows to one recipient. Its answer is an integer: 0 when the
/// relay has taken the mail, otherwise the HTTP status.
class ReportMailer final : public Script {
public:
    explicit ReportMailer(const SmtpRelay& relay) : m_relay(relay) {}

    Answer answer(const Request& request) const override;
    QByteArray errorText(int status, const QByteArray&) const override { return QByteArray::number(status); }
    bool waitsOnAnotherServer() const override { return true; }

private:
    const SmtpRelay& m_relay;
};

} // namespace server
