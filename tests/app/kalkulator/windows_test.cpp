/*
 * Drives the window editor, which opens over the wall form, by tapping, typing, pasting and
 * scrolling as a user would. What is typed lives in the editor's rows until its bt_ok hands them
 * to the wall form, and the form's own bt_ok then stores the wall. The tests therefore read the
 * rows and the total from the screen while editing, and check the stored records only after both
 * have been accepted. Sizes are typed in centimetres and areas shown in m².
 */
#include "support/app_driver.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>

using namespace support;
using namespace app;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

// Each test starts with a new wall of 50 m² whose editor is open with its first row. Openings are
// taken off that area, so a net area below is 50 less the total.
class WindowsEditor : public testing::Test {
protected:
    WindowsEditor()
    {
        user.openWallForm();
        user.fill("ti_powierzchnia", "50");
        user.tap("bt_define_windows");
    }

    static std::string part(int row, const char* name)
    {
        return "window_item#" + std::to_string(row) + '/' + name;
    }

    void fillRow(int row, const QString& quantity, const QString& width, const QString& height)
    {
        user.fill(part(row, "ti_ilosc"), quantity);
        user.fill(part(row, "ti_width"), width);
        user.fill(part(row, "ti_height"), height);
    }

    /// Each as "1. 2 x 120 x 150 = 3.6 m²".
    QStringList rows() const
    {
        QStringList all;
        // Rows are counted from 0 in paths but from 1 on screen, and the loop ends at the first
        // row that doesn't show. Only the part after the last ": " is kept, which drops the
        // translated caption.
        for (int row = 0; user.shows(part(row, "txt_1")); ++row) {
            const auto text = [&](const char* name) { return user.text(part(row, name)); };
            all.append(QString("%1 %2 x %3 x %4 = %5")
                           .arg(text("txt_1"), text("ti_ilosc"), text("ti_width"), text("ti_height"),
                                text("txt_2").section(": ", -1)));
        }
        return all;
    }

    QString total() const { return user.text("txt_total").section(": ", -1); }

    const sciana_rekord& acceptedWall()
    {
        // The editor must be accepted before the form beneath it. Both are closed afterwards, so a
        // test calls this once, at its end.
        user.tap("windows/bt_ok");
        user.tap("sciana_item/bt_ok");
        return user.walls().at(0);
    }

    AppDriver user;
};

} // namespace

TEST_F(WindowsEditor, StartsWithOneRowThatHasNoAreaYet)
{
    EXPECT_EQ(data.f_param, Modal::Windows);
    EXPECT_THAT(rows(), ElementsAre("1. 1 x 0 x 0 = 0 m²"));
    // The screen shows 0 m² for the new row, but its record holds no area at all rather than 0.
    EXPECT_THAT(acceptedWall().windows_arr, ElementsAre(window_rekord{2, 1, 0, 0, std::nullopt}));
    EXPECT_EQ(data.f_param, Modal::None);
}

TEST_F(WindowsEditor, HandsItsRowsToTheWall)
{
    // The comma is read as a decimal sign: 2 * 1.205 * 1.5 = 3.615, shown and stored as 3.62. With
    // 0.9 * 2.1 = 1.89 the total is 5.51, which leaves 50 - 5.51 = 44.49 of the wall.
    fillRow(0, "2", "120,5", "150");
    user.tap("bt_dodaj");
    fillRow(1, "1", "90", "210");
    EXPECT_THAT(rows(), ElementsAre("1. 2 x 120.5 x 150 = 3.62 m²", "2. 1 x 90 x 210 = 1.89 m²"));
    EXPECT_EQ(total(), "5.51 m²");

    const auto& wall = acceptedWall();
    EXPECT_THAT(wall.windows_arr,
                ElementsAre(window_rekord{2, 2, 120.5, 150, 3.62}, window_rekord{2, 1, 90, 210, 1.89}));
    EXPECT_EQ(wall.powierzchnia_calc, 44.49);
}

