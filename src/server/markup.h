#pragma once

#include <QString>

namespace server {

/// A text in the two forms that an e-mail carries.
struct RichText {
    QString plain;
    QString html;
};

/// A text that holds no markup, whatever it looks like.
RichText fromPlain(QString text);

/// Reads the application's markup: <br>, <b>, <i>, <font size color face> and the entities for & < > " '.
/// Everything else is shown as it was written, and every tag that is opened is closed.
RichText fromMarkup(const QString& markup);

} // namespace server
