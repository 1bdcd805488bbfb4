#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace app {

enum class MailRow { Summary = 1, SectionTitle = 2, BlockTitle = 3, Result = 4, Footnote = 5 };

/// A row of the report as the mailer gets it. The texts are markup.
struct mail_wiersz_rekord {
    MailRow typ = MailRow::Summary;
    QString w_1;                ///< The label or the title.
    std::optional<QString> w_2; ///< The value of a summary or result line.

    bool operator==(const mail_wiersz_rekord&) const = default;
};

/// What an e-mail carries besides what the user types.
struct mail_rekord {
    std::vector<mail_wiersz_rekord> tab_mail;
};

} // namespace app
