#pragma once

#include "app/records.h"

/// Project text, the form in which a project travels and lies in its file: JSON, as UTF-8, compressed with
/// zlib, each byte written as a signed decimal, joined by "|".
namespace app {

QString zakoduj_str(const QString& text);

/// Lenient about the numbers: each is cut to its lowest 8 bits, and what is no number is 0. Nothing when
/// the bytes are no zlib stream or inflate to more than 16 MiB.
std::optional<QString> zdekoduj_str(QStringView projectText);

QString writeProject(const projekt_rekord& project);

/// Nothing unless the text holds a project. Any text is safe to pass.
std::optional<projekt_rekord> readProject(QStringView projectText);

} // namespace app
