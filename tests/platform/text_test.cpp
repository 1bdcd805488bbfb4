/*
 * Checks text from the font files up to the keys that edit it. The face test runs the built
 * program as a child with a private fontconfig setup and compares the frames that the runs leave.
 * The markup and field tests call their classes directly. The input tests act through a Driver
 * with typed keys, taps and drags on a stage, and judge the texts, the focus, the count of change
 * events or a screenshot. Each of them makes its own Driver, so that focus and clips do not pass
 * from one test to the next.
 */
#include "clips/parts/parts.h"
#include "platform/markup.h"
#include "support/driver.h"
#include "support/peers/child_process.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

using namespace platform;
using support::Driver;
using testing::HasSubstr;
using testing::Not;

namespace {

// What one run leaves behind. The frame is null if no image could be loaded, so the test checks
// the first one before it compares others with it.
struct FirstFrame {
    int exitCode;
    QString log;
    QImage frame;
};

/// The program's first frame, when fontconfig knows only these font files.
FirstFrame firstFrame(const QStringList& fontFiles)
{
    const QTemporaryDir folder;
    // The preloaded probe learns from its own variable where to save the frame. The temporary
    // folder is the configuration home too, which keeps the account's settings out of the run.
    support::ChildProcess::Environment environment{{"LD_PRELOAD", WINDOW_PROBE},
                                                   {"WINDOW_PROBE", "grab:" + folder.filePath("frame.png")},
                                                   {"XDG_CONFIG_HOME", folder.path()}};
#ifdef __SANITIZE_ADDRESS__
    // The preloaded probe comes before the sanitizer's runtime, which the runtime refuses unless told that it
    // is meant: its interceptors still come before the C library's.
    environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
#endif
    QDir(folder.path()).mkdir("fonts");
    for (const QString& file : fontFiles)
        QFile::link(file, folder.filePath("fonts/" + QFileInfo(file).fileName()));
    // This configuration stands in for the system's, so installed fonts outside the folder stay
    // unknown to the program. The cache is private as well, so runs with different fonts do not
    // share one.
    QFile configuration(folder.filePath("fonts.conf"));
    EXPECT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(QString("<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>")
                            .arg(folder.filePath("fonts"), folder.filePath("cache"))
                            .toUtf8());
    configuration.close();
    environment.insert("FONTCONFIG_FILE", configuration.fileName());
    support::ChildProcess program(APPLICATION, {}, environment);
    const int exitCode = program.wait();
    // The image is loaded only after the program has ended, and still before the temporary folder
    // is deleted on return.
    return {exitCode, program.log(), QImage(folder.filePath("frame.png"))};
}

} // namespace

TEST(Faces, ComeFromFontconfigAndAMissingFileIsNamedWhileTheNearestFaceStandsIn)
{
    // The start screen's text is all League Spartan; DejaVu Sans stands in when none of it is there.
    const QString spartan = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-";
    const QString dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans";
    const QStringList others{dejaVu + ".ttf", dejaVu + "-Bold.ttf"};
    const QStringList all =
        QStringList{spartan + "Medium.otf", spartan + "SemiBold.otf", spartan + "Bold.otf"} + others;
    // The yardstick for the other runs: nothing is missing here, so the log must not speak of a
    // font file, and their frames must differ from this one.
    const FirstFrame whole = firstFrame(all);
    ASSERT_EQ(whole.exitCode, 0) << whole.log.toStdString();
    ASSERT_FALSE(whole.frame.isNull());
    EXPECT_THAT(whole.log.toStdString(), Not(HasSubstr("font file")));

    const QString missing = "The font file LeagueSpartan-%1.otf is missing: it comes with the package "
                            "fonts-league-spartan. Its text is drawn in the nearest face.\n";
    QStringList allButBold = all;
    allButBold.removeOne(spartan + "Bold.otf");
    const FirstFrame noBold = firstFrame(allButBold);
    EXPECT_EQ(noBold.exitCode, 0);
    // The message has "LeagueSpartan-" right before the weight, so a message about SemiBold cannot
    // pass for one about Bold.
    EXPECT_THAT(noBold.log.toStdString(), HasSubstr(missing.arg("Bold").toStdString()));
    EXPECT_THAT(noBold.log.toStdString(), Not(HasSubstr("SemiBold.otf is missing")));
    EXPECT_NE(noBold.frame, whole.frame);

    const FirstFrame noSpartan = firstFrame(others);
    EXPECT_EQ(noSpartan.exitCode, 0);
    for (const char* weight : {"Medium", "SemiBold", "Bold"})
        EXPECT_THAT(noSpartan.log.toStdString(), HasSubstr(missing.arg(weight).toStdString()));
    // With only Bold missing, the other weights are still drawn in their own face, so all three
    // frames must differ from one another.
    EXPECT_NE(noSpartan.frame, noBold.frame);
    EXPECT_NE(noSpartan.frame, whole.frame);
}

