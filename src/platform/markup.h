#pragma once

#include "platform/text_format.h"

#include <QString>

#include <vector>

namespace platform {

/// A stretch of text in one format. Line breaks are '\n'.
struct TextRun {
    QString text;
    TextFormat format;
};

/// Reads our markup: <br>, <b>, <i>, <font size color face> and the entities for & < > " '. Other tags
/// are dropped. Qt's own HTML would take sizes on its 1-to-7 scale and let images and links in.
std::vector<TextRun> parseMarkup(const QString& markup, const TextFormat& base);

} // namespace platform