TEST_F(WindowsEditor, CancelAndBackLeaveTheWallItsWindows)
{
    fillRow(0, "1", "100", "100");
    user.tap("windows/bt_ok");
    // The second pass also proves the first: had the cancel kept the edited or the added row,
    // reopening would not show the single row of 1 m². The wall form keeps showing 50 - 1 = 49 m².
    for (const bool byKey : {false, true}) {
        user.tap("bt_define_windows");
        EXPECT_THAT(rows(), ElementsAre("1. 1 x 100 x 100 = 1 m²"));
        fillRow(0, "3", "200", "200");
        user.tap("bt_dodaj");
        byKey ? user.back() : user.tap("windows/bt_anuluj");
        EXPECT_FALSE(user.shows("windows"));
        EXPECT_EQ(data.f_param, Modal::None);
        EXPECT_THAT(user.text("txt_ca").toStdString(), EndsWith("\n49 m²"));
    }
}

TEST_F(WindowsEditor, TheQuantityTakesDigitsOnlyAndARebuildShowsWhatWasTyped)
{
    // Openings come whole, so the quantity takes no decimal sign: each key is refused or taken on its own.
    // A rebuild within one opening shows what was typed, and 0 for what is no number; the copies made on the
    // way out and back in make what is not a number 0, as it shows.
    const struct {
        const char *quantity, *width, *rebuilt, *reopened, *total;
    } cases[] = {
        {"2,5", "100", "1. 25 x 100 x 100 = 25 m²", "1. 25 x 100 x 100 = 25 m²", "25 m²"},
        {"1..", "100", "1. 1 x 100 x 100 = 1 m²", "1. 1 x 100 x 100 = 1 m²", "1 m²"},
        {"1", ",", "1. 1 x 0 x 100 = 0 m²", "1. 1 x 0 x 100 = 0 m²", "0 m²"},
        // The quantity takes three digits, so that no opening passes the largest area of a wall.
        {"99999", "100", "1. 999 x 100 x 100 = 999 m²", "1. 999 x 100 x 100 = 999 m²", "999 m²"},
    };
    for (const auto& [quantity, width, rebuilt, reopened, sum] : cases) {
        fillRow(0, quantity, width, "100");
        // Adding a row makes the editor rebuild its rows. The extra one is deleted again before
        // accepting, so that the reopened editor holds just the row under test and the next case
        // starts from one row.
        user.tap("bt_dodaj");
        EXPECT_EQ(rows().value(0), rebuilt);
        user.tap("bt_usun#1");
        user.tap("confirm/bt_tak");
        user.tap("windows/bt_ok");
        user.tap("bt_define_windows");
        EXPECT_THAT(rows(), ElementsAre(reopened));
        EXPECT_EQ(total(), sum);
    }
}

TEST_F(WindowsEditor, APasteIntoTheQuantityIsRefusedWholeUnlessItIsAllTheDigitsThatFit)
{
    fillRow(0, "7", "100", "100");
    const auto paste = [this](const QString& text, bool overAll) {
        QGuiApplication::clipboard()->setText(text);
        user.tap(part(0, "ti_ilosc"));
        // Ctrl+A makes the paste replace the 7, and End makes it follow the 7. A refused text must
        // leave the 7 in both cases.
        overAll ? user.key(Qt::Key_A, Qt::ControlModifier) : user.key(Qt::Key_End);
        user.key(Qt::Key_V, Qt::ControlModifier);
    };
    // With its decimal sign, blank, exponent or minus dropped, or cut to three digits, each would be another
    // quantity: 25, 100, 13, 2, 123.
    for (const char* refused : {"2,5", "2.5", "1 000", "1e3", "-2", "1234"}) {
        for (const bool overAll : {true, false}) {
            paste(refused, overAll);
            EXPECT_THAT(rows(), ElementsAre("1. 7 x 100 x 100 = 7 m²")) << refused << overAll;
        }
    }
    EXPECT_EQ(total(), "7 m²");

    paste("4", true);
    EXPECT_THAT(rows(), ElementsAre("1. 4 x 100 x 100 = 4 m²"));
    // Pasted behind the 4 it makes 42, and 42 openings of 1 m² give 42 m².
    paste("2", false);
    EXPECT_EQ(total(), "42 m²");
    EXPECT_THAT(acceptedWall().windows_arr, ElementsAre(window_rekord{2, 42, 100, 100, 42}));
}

