#pragma once

#include <QString>

namespace platform {

/// The text between two tags of our markup, with its entities resolved. Inline, because the server reads
/// the same markup for its mails and links none of the application's libraries.
inline QString unescaped(QString text)
{
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&");
}

} // namespace platform
