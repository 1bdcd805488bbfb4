#pragma once

#include <QString>

#include <ostream>

// Readable failures.
void PrintTo(const QString& text, std::ostream* out);

namespace support {

/// Puts the settings, the shared state and the live texts back as they are at the start of a run.
void resetAppState();

/// Runs the tests, each on a fresh state.
int runTests(int argc, char** argv);

} // namespace support
