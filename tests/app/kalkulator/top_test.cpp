/*
 * Exercises the window mapping, the exit question, the top and bottom bars and the frame rate
 * counter, mostly through a driven app. AppDriver plays the user and the desktop, so an exit shows
 * as desktop->exited instead of ending the test run. The top bar reports a tap as a word in
 * event_str, which the listener collects as the events arrive.
 */
#include "app/kalkulator/bottom/bottom.h"
#include "app/kalkulator/top/top.h"
#include "support/app_driver.h"

#include <QWidget>

#include <gmock/gmock.h>

using namespace app;
using namespace support;

namespace {

double centreOf(const Clip& clip)
{
    return clip.x() + clip.width() / 2;
}

} // namespace

TEST(Shell, MapsTheWindowOntoTheLogicalStage)
{
    AppDriver user;
    // In these cases one side of the stage stays at 640 or 1136 and the other grows to the
    // window's shape: 768 x 1024 keeps the height and gets 768 * 1136 / 1024 = 852 in width, while
    // 1080 x 1920 keeps the width and gets 1920 * 640 / 1080 = 1137.8, rounded to 1138.
    const std::pair<QSize, QSizeF> cases[] = {{{768, 1024}, {852, 1136}},
                                              {{1080, 1920}, {640, 1138}},
                                              {{1024, 768}, {1515, 1136}},
                                              {{640, 1136}, {640, 1136}}};
    for (const auto& [window, logical] : cases) {
        user.resize(window);
        EXPECT_EQ(user.shell->mc_tlo->extent().size(), logical);
        EXPECT_DOUBLE_EQ(user.shell->scaleY(), window.width() / logical.width());
    }
}

TEST(Shell, BackLeavesTheStartScreenAndThenAsksBeforeExiting)
{
    AppDriver user("bl_fr");
    user.key(Qt::Key_A);
    EXPECT_TRUE(user.shows("startowa"));
    user.back();
    EXPECT_FALSE(user.shows("startowa"));

    user.back();
    EXPECT_EQ(user.text("confirm/t_tresc"), lang_bl_fr.communication[4] + '\n' + lang_bl_fr.communication[5]);
    user.tap("bt_nie");
    EXPECT_FALSE(user.desktop->exited);
    user.key(Qt::Key_Back);
    user.tap("bt_tak");
    EXPECT_TRUE(user.desktop->exited);
}

TEST(Shell, ClosingTheWindowAsksTheExitQuestionOnAnyScreenAndNoKeepsEverything)
{
    AppDriver user("bl_nl");
    QWidget& window = user.stage->window();
    // The cases share one running app and build on each other: the results are reached by filling
    // the form that the case before left open, so their order matters.
    const struct {
        const char* screen;
        std::function<void()> reach;
        const char* shown;
    } cases[] = {
        {"the start screen", [] {}, "startowa"},
        {"the wall form", [&] { user.openWallForm(); }, "sciana_item"},
        {"the results",
         [&] {
             user.fill("ti_powierzchnia", "100");
             user.tap("sciana_item/bt_ok");
             user.goToResults();
         },
         "wynik"},
    };
    for (const auto& [screen, reach, shown] : cases) {
        SCOPED_TRACE(screen);
        reach();
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(user.text("confirm/t_tresc"),
                  lang_bl_nl.communication[4] + '\n' + lang_bl_nl.communication[5]);
        // Asked again while it is up, it stays as it is.
        EXPECT_FALSE(window.close());
        user.tap("confirm/bt_nie");
        EXPECT_FALSE(user.shows("confirm/bt_tak"));
        EXPECT_TRUE(user.shows(shown));
        EXPECT_FALSE(user.desktop->exited);
    }
    EXPECT_FALSE(window.close());
    user.tap("confirm/bt_tak");
    EXPECT_TRUE(user.desktop->exited);
}

TEST(TopBar, CentresItsLogosInTheRoomThatThePrintButtonLeaves)
{
    // This window gives a stage 852 wide, so the second logo sits halfway between 373 and 852, at
    // 612.5.
    AppDriver user("bl_en", {768, 1024});
    const auto bar = user.find<top>("top");
    EXPECT_EQ(user.texts("top"), QStringList({"Tolvi", "INSULATION", "Mirovel"}));
    EXPECT_NEAR(centreOf(*bar->mc_logo), 372.75 / 2, 0.5);
    EXPECT_NEAR(centreOf(*bar->mc_logo_2), (373 + 852) / 2.0, 0.5);

    bar->bt_zapisz->setVisible(true);
    bar->wlacz_wydruk();
    // Hidden, they had no caption to lay out.
    EXPECT_EQ(bar->bt_zapisz->txt->text(), lang.txt[69]);
    EXPECT_EQ(bar->bt_print->txt->text(), lang.txt[72]);
    EXPECT_EQ(bar->bt_zapisz->x(), 399);
    EXPECT_EQ(bar->bt_print->x() + bar->bt_print->width(), 822);
    EXPECT_NEAR(centreOf(*bar->mc_logo_2), (373 + bar->bt_print->x()) / 2, 0.5);

    bar->bt_nowa->setVisible(true);
    // The layout is asked for by hand after the button is shown; the resize further down lays the
    // bar out by itself.
    bar->ustaw_scene();
    EXPECT_FALSE(bar->mc_logo_2->visible()) << "the buttons reach it";
    user.resize({1280, 800});
    EXPECT_TRUE(bar->mc_logo_2->visible());
}

TEST(TopBar, AsksBeforeItsHiddenButtonsWouldLoseWork)
{
    AppDriver user;
    const auto bar = user.shell->add<top>("bar", {0, 900}, "bar_event");
    std::vector<std::string_view> words;
    bar->listen("bar_event", &user, [&] { words.push_back(bar->event_str); });
    bar->bt_nowa->setVisible(true);
    bar->bt_otworz->setVisible(true);
    data.login_user_id = 7;
    data.login_user_name = "Jan";
    bar->szerokosc_sceny = 640;
    bar->ustaw_login();

    // bt_nowa asks even while the list is empty, and a no sends no event. bt_otworz goes straight
    // through until an entry is in the list; then it asks, and the cancelled tap adds no word.
    user.tap(bar->bt_nowa);
    user.tap("bt_nie");
    user.tap(bar->bt_otworz);
    user.tap(bar->bt_nowa);
    user.tap("bt_tak");
    data.lista_pozycji_arr.append(1);
    user.tap(bar->bt_otworz);
    user.tap("bt_anuluj");
    user.tap(bar->mc_login);
    EXPECT_THAT(words, testing::ElementsAre("bt_otworz", "bt_nowa", "wyloguj"));
}

TEST(TopBar, MeasuresTheFrameRateOverAtLeastASecond)
{
    AppDriver user;
    // The reading stays at 25 until the frame that completes the first second, and then becomes
    // 60.
    user.frames(58);
    EXPECT_EQ(data.fps, 25);
    user.frames();
    EXPECT_DOUBLE_EQ(data.fps, 60);

    // One frame across about two seconds makes 1 / 2 = 0.5, so the count is divided by the time
    // that really passed.
    user.clock->stall(1990);
    user.frames();
    EXPECT_DOUBLE_EQ(data.fps, 0.5);
}

TEST(BottomBar, KeepsItsLogoAtTheRightEnd)
{
    const auto bar = std::make_shared<bottom>("bottom_event");
    bar->fitTo(900, 40);
    EXPECT_EQ(bar->width(), 900);
    EXPECT_DOUBLE_EQ(bar->mc_logo->x() + bar->mc_logo->width(), 890);
}
