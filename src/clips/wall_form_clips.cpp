/*
 * Places a tile's icon and caption, and sets an area as a small label over a bold figure.
 */
#include "clips/wall_form_clips.h"

namespace clips {

TileButton::TileButton(const QString& icon) : Button(tileSize, Kind::Plain, {}, 24)
{
    constexpr double diameter = 84;
    add<IconDisc>("disc", {(tileSize.width() - diameter) / 2, 24}, icon, diameter);
    setCaptionMargins({12, 114, 12, 12});
}

AreaFigure::AreaFigure(Align align, QSizeF room) : FittedText(theme::smallLabel.aligned(align), room)
{
    // Without wrapping, the break after the label is the one that counts, and a long figure
    // shrinks instead.
    setWrapping(false);
}

void AreaFigure::show(const QString& label, const QString& figure)
{
    FittedText::show(label + ":<br><font size='30' color='" + theme::ink.name() + "'><b>" + figure +
                     "</b></font>");
}

} // namespace clips