TEST_F(WindowsEditor, DeletesARowAfterAskingAndRenumbers)
{
    user.tap("bt_dodaj");
    user.tap("bt_dodaj");
    for (int row = 0; row < 3; ++row)
        fillRow(row, "1", QString::number(10 * (row + 1)), "100");
    user.tap("bt_usun#0");
    user.tap("confirm/bt_nie");
    user.tap("bt_usun#2");
    user.tap("confirm/bt_tak");
    // The rows measured 0.1, 0.2 and 0.3 m². The refused deletion kept the first and the confirmed
    // one removed the third, so 0.1 + 0.2 = 0.3 is left.
    EXPECT_EQ(total(), "0.3 m²");

    user.tap("bt_usun#0");
    user.tap("confirm/bt_tak");
    EXPECT_THAT(rows(), ElementsAre("1. 1 x 20 x 100 = 0.2 m²"));

    user.tap("bt_usun#0");
    user.tap("confirm/bt_tak");
    EXPECT_THAT(acceptedWall().windows_arr, testing::IsEmpty());
}

TEST_F(WindowsEditor, ScrollsToANewRowAndByDragWheelAndBar)
{
    const auto topOfFirstRow = [this] { return user.find("window_item")->toStage({}).y(); };
    const double top = topOfFirstRow();
    for (int row = 1; row < 8; ++row)
        user.tap("bt_dodaj");
    fillRow(7, "1", "100", "100");
    EXPECT_EQ(total(), "1 m²");
    const double bottom = topOfFirstRow();

    // A drag that starts on a button does not press it, and nothing moves sideways.
    const QPointF bin = Place("bt_usun#5").position;
    // The pointer moves by (-20, 100) but the content only by 100 downwards. Moving back to the
    // start after the release must not scroll it again.
    user.drag(bin, bin + QPointF(-20, 100));
    EXPECT_FALSE(user.shows("confirm/bt_tak"));
    user.moveTo(bin);
    EXPECT_EQ(Place("bt_usun#5").position, bin + QPointF(0, 100));

    // The wheel and the bar are both moved further than the content goes, so the exact comparison
    // also checks that scrolling stops at its ends.
    user.wheel("sp_windows", 100);
    EXPECT_EQ(topOfFirstRow(), top);
    user.drag("sp_windows/vertical_bar", {630, 1130});
    EXPECT_EQ(topOfFirstRow(), bottom);

    user.tap("windows/bt_ok");
    user.tap("bt_define_windows");
    EXPECT_EQ(topOfFirstRow(), top);
}

TEST_F(WindowsEditor, FollowsTheInputThatTakesTheKeys)
{
    for (int row = 1; row < 8; ++row)
        user.tap("bt_dodaj");
    // True only if the whole input lies within the pane, measured in the pane's own coordinates.
    const auto inView = [this](int row, const char* name) {
        const auto pane = user.find("sp_windows");
        const auto input = user.find(part(row, name));
        return pane->extent().contains(QRectF(pane->fromStage(input->toStage({})), input->extent().size()));
    };
    ASSERT_FALSE(inView(0, "ti_width"));

    user.key(Qt::Key_Tab);
    EXPECT_TRUE(inView(0, "ti_width"));
    user.key(Qt::Key_Backtab);
    EXPECT_TRUE(inView(7, "ti_ilosc"));

    // The wheel scrolls the input out of view without taking the keys from it, so the next digit
    // has to bring it back.
    user.wheel("sp_windows", 100);
    ASSERT_FALSE(inView(7, "ti_ilosc"));
    user.type("3");
    EXPECT_TRUE(inView(7, "ti_ilosc"));
}
