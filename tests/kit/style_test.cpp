/*
 * Checks that a kind number selects the text format of an input and the colour and row height of a
 * combo box. Each test puts one control on a Driver's stage and restyles that same control for one
 * table row after another.
 */
#include "app/style.h"
#include "clips/parts/parts.h"
#include "platform/controls/combo_box.h"
#include "support/driver.h"

#include <gtest/gtest.h>

using namespace platform;
namespace style = app::style;

TEST(Style, GivesAnInputThePresetOfItsKindAndAnExpressionKeepsItsFace)
{
    const std::tuple<int, int, Align, Face> cases[] = {{1, 26, Align::Right, Face::FuturaPLHv},
                                                       {2, 26, Align::Left, Face::Verdana},
                                                       {3, 20, Align::Center, Face::FuturaPLHv},
                                                       {9, 26, Align::Right, Face::FuturaPLHv}};
    const support::Driver user;
    const auto input = user.stage->add<clips::Input>("input", {}, 200);
    for (const auto& [kind, size, align, face] : cases) {
        // Starting each row from size 10 in Verdana gives kind 2 a face to keep. It expects
        // Verdana back, while the other kinds replace it.
        input->setFormat({.size = 10, .face = Face::Verdana});
        style::ustaw_text_input(*input, kind);
        const TextFormat& format = input->format();
        EXPECT_EQ(std::tie(format.size, format.align, format.face), std::tie(size, align, face)) << kind;
    }
}

TEST(Style, GivesAComboBoxTheColourAndRowsOfItsKind)
{
    const std::tuple<int, const char*, double> cases[] = {
        {0, "#000000", 36}, {2, "#a40000", 22}, {3, "#0183b4", 36}};
    const support::Driver user;
    const auto combo = user.stage->add<ComboBox>("combo", {}, QSizeF(200, 64), clips::theme::control);
    for (const auto& [kind, colour, rowHeight] : cases) {
        // Only kind 3 expects the colour passed here; kinds 0 and 2 expect colours of their own.
        style::ustaw_combo_box(*combo, kind, 0x0183B4);
        EXPECT_EQ(combo->txt->format().color, QColor(colour)) << kind;
        EXPECT_EQ(combo->rowHeight(), rowHeight) << kind;
    }
}
