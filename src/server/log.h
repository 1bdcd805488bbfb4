#pragma once

#include <QString>

#include <cstdio>

namespace server {

/// Writes one line to standard error, whatever line breaks the text holds.
inline void log(const QString& text)
{
    std::fprintf(stderr, "vantoscope-server: %s\n", text.simplified().toUtf8().constData());
}

} // namespace server
