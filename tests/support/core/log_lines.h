#pragma once

#include <QString>

#include <functional>

namespace support {

/// The lines that the action logs, debug and warnings alike, each ended by a line break.
QString logLinesOf(const std::function<void()>& action);

} // namespace support
