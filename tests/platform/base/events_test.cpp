/*
 * Covers how listeners are added, called and dropped by a Dispatcher, and how a reporter publishes
 * a word and a payload to them. The common thread is lifetime: owners and even the reporter itself
 * may disappear while an event is being dispatched.
 */
#include "platform/base/protokol_ekranu.h"

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;

namespace {

struct Counter : Object {
    void first() { ++firsts; }
    void second(const Event&) { ++seconds; }
    int firsts = 0;
    int seconds = 0;
};

// The using-declaration lets the tests call report directly; listeners hear it under the name
// given to the constructor.
struct Reporter : protokol_ekranu<Dispatcher, int> {
    Reporter() : protokol_ekranu("reporter_event") {}
    using protokol_ekranu::report;
};

} // namespace

TEST(Listeners, FireOnceHoweverOftenAddedAndOnlyForTheirType)
{
    Dispatcher source;
    Counter counter;
    // The second round adds the same three listeners again. Were they kept twice, the counts would
    // be 2 and 22 instead of 1 and 11.
    for (int round = 0; round < 2; ++round) {
        source.listen("a", &counter, &Counter::first);
        source.listen("a", &counter, &Counter::second);
        source.listen("b", &counter, [&] { counter.seconds += 10; });
    }
    source.dispatch("a");
    source.dispatch("b");
    EXPECT_EQ(counter.firsts, 1);
    EXPECT_EQ(counter.seconds, 11);
}

TEST(Listeners, DoNothingOnceTheirOwnerIsGoneOrHasLeft)
{
    Dispatcher source;
    Object remover;
    Object leaver;
    auto dying = std::make_shared<Object>();
    const auto late = dying->guarded([] { FAIL(); });
    // Added first, this listener ends the other two while the event they wait for is already being
    // dispatched.
    source.listen("a", &remover, [&] {
        dying.reset();
        source.unlisten("a", &leaver);
    });
    source.listen("a", dying.get(), [] { FAIL(); });
    source.listen("a", &leaver, [] { FAIL(); });

    source.dispatch("a");
    // The guarded callback outlives its object and must then do nothing.
    late();
}

TEST(Protocol, HoldsTheWordDuringTheReportAndThePayloadBeyondIt)
{
    auto child = std::make_shared<Reporter>();
    Object owner;
    std::vector<std::pair<std::string_view, int>> heard;
    child->listen("reporter_event", &owner, [&] {
        heard.emplace_back(child->event_str, child->event_obj);
        if (child->event_str == "last")
            child.reset();
    });

    child->report("with", 7);
    // The word is cleared once report returns, but the payload stays: the next report passes none
    // and its listener hears 7 again.
    EXPECT_EQ(child->event_str, "");
    child->report("without");
    child->report("last", 8); // The owner drops the child in the middle of its report.
    EXPECT_THAT(heard, ElementsAre(std::pair("with", 7), std::pair("without", 7), std::pair("last", 8)));
}
