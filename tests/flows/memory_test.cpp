#include "app/config.h"
#include "support/heap/live_bytes.h"
#include "support/peers/http_peer.h"
#include "support/photo_driver.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using namespace support;

namespace {

/// Lets the objects that were handed to the event loop for deletion go first.
qint64 heapAfterDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return liveHeapBytes();
}

/// From an empty wall form to the list.
void enterWallInEveryWay(PhotoDriver& user, const QString& photo)
{
    user.fill("ti_powierzchnia", "40");

    user.tap("bt_area_calkulator");
    user.fill("ti_wyrazenie", "8*5");
    user.tap("wyrazenie/bt_ok");

    user.tap("bt_define_windows");
    user.fill("ti_width", "5");
    user.fill("ti_height", "90");
    user.tap("windows/bt_ok");

    user.openTool();
    user.choosePhoto(photo);
    user.acceptStep();
    user.drawOutline(QList<QPointF>{{200, 250}, {400, 250}, {400, 550}});
    user.repainted();
    user.acceptStep();
    user.tap("sciana_item/bt_ok");
}

/// From the list back to the list.
void tryToMailReport(PhotoDriver& user)
{
    user.goToResults();
    user.tap("bt_print");
    user.tap("drukuj/mc_ok");
    user.fill("ti_email", "a@b.be");
    user.tap("bt_wyslij");
    ASSERT_TRUE(user.await([&] { return user.shows("alert/bt_ok"); }));
    user.tap("alert/bt_ok");
    user.tap("mail/bt_anuluj");
    user.tap("drukuj/mc_anuluj");
    user.back();
}

} // namespace

/// What a leak adds to every round stands out from what the heap does now and then. Other threads take and
/// free blocks when they please, and under load a photo's decoder may hold a few tens of kilobytes longer
/// than usual, once in a run. The growth is therefore judged by the median of the steps between spans of
/// rounds, each measured at its least: a leak raises every step, while a one-off jump raises one.
TEST(Memory, DoesNotGrowWhenTheWholeRoadIsRepeated)
{
    constexpr int warmUpRounds = 20; // Screens are built on first use, and Qt fills its caches.
    constexpr int spans = 22;
    constexpr int roundsInASpan = 10;
    constexpr qint64 tolerancePerRound =
        64; // A quarter of the smallest leak to be caught, 256 bytes a round.

    PhotoDriver user("bl_en", {320, 568});
    app::config.adres_url = HttpPeer::deadAddress();
    const QString photo = user.photoFile({600, 800});
    const auto leastHeapIn = [&](int count) {
        qint64 least = std::numeric_limits<qint64>::max();
        for (int round = 0; round < count; ++round) {
            enterWallInEveryWay(user, photo);
            tryToMailReport(user);
            user.tap("bt_del");
            user.tap("confirm/bt_tak");
            user.openWallForm();
            user.wait(1000);
            least = std::min(least, heapAfterDeferredDeletes());
        }
        return least;
    };

    leastHeapIn(warmUpRounds);
    std::vector<qint64> least;
    for (int span = 0; span < spans; ++span)
        least.push_back(leastHeapIn(roundsInASpan));
    std::vector<qint64> steps;
    for (std::size_t i = 1; i < least.size(); ++i)
        steps.push_back(least[i] - least[i - 1]);
    std::ranges::nth_element(steps, steps.begin() + qsizetype(steps.size() / 2));
    const qint64 medianStep = steps[steps.size() / 2];
    std::cout << "The heap of " << least.front() << " bytes grew by " << least.back() - least.front()
              << " in " << (spans - 1) * roundsInASpan << " rounds, by a median of " << medianStep
              << " bytes every " << roundsInASpan << " rounds" << std::endl;
    EXPECT_LT(medianStep, roundsInASpan * tolerancePerRound);
}
