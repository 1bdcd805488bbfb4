/*
 * Raises dialogs through their static facades and checks what the user sees and which answer runs.
 * The facades reach the dialogs of the shell that a living AppDriver holds; without one, a call
 * has no effect. A further call replaces the dialog's texts and answers instead of queueing. The
 * tooltip is the exception: it is built directly and laid out by set_stage.
 */
#include "kit/communication/dialogs.h"
#include "support/app_driver.h"

#include <gtest/gtest.h>

using namespace kit;
using namespace support;

TEST(Dialogs, TheQuestionHidesFirstAndThenCallsOnlyTheLatestAnswer)
{
    AppDriver user("bl_fr");
    QString answers;
    const auto ask = [&](const QString& mark) {
        confirm_connection::set_confirm([&, mark] { answers += "yes" + mark; },
                                        [&, mark] { answers += "no" + mark; }, {}, "<b>Subject</b>",
                                        "one<br>two");
    };
    ask("1");
    ask("2");
    EXPECT_EQ(user.texts("confirm"), QStringList({"<b>Subject</b>", "one\ntwo", "YES", "NO", "CANCEL"}));
    // The question covers the shell, so this tap must not reach the country list beneath.
    user.tap("sel_kraj");
    EXPECT_FALSE(user.shows("list"));
    user.tap("bt_nie");
    EXPECT_FALSE(user.shows("bt_nie"));

    // This answer raises the next question. Were the dialog hidden only after the answer had run,
    // question 3 would vanish with it.
    confirm_connection::set_confirm([&] { ask("3"); });
    user.tap("bt_tak");
    user.tap("bt_tak");
    ask("4");
    user.tap("bt_anuluj");
    // "no2" comes from the first dialog. The first yes only asks question 3, the second adds
    // "yes3", and cancelling question 4 adds nothing, as its callback is empty.
    EXPECT_EQ(answers, "no2yes3");
    EXPECT_TRUE(user.texts("confirm").isEmpty());
}

TEST(Dialogs, AreBuiltLaidOutWhenFirstRaisedAndGoWithTheShell)
{
    {
        AppDriver user("bl_nl", {768, 1024});
        EXPECT_FALSE(alert_connection::o_alert.built());
        alert_connection::set_alert("Subject", "Body");
        const auto dialog = alert_connection::o_alert.built();
        ASSERT_TRUE(dialog);
        // The stage keeps its height of 1136 and takes the window's proportions: 1136 × 768/1024 =
        // 852.
        EXPECT_EQ(dialog->o_tlo_1->extent(), QRectF(0, 0, 852, 1136));
        EXPECT_EQ(user.texts("alert"), QStringList({"Subject", "Body", "OK"}));
    }
    // The driver is gone with its block, and its shell too, so this call must not build a dialog.
    alert_connection::set_alert("Subject", "Body");
    EXPECT_FALSE(alert_connection::o_alert.built());
}

TEST(Dialogs, AnAlertCoversTheNoticeWhichATapHides)
{
    AppDriver user;
    alert_connection::set_alert("first", "");
    alert_connection::set_alert("second", "body");
    komunikat_connection::set_komunikat("wait", "please");
    // This tap lands on the alert, so the notice stays; the same tap hides it once the alert is
    // closed.
    user.tap({320, 300});
    EXPECT_EQ(user.texts("alert"), QStringList({"second", "body", "OK"}));

    user.tap("alert/bt_ok");
    EXPECT_EQ(user.texts("komunikat"), QStringList({"wait", "please"}));
    user.tap({320, 300});
    EXPECT_TRUE(user.texts("komunikat").isEmpty());
}

TEST(Dialogs, FollowTheWindowAndKeepALongBodyOnTheStage)
{
    AppDriver user;
    confirm_connection::set_confirm({}, {}, {}, "Subject", "Body");
    user.resize({1024, 768});
    const auto dialog = user.find<confirm>("confirm");
    EXPECT_EQ(dialog->o_tlo_1->extent(), QRectF(0, 0, 1515, 1136));
    EXPECT_EQ(user.find("bt_tak")->position(), QPointF(458, 1028));
    EXPECT_EQ(user.find("bt_anuluj")->position(), QPointF(864, 1028));
    // The middle of a short body lies at 518, which is 50 above the middle of the stage, 1136/2 =
    // 568.
    EXPECT_NEAR(dialog->t_tresc->y() + dialog->t_tresc->height() / 2, 518, 0.5);

    // Forty lines are too tall to be placed that way, so the top is held at 50.
    confirm_connection::set_confirm({}, {}, {}, "Subject", QString("line<br>").repeated(40));
    EXPECT_EQ(dialog->t_tresc->y(), 50);
}

TEST(Dialogs, AFacadeWithoutItsDialogDoesNothing)
{
    // These calls come before the driver exists. They must neither fail nor be kept and shown by
    // the shell that starts later.
    alert_connection::set_alert("lost");
    confirm_connection::set_confirm([] { FAIL(); });
    komunikat_connection::set_komunikat("lost");
    AppDriver user;
    EXPECT_FALSE(user.texts().contains("lost"));
}

TEST(Dialogs, TheTooltipWidensAroundALongBody)
{
    Driver user;
    const auto tooltip = std::make_shared<chmurka>();
    tooltip->t_temat->setText("Subject");
    tooltip->set_stage();
    EXPECT_EQ(tooltip->o_tlo_1->width(), tooltip->t_temat->width() + 10);

    tooltip->t_tresc->setText(QString("some words ").repeated(60));
    // Until now the body was not in the tooltip, and the width followed the subject alone.
    tooltip->mc->addChild(tooltip->t_tresc);
    tooltip->set_stage();
    EXPECT_GE(tooltip->t_tresc->width(), 2.5 * tooltip->t_tresc->height());
    EXPECT_EQ(tooltip->o_tlo_1->height(), tooltip->t_tresc->height() + 40);
}
