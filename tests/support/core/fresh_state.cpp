/*
 * Runs the suite and clears the application's global state after each test, through a listener
 * that calls resetAppState().
 */
#include "support/core/fresh_state.h"

#include "app/config.h"
#include "app/data.h"
#include "app/lang.h"

#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace support {

void resetAppState()
{
    app::config = {};
    app::data = {};
    app::lang = app::defaultTexts;
}

int runTests(int argc, char** argv)
{
    struct Resetter : testing::EmptyTestEventListener {
        void OnTestEnd(const testing::TestInfo&) override { resetAppState(); }
    };
    testing::InitGoogleMock(&argc, argv);
    // The listener list takes ownership of what is appended and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new Resetter);
    return RUN_ALL_TESTS();
}

} // namespace support
