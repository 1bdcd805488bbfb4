#include "app/config.h"
#include "support/peers/http_peer.h"
#include "support/photo_driver.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <malloc.h>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace support;

namespace {

#ifdef __SANITIZE_ADDRESS__
// The sanitizer counts to the byte, but the heap takes single steps of 4 or 9 KB that do not repeat by round.
constexpr qint64 tolerancePerRound = 192;
#else
// The C library also counts padding and the freed blocks that it keeps at hand, which drift by some 40 KB.
constexpr qint64 tolerancePerRound = 512;
#endif

/// Unlike the resident size, this falls with every block that is freed.
qint64 liveHeapBytes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#ifdef __SANITIZE_ADDRESS__
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const auto heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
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

TEST(Memory, DoesNotGrowWhenTheWholeRoadIsRepeated)
{
    constexpr int warmUpRounds = 20; // Screens are built on first use, and Qt fills its caches.
    constexpr int rounds = 200;

    PhotoDriver user("bl_en", {320, 568});
    app::config.adres_url = HttpPeer::deadAddress();
    const QString photo = user.photoFile({600, 800});
    // The least of several rounds, because other threads free their last blocks when they please.
    const auto leastHeapIn = [&](int count) {
        qint64 least = std::numeric_limits<qint64>::max();
        for (int round = 0; round < count; ++round) {
            enterWallInEveryWay(user, photo);
            tryToMailReport(user);
            user.tap("bt_del");
            user.tap("confirm/bt_tak");
            user.openWallForm();
            user.wait(1000);
            least = std::min(least, liveHeapBytes());
        }
        return least;
    };

    constexpr int measuredRounds = 5;
    leastHeapIn(warmUpRounds - measuredRounds);
    const qint64 before = leastHeapIn(measuredRounds);
    leastHeapIn(rounds - measuredRounds);
    const qint64 growth = leastHeapIn(measuredRounds) - before;
    std::cout << "The heap of " << before << " bytes grew by " << growth << std::endl;
    EXPECT_LT(growth, rounds * tolerancePerRound);
}