TEST(Markup, NestsItsFormatsAndLetsNothingElseIn)
{
    // Four runs come out: "a" with its line break, "b" in the font's format, "c" in the same
    // format made bold, and the rest. The img and a tags vanish but the link's text stays. A "<"
    // before a blank is plain text, "&amp;lt;" is decoded once and gives "&lt;", and the surplus
    // closing tags change nothing.
    const auto runs = parseMarkup("a<BR><font size='8' color=\"#aaaaaa\" face='Verdana'>b<b>c</b></font>"
                                  "<img src='x'><a href='y'>1 < 2 &amp;lt;</a></b></b>",
                                  {.size = 22});
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].text, "a\n");
    EXPECT_EQ(runs[1].format, (TextFormat{.size = 8, .color = QColor(170, 170, 170), .face = Face::Verdana}));
    EXPECT_EQ(runs[2].format, runs[1].format.weighted(Weight::Bold));
    EXPECT_EQ(runs[3].text, "1 < 2 &lt;");
    EXPECT_EQ(runs[3].format, runs[0].format);
}

TEST(TextField, TakesSizesAsLogicalUnits)
{
    const auto sizeAt = [](int size) {
        TextField field;
        field.setMarkup(QString("<font size='%1'>Mirovel</font>").arg(size));
        return field.textSize();
    };
    // The ratio cancels out the measures of the face: 22 / 8 is 2.75, so 2.70 to 2.80 passes.
    // Widths rounded to whole pixels per letter could miss that.
    EXPECT_NEAR(sizeAt(22).width() / sizeAt(8).width(), 22.0 / 8, 0.05);
    EXPECT_NEAR(sizeAt(80).height() / sizeAt(40).height(), 2, 0.05);
}

TEST(TextField, KeepsItsAlignedEdgeWrapsAndShrinks)
{
    Clip parent;
    // For a right-aligned field the given x is its right edge, so the left edge has to move with
    // each text. The edge must hold for an empty text too, and setText must keep "<b>" as plain
    // characters.
    const auto field = parent.add<TextField>("field", {500, 0}, TextFormat{.align = Align::Right});
    for (const char* text : {"1", "<b>plain</b> text of some length", ""}) {
        field->setText(text);
        EXPECT_EQ(field->text(), text);
        EXPECT_NEAR(field->x() + field->width(), 500, 1e-9);
    }

    field->setText("several words in a row");
    const QSizeF oneLine = field->textSize();
    // Four fifths of the line's width is too narrow for one line and enough for two.
    field->setWidth(oneLine.width() * 0.8);
    EXPECT_EQ(field->lineCount(), 2);
    EXPECT_NEAR(field->height(), 2 * oneLine.height(), 1);

    // The box keeps the narrowed width but is one line high, so the type has to shrink until all
    // the words stand on one line.
    field->shrinkToFit({field->width(), oneLine.height()});
    EXPECT_EQ(field->lineCount(), 1);
}

TEST(TextInput, FiltersWhatIsTypedOrPastedAndAnnouncesOnlyRealEdits)
{
    Driver user;
    const auto input = user.stage->add<clips::NumberInput>("input", {}, 400);
    int changes = 0;
    input->listen(event::change, &user, [&] { ++changes; });

    user.fill(input, "-1a2,5");
    EXPECT_EQ(input->text(), "12,5");
    // The minus and the letter are refused without an event; 1, 2, the comma and 5 count one each.
    EXPECT_EQ(changes, 4);

    user.key(Qt::Key_Home);
    QGuiApplication::clipboard()->setText("3 456 789 012 m");
    user.key(Qt::Key_V, Qt::ControlModifier);
    user.type("7");
    // The paste goes in before "12,5". Of its digits only 345678 fit, as the text then has ten
    // characters. That is one change, and the 7 typed after it is refused without any.
    EXPECT_EQ(input->text(), "34567812,5");
    EXPECT_EQ(changes, 5);

    // What the program sets is free of the limits, and can still be corrected.
    input->setText("0.30000000000000004");
    user.key(Qt::Key_Backspace);
    EXPECT_EQ(input->text(), "0.3000000000000000");
    input->setText("NaN");
    user.fill(input, "8");
    EXPECT_EQ(input->text(), "8");
    // Two more than before: the Backspace and the 8. Neither setText is announced.
    EXPECT_EQ(changes, 7);
}

