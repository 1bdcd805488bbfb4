/*
 * Walks the photo tool from choosing or shooting a photo, through accepting it and the steps of
 * measuring, to the answer it returns. The fixture opens the tool before each test, and its driver
 * stands in for the user, the file dialog and the cameras. Chosen photos load in the background,
 * so a test calls finishLoading before it looks at the outcome of such a choice. Tests that need
 * another mode or stage size first leave the tool with back() and open it again.
 */
#include "app/config.h"
#include "app/kalkulator/kalkulator_img/kalkulator_img.h"
#include "support/photo_driver.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gmock/gmock.h>

using namespace support;
using app::PhotoMode;
using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

namespace {

constexpr auto acceptView = "kalkulator_img_akceptacja";

struct PhotoTool : testing::Test {
    PhotoTool() { user.openTool(); }

    // The gallery button alone proves little, so the editing scene, the acceptance view and the
    // camera must be absent as well.
    bool atChooseScreen() const
    {
        return user.shows("bt_galeria") && !user.shows("mc_in_scena") && !user.shows(acceptView) &&
               !user.shows("aparat");
    }

    static void finishLoading()
    {
        // Waiting for the pool ends the loading itself, but its result reaches the tool through
        // the event loop, so both calls are needed, in this order.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    PhotoDriver user;
};

} // namespace

TEST_F(PhotoTool, ShowsAChosenPhotoShrunkButNeverEnlargedUntilItIsAcceptedOrDropped)
{
    const auto shownSize = [&] {
        return user.find("kalkulator_img_akceptacja/scena_zdjecie")->extent().size();
    };
    user.tap("bt_galeria");
    EXPECT_TRUE(atChooseScreen()) << "the choice was cancelled";

    user.desktop->fileToChoose = user.photoFile({1000, 500});
    user.tap("bt_galeria");
    finishLoading();
    // At 640 wide the photo shrinks by 0.64, from 1000 × 500 to 640 × 320. The stage of 1280 × 800
    // has room for more, yet the size stops at the photo's own.
    EXPECT_EQ(shownSize(), QSizeF(640, 320));
    user.resize({1280, 800});
    EXPECT_EQ(shownSize(), QSizeF(1000, 500));

    // A weak pointer does not keep the image alive, so its expiry shows that the tool let go of
    // the photo.
    const std::weak_ptr image = user.find("image");
    user.tap("kalkulator_img_akceptacja/bt_anuluj");
    EXPECT_TRUE(atChooseScreen());
    EXPECT_TRUE(image.expired());
}

TEST_F(PhotoTool, SaysSoWhenItGetsNoPhoto)
{
    const auto expectAlert = [&](const char* button, const QString& text) {
        user.tap(button);
        finishLoading();
        EXPECT_THAT(user.texts("alert"), Contains(text));
        user.tap("alert/bt_ok");
        EXPECT_TRUE(atChooseScreen());
    };
    // The running program is a file that surely exists but is no picture.
    user.desktop->fileToChoose = QCoreApplication::applicationFilePath();
    expectAlert("bt_galeria", "Image load failed.");
    expectAlert("bt_aparat", "Camera not detected");
    user.desktop->hasPhotoLibrary = false;
    app::config.testing_mode = false;
    expectAlert("bt_galeria", "Your image gallery is not supported.");
}

TEST_F(PhotoTool, SaysSoWhenItCannotWorkCamerasAtAll)
{
    // A camera is plugged in, so the alert cannot be the one for a camera that was not detected.
    user.cameras->plugIn({"webcam"});
    user.cameras->codeMissing = true;
    user.tap("bt_aparat");
    EXPECT_THAT(user.texts("alert"), Contains("The camera cannot be used: reinstall the application"));
    user.tap("alert/bt_ok");
    EXPECT_TRUE(atChooseScreen());
}

TEST_F(PhotoTool, IgnoresAPhotoThatArrivesAfterTheUserHasMovedOn)
{
    user.cameras->plugIn({"webcam"});
    user.desktop->fileToChoose = user.photoFile();
    user.tap("bt_galeria");
    // The tool closes and opens again before finishLoading, so the result belongs to a visit that
    // is over.
    user.back();
    user.openTool();
    finishLoading();
    EXPECT_TRUE(atChooseScreen());

    user.tap("bt_galeria");
    // Going on to the camera must also discard the pending photo, or the acceptance view would
    // cover the live picture.
    user.tap("bt_aparat");
    finishLoading();
    EXPECT_FALSE(user.shows(acceptView));
}

TEST_F(PhotoTool, RunsTheCameraOnlyWhileItsPictureShowsAndReopensAfresh)
{
    const auto camera = user.cameras->plugIn({"webcam"});
    // Each way out has to end at the choose screen, because the loop starts the next one from
    // there.
    const std::function<void()> waysOut[] = {
        [&] { user.tap("bt_x"); },
        [&] { user.back(), user.openTool(); },
        [&] { user.tap("bt_shot"), user.tap("kalkulator_img_akceptacja/bt_anuluj"); },
        [&] { user.tap("bt_shot"), user.back(), user.openTool(); },
    };
    for (const auto& leave : waysOut) {
        user.tap("bt_aparat");
        EXPECT_TRUE(camera->running());
        leave();
        EXPECT_FALSE(camera->running());
        EXPECT_TRUE(atChooseScreen());
    }

    user.tap("bt_aparat");
    user.tap("bt_shot");
    EXPECT_FALSE(camera->running());
    user.tap("kalkulator_img_akceptacja/bt_ok");
    EXPECT_EQ(user.photo()->extent().size(), QSizeF(1280, 2272));
    // The photo's middle is (640, 1136), and A starts 200 pixels left of it and 200 above.
    EXPECT_EQ(user.pixelUnder("A"), QPointF(440, 936));
}

TEST_F(PhotoTool, AsksBeforeItChangesThePhotoOrCloses)
{
    user.choosePhoto(user.photoFile());
    for (const char* button : {"bt_zmien_zdjecie", "kalkulator_img/bt_anuluj"}) {
        // Both the no button and the cancel button of the question must leave the photo in place.
        for (const char* refusal : {"confirm/bt_nie", "confirm/bt_anuluj"}) {
            user.tap(button);
            user.tap(refusal);
            EXPECT_TRUE(user.shows("mc_zdjecie"));
        }
    }
    user.tap("bt_zmien_zdjecie");
    user.tap("confirm/bt_tak");
    EXPECT_TRUE(atChooseScreen());
    // Changing the photo keeps the tool open, whereas the confirmed cancel below also clears the
    // modal state.
    EXPECT_EQ(app::data.f_param, app::Modal::PhotoTool);

    user.tap("kalkulator_img/bt_anuluj");
    user.tap("confirm/bt_tak");
    EXPECT_FALSE(user.shows("kalkulator_img"));
    EXPECT_EQ(app::data.f_param, app::Modal::None);
}

TEST_F(PhotoTool, ShowsEachStepsHintPageUnlessSwitchedOffAndAlwaysOnRequest)
{
    const auto expectPage = [&](int textKey) {
        EXPECT_THAT(user.texts("hints"), Contains(app::lang.sciany[textKey]));
        user.tap("hints/bt_ok");
    };
    user.choosePhoto(user.photoFile());
    // No page comes up by itself while hints are off, but the help button shows one regardless.
    EXPECT_FALSE(user.shows("hints"));
    user.tap("bt_help");
    expectPage(20);

    user.back();
    user.openTool(PhotoMode::Rectangle);
    user.swipe("bt_hints", 1);
    EXPECT_EQ(user.stores->read("hints")["pokazuj_hints"], true);
    user.choosePhoto(user.photoFile());
    expectPage(31);
    user.acceptStep();
    // Switching hints off on an open page does not close it; expectPage still finds its text and
    // taps it away.
    user.swipe("hints/bt_hints", -1);
    expectPage(22);
    EXPECT_FALSE(user.shows("vertex")) << "the page keeps its taps from the photo";

    user.acceptStep();
    user.openTool();
    user.tap("bt_zmien_zdjecie");
    user.tap("confirm/bt_tak");
    // The switch on the choose screen must match the choice made on the hint page, although the
    // tool was closed in between.
    EXPECT_EQ(user.find<app::hints_switch>("bt_hints")->frame(), app::hints_switch::offFrame);
}

TEST_F(PhotoTool, LaysItselfOutFromTheEdgesOfTheStage)
{
    const auto frameOf = [&](const char* path) {
        const auto clip = user.find(path);
        // The transform maps the clip's own extent into its parent, so position and scale both
        // count.
        return clip->transform().mapRect(clip->extent());
    };
    user.back();
    // With an odd width, centring falls on half pixels, while the expected coordinates are whole.
    user.resize({1001, 1136});
    user.openTool(PhotoMode::Rectangle);
    EXPECT_EQ(frameOf("bt_galeria").topLeft(), QPointF(201, 160));
    EXPECT_EQ(frameOf("bt_hints").bottomLeft(), QPointF(201, 1116));
    // Equal gaps put the camera button midway between the gallery button and the hint switch.
    EXPECT_EQ(frameOf("bt_aparat").top() - frameOf("bt_galeria").bottom(),
              frameOf("bt_hints").top() - frameOf("bt_aparat").bottom());

    user.choosePhoto(user.photoFile());
    EXPECT_EQ(frameOf("mc_menu_4").bottom(), 1136);
    user.acceptStep();
    EXPECT_FALSE(user.shows("mc_menu_4"));
    // On the stage of 1001 × 1136 this is 20 from the right and bottom edges; the button on the
    // left keeps the same distance.
    EXPECT_EQ(frameOf("mc_in_scena_bt_akceptuj").bottomRight(), QPointF(981, 1116));
    EXPECT_EQ(frameOf("mc_in_scena_bt_edytuj_znacznik").bottomLeft(), QPointF(20, 1116));
    EXPECT_EQ(frameOf("kalkulator_img/bt_anuluj").right(), 971);
    EXPECT_EQ(frameOf("mc_menu_3").right(), frameOf("kalkulator_img/bt_anuluj").left() - 5);
}

TEST_F(PhotoTool, LeavesTheWallFormAsItLookedEvenAfterBackInTheMiddleOfADrag)
{
    user.back();
    const QImage form = user.screenshot();
    user.openTool();
    user.choosePhoto(user.photoFile());
    // The drag is still under way when the tool closes. The frames before and after let it draw,
    // and the late release must find nothing left to move.
    user.press("A");
    user.frames();
    user.back();
    user.frames();
    user.release();
    EXPECT_EQ(user.screenshot(), form);

    user.openTool();
    user.choosePhoto(user.photoFile());
    // The interrupted drag must not leave the magnifier showing when the tool is used again.
    EXPECT_FALSE(user.shows("lupa/display"));
    user.acceptStep();
    user.acceptStep();
    EXPECT_EQ(user.screenshot(), form) << "an open outline gives the area 0";
}

TEST_F(PhotoTool, EditsTheFirstOfAWallsMeasurementsAndReturnsThemAll)
{
    const auto tool = user.find<app::kalkulator_img>("kalkulator_img");
    std::vector<std::pair<int, bool>> hints;
    // The tool opened by the fixture is closed first, so the listener hears only the runs started
    // below.
    user.back();
    app::PhotoAnswer answer;
    tool->listen(tool->event_name(), &user, [&] {
        // The same event carries hint requests and the final answer, and std::get would throw on
        // the wrong one, so the hint is tried first.
        if (const auto* hint = std::get_if<app::HintRequest>(&tool->event_obj))
            hints.emplace_back(hint->nr, hint->f);
        else
            answer = std::get<app::PhotoAnswer>(tool->event_obj);
    });
    // The reference corners span a square of 400 pixels, given as 200 by 50. The outline is the
    // triangle that fills half of it.
    const app::zdjecie_rekord first{200,
                                    50,
                                    {{400, 400}, {}, {400, 800}, {}, {800, 800}, {800, 400}},
                                    {{400, 400}, {400, 800}, {800, 800}},
                                    true};
    const app::zdjecie_rekord second{.znacznik_szerokosc = 7};
    const app::foto_rekord photo{std::make_shared<platform::Bitmap>(QSize(1280, 1920), Qt::gray)};

    user.shell->uruchom_edytor_kalkulator_img(PhotoMode::Rectangle, {first}, {{}});
    EXPECT_TRUE(atChooseScreen()) << "a project from a file has no photos";
    user.shell->uruchom_edytor_kalkulator_img(PhotoMode::Marker, {first}, {photo});
    // The same triangle comes to 0.32 by the marker and to 0.5 by the rectangle.
    EXPECT_EQ(user.shownArea(), "0.32") << "the marker has a size of its own";
    user.shell->uruchom_edytor_kalkulator_img(PhotoMode::Rectangle, {first, second}, {photo});
    // Finished measurements pass through both steps on opening: the marker run asks for pages 1
    // and 2, the rectangle run for 3 and 2. The run without a photo asks for none.
    EXPECT_THAT(hints, ElementsAre(Pair(1, false), Pair(2, false), Pair(3, false), Pair(2, false)));

    user.acceptStep();
    auto measured = first;
    // The answer adds real distances from the lower left corner: 400 pixels across are 2 and 400
    // up are 0.5, so the triangle's area is 2 × 0.5 / 2 = 0.5.
    measured.obrys = {{400, 400, 0, 0.5}, {400, 800, 0, 0}, {800, 800, 2, 0}};
    EXPECT_EQ(answer.powierzchnia, 0.5);
    // The second measurement was not edited and must come back unchanged.
    EXPECT_THAT(answer.tab, ElementsAre(measured, second));
    // One photo was passed for two measurements, and the answer fills the gap with an empty
    // record.
    EXPECT_THAT(answer.tab_mc, ElementsAre(photo, app::foto_rekord{}));
}
