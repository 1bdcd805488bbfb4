/*
 * Drives the expression editor that opens over the wall form with simulated taps and keys, and
 * reads the outcome from the texts on screen, from data.f_param and from the stored walls. An
 * expression's value passes to ti_powierzchnia on the editor's OK, and only the form's own OK
 * turns it into a wall or raises an alert. The fixture leaves the form open with an area of 7, so
 * that each test starts from the same state.
 */
#include "platform/controls/text_input.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using namespace app;

namespace {

class ExpressionEditor : public testing::Test {
protected:
    ExpressionEditor()
    {
        user.openWallForm();
        user.fill("ti_powierzchnia", "7");
    }

    AppDriver user;
};

} // namespace

TEST_F(ExpressionEditor, TakesTheKeysAndStoresTheExpressionWithPoints)
{
    user.tap("bt_area_calkulator");
    EXPECT_EQ(data.f_param, Modal::Expression);
    // type names no field, so the keys go wherever the focus is; the wait lets the editor's timer
    // run before the first key.
    user.wait(1);
    user.type("12,5+7,5");
    EXPECT_EQ(user.text("ti_wyrazenie"), "12,5+7,5");
    EXPECT_EQ(user.text("txt_wynik"), "Result: 20");
    user.tap("wyrazenie/bt_ok");
    EXPECT_EQ(data.f_param, Modal::None);
    user.tap("sciana_item/bt_ok");

    const auto& wall = user.walls().at(0);
    EXPECT_EQ(wall.powierzchnia_typ, AreaSource::Expression);
    EXPECT_EQ(wall.powierzchnia_calc, 20);
    EXPECT_EQ(wall.wyrazenie_w, 20);

    user.tap("bt_edit");
    user.tap("bt_area_calkulator");
    // The wall keeps the expression with points, so what was typed as 12,5 comes back as 12.5.
    EXPECT_EQ(user.text("ti_wyrazenie"), "12.5+7.5");
    EXPECT_EQ(user.text("txt_wynik"), "Result: 20");
    user.wait(1);
    user.type("+1");
    EXPECT_EQ(user.text("ti_wyrazenie"), "12.5+7.5+1");
}

TEST_F(ExpressionEditor, AnswersAnythingAndLeavesRefusingToTheForm)
{
    const struct {
        const char *typed, *result, *area;
        bool accepted;
    } cases[] = {
        {"2*(3", "", "0", false},
        {"", "", "0", false},
        {"1-3", "Result: -2", "-2", false},
        // Values that are not finite, or past any wall's area, count as invalid.
        {"1/0", "", "0", false},
        {"0/0", "", "0", false},
        {"1000000000.01", "", "0", false},
        {"-1000000000.01", "", "0", false},
        {"-1000000000", "Result: -1000000000", "-1000000000", false},
        {"0.1+0.2", "Result: 0.30000000000000004", "0.30000000000000004", true},
    };
    // The cases share one open form, so the alert of a refusal must be closed before the next one.
    // The accepted case stands last, because its OK stores the wall that is read after the loop.
    for (const auto& [typed, result, area, accepted] : cases) {
        SCOPED_TRACE(typed);
        user.tap("bt_area_calkulator");
        user.fill("ti_wyrazenie", typed);
        EXPECT_EQ(user.text("txt_wynik"), result);
        user.tap("wyrazenie/bt_ok");
        EXPECT_EQ(user.text("ti_powierzchnia"), area);

        user.tap("sciana_item/bt_ok");
        ASSERT_EQ(user.shows("alert/bt_ok"), !accepted);
        if (!accepted)
            user.tap("alert/bt_ok");
    }
    // The field shows the full 0.30000000000000004, while the wall's area is stored rounded.
    EXPECT_EQ(user.walls().at(0).powierzchnia_calc, 0.3);
}

TEST_F(ExpressionEditor, CancelAndBackChangeNothingAndLateTimersLeaveTheFocusAlone)
{
    for (const bool byKey : {false, true}) {
        user.tap("bt_area_calkulator");
        EXPECT_EQ(user.text("ti_wyrazenie"), "");
        user.fill("ti_wyrazenie", "3*3");
        byKey ? user.back() : user.tap("wyrazenie/bt_anuluj");
        EXPECT_FALSE(user.shows("wyrazenie"));
        EXPECT_EQ(data.f_param, Modal::None);
        EXPECT_EQ(user.stage->focus(), nullptr);
        EXPECT_EQ(user.text("ti_powierzchnia"), "7");

        // The field takes the focus first; the wait then lets timers left by the closed editor run
        // out, and none may move it.
        user.tap("ti_powierzchnia");
        user.wait(100);
        EXPECT_EQ(user.stage->focus(), user.find("ti_powierzchnia").get());
    }
}