TEST(TextInput, TakesKeysOnlyWhileItShowsAboveEveryModalClip)
{
    Driver user;
    const auto first = user.stage->add<clips::Input>("first", {0, 0}, 400);
    const auto second = user.stage->add<clips::Input>("second", {0, 100}, 400);
    user.fill(first, "a");
    user.key(Qt::Key_Tab);
    user.type("é");

    // While the backdrop lies on top, letters are dropped and Tab must not move the focus either,
    // so the "!" typed after its removal still lands in the second input.
    const auto backdrop = user.stage->add<clips::Backdrop>("backdrop");
    user.type("x");
    user.key(Qt::Key_Tab);
    user.type("x");
    user.stage->removeChild(*backdrop);
    user.type("!");

    // Taking the input off the stage ends its focus and putting it back does not restore it, so
    // this "x" reaches nobody.
    user.stage->removeChild(*second);
    user.stage->addChild(second);
    user.type("x");
    EXPECT_EQ(user.texts(), QStringList({"a", "é!"}));
}

TEST(TextInput, ShowsTheStartOfALongTextWhileAtRest)
{
    Driver user;
    const auto input = user.stage->add<clips::Input>("input", {}, 120);
    input->setText("3.3333333333333335");
    const QImage start = user.screenshot();

    // The two numbers differ only in their last digits, which the narrow input cannot show while
    // it shows the start. Typing leaves the caret at the end, so the view has to return when the
    // focus goes.
    user.fill(input, "3.3333333333338888");
    user.stage->setFocus(nullptr);
    EXPECT_EQ(user.screenshot(), start);
}

TEST(TextInput, MayBeDroppedByItsOwnChange)
{
    Driver user;
    // The first letter already removes the input, while it is still announcing that change. The
    // test holds no pointer that would keep it alive, and the second letter finds no input.
    user.stage->add<clips::Input>("input", {}, 400)->listen(event::change, &user, [&] {
        user.stage->removeChildren();
    });
    user.fill("input", "ab");
    EXPECT_FALSE(user.shows("input"));
}

TEST(TextInput, LosesTheFocusWhenItsPanelIsHidden)
{
    Driver user;
    const auto panel = user.stage->add("panel");
    const auto input = panel->add<clips::Input>("input", {}, 400);
    user.fill(input, "a");
    panel->setVisible(false);
    panel->setVisible(true);
    EXPECT_EQ(user.stage->focus(), nullptr);
    user.fill(input, "b");
    EXPECT_EQ(input->text(), "b");
}

TEST(TextInput, IsNotSelectedInByADragThatBeganElsewhere)
{
    Driver user;
    const auto input = user.stage->add<clips::Input>("input", {}, 400);
    user.fill(input, "12");
    // The button goes down outside the input, which gets the focus only afterwards. If the drag
    // across it selected anything, the 3 would replace that instead of following "12".
    user.press({500, 500});
    user.stage->setFocus(input.get());
    user.moveTo({1, 30});
    user.release();
    user.type("3");
    EXPECT_EQ(input->text(), "123");
}

TEST(TextInput, ATapIntoANumberSelectsItAndTheNextOnePlacesTheCaret)
{
    Driver user;
    const auto number = user.stage->add<clips::NumberInput>("number", {0, 0}, 400);
    const auto words = user.stage->add<clips::Input>("words", {0, 100}, 400);
    number->setText("0");
    words->setText("a");
    // The first tap selects the 0, so 42 replaces it; the second puts the caret behind it, and 5
    // makes 425. In the plain input even the first tap only places the caret, so "a" becomes "ab".
    user.touchTap(number);
    user.type("42");
    user.tap(number);
    user.type("5");
    user.tap(words);
    user.type("b");
    EXPECT_EQ(user.texts(), QStringList({"425", "ab"}));
}

TEST(TextInput, ADoubleClickSelectsAWord)
{
    Driver user;
    const auto input = user.stage->add<clips::Input>("input", {}, 400);
    input->setText("north wall");
    // Through the window system, which is what recognises a double click. The delay only moves the
    // events' time stamps away from 0.
    QWindow* window = user.stage->window().windowHandle();
    QTest::mouseMove(window, {30, 30}, 5000);
    QTest::mouseDClick(window, Qt::LeftButton, {}, {30, 30});
    // Only "north" may be selected: had the blank been part of it, the result would be
    // "southwall".
    user.type("south");
    EXPECT_EQ(input->text(), "south wall");
}
