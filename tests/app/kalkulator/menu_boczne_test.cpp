/*
 * Operates the side menu on a bare stage: hiding and showing the panel, choosing tools, and
 * setting zoom and finger offset by buttons or knobs. User actions make the menu dispatch a word
 * with a payload, which the fixture records and reads back. Values set through the menu's own
 * methods move the controls without a word. Animations and knob drags advance by frames, so the
 * tests run frames before they look.
 */
#include "app/kalkulator/menu_boczne/menu_boczne.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

namespace {

struct SideMenu : testing::Test {
    SideMenu()
    {
        user.stage->enableGestures();
        // The stage passes on the release, so that a knob's drag ends even when the finger is no
        // longer over the menu.
        user.stage->listen(platform::event::release, menu.get(), &app::menu_boczne::main_mouse_up);
        menu->listen("menu_boczne_event", &user, [this] { words.push_back(menu->event_str); });
    }

    // Throws if the latest payload is of another kind, so it also checks what the last event was
    // about.
    double zoom() const { return std::get<app::ZoomChoice>(menu->event_obj).skala; }
    double offset() const { return std::get<app::OffsetChoice>(menu->event_obj).offset; }
    void dragBy(const Place& knob, QPointF way) { user.drag(knob, knob.position + way); }

    // The flag changes at once, while panel and tab need frames to arrive. At rest one of them is
    // at 0 and the other is its own width to the left, out of sight.
    void expectSettled(bool shown)
    {
        EXPECT_EQ(app::data.f_menu, shown);
        user.frames(60);
        EXPECT_EQ(panel.x(), shown ? 0 : -clips::SideMenuPanel::size.width());
        EXPECT_EQ(menu->bt_pokaz->x(), shown ? -menu->bt_pokaz->width() : 0);
    }

    Driver user;
    const Ptr<app::menu_boczne> menu = user.stage->add<app::menu_boczne>("menu", {}, "menu_boczne_event");
    // Refers into the menu, so it has to be declared after it.
    const clips::SideMenuPanel& panel = *menu->mc_in;
    std::vector<std::string_view> words;
};

} // namespace

TEST_F(SideMenu, HidesAndComesBackByTapOrSwipe)
{
    menu->ustaw_pozycje_offset(70); // No knob makes the panel wider.
    expectSettled(true);
    user.tap("bt_schowaj");
    user.frames(3);
    EXPECT_LT(menu->bt_pokaz->x(), -60) << "The tab waits for the panel.";
    expectSettled(false);
    user.tap("bt_pokaz");
    expectSettled(true);

    user.swipe("bt_schowaj", +1);
    expectSettled(true);
    user.swipe("bt_schowaj", -1);
    expectSettled(false);
    user.swipe("bt_pokaz", -1);
    expectSettled(false);
    // At a low frame rate the same 60 frames must still bring the panel to its place.
    app::data.fps = 10;
    user.swipe("bt_pokaz", +1);
    expectSettled(true);
    EXPECT_THAT(words, ElementsAre());
}

TEST_F(SideMenu, ChoosesAToolEvenWhileDimmed)
{
    menu->ustaw_tryb("znacznik");
    EXPECT_EQ(panel.bt_delete->alpha(), 0.2);
    user.tap("bt_delete");
    EXPECT_EQ(std::get<app::ToolChoice>(menu->event_obj).nr, 1);
    EXPECT_TRUE(user.shows("bt_delete/mc_set"));
    EXPECT_FALSE(user.shows("bt_move/mc_set"));
    EXPECT_EQ(panel.bt_delete->txt->format().color, Qt::black);

    menu->ustaw_tryb("obrys");
    menu->ustaw_narzedzie(0);
    EXPECT_EQ(panel.bt_delete->alpha(), 1);
    EXPECT_TRUE(user.shows("bt_move/mc_set"));
    EXPECT_EQ(panel.bt_delete->txt->format().color, Qt::white);
    // One word for the tap. The tool set by ustaw_narzedzie adds none.
    EXPECT_THAT(words, ElementsAre("wybrano_narzedzie"));
}

TEST_F(SideMenu, StepsTheZoomWithinItsRange)
{
    menu->skala_min = 0.2;
    // A step is 0.1 and stops at the limits: 3.95 gives 4 rather than 4.05, and 0.2 stays at
    // skala_min.
    const struct {
        double from;
        const char* button;
        double to;
    } cases[] = {{1, "bt_size_plus", 1.1},
                 {3.95, "bt_size_plus", 4},
                 {1, "bt_size_minus", 0.9},
                 {0.2, "bt_size_minus", 0.2}};
    for (const auto& [from, button, to] : cases) {
        menu->ustaw_pozycje_skali(from);
        user.tap(button);
        EXPECT_EQ(zoom(), to);
    }
    EXPECT_EQ(panel.bt_suwak->y(), panel.bt_suwak_tlo->y() + panel.bt_suwak_tlo->height() - 10);
    user.tap("bt_size_reset");
    // Four taps in the loop and the reset. Placing the knob before each tap reported nothing.
    EXPECT_EQ(words.size(), 5u);
    EXPECT_EQ(words.back(), "reset_skali");
}

TEST_F(SideMenu, ReportsEveryFrameOfAKnobsDragUntilTheReleaseAnywhere)
{
    // Held 20 and 25 units off its centre. The distance at the press is kept during the drag, so
    // the value does not change until the finger moves.
    user.press(Place("bt_suwak").position + QPointF(20, 25));
    user.frames(3);
    EXPECT_NEAR(zoom(), 1, 1e-9) << "A knob that is held off its centre does not jump.";
    user.moveTo({500, 0});
    user.frames();
    EXPECT_EQ(zoom(), 4);
    user.release();
    user.frames(3);
    // Three frames of holding and one after the move make four reports. The three frames after the
    // release add none.
    EXPECT_EQ(words, std::vector(4, app::word::zmiana_skali));

    dragBy("bt_suwak", {0, 100});
    // The knob covers 4 down to 0.05 in 200 units, so 100 units down from the top give 4 - 3.95 /
    // 2 = 2.025.
    EXPECT_NEAR(zoom(), 2.025, 1e-9);
    dragBy("bt_suwak", {0, 400});
    EXPECT_EQ(zoom(), 0.05);

    menu->ustaw_pozycje_offset(60);
    dragBy("bt_offset_suwak", {-36, 0});
    // The offset covers 0 to 70 in 72 units, so 36 units to the left of 60 give 60 - 35 = 25.
    EXPECT_NEAR(offset(), 25, 1e-9);
    dragBy("bt_offset_suwak", {300, 0});
    EXPECT_EQ(offset(), 70);
    dragBy("bt_offset_suwak", {-100, 0});
    EXPECT_EQ(offset(), 0);
}
