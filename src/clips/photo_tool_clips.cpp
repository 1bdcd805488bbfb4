/*
 * Lays out those parts of the photo tool's screens that depend on a picture's size, a text's room
 * or a drawn outline.
 */
#include "clips/photo_tool_clips.h"

namespace clips {

PhotoSourceButton::PhotoSourceButton(const QString& art)
    : Button({theme::contentWidth, 416}, Kind::Plain, {}, 32)
{
    const auto picture = add<Art>("picture", {0, 36}, art);
    picture->setX((theme::contentWidth - picture->width()) / 2);
    // Button gets no icon, so its resized returns early and leaves these margins alone. Below a
    // picture 280 high the caption's room starts at 36 + 280 + 8 = 324.
    setCaptionMargins({theme::margin, picture->y() + picture->height() + 8, theme::margin, 12});
}

PhotoChoiceClip::PhotoChoiceClip()
{
    txt_naglowek_1->shrinkToFit({500, 90}); // It ends before the close button.
    txt_naglowek_2->shrinkToFit({theme::contentWidth, 44});
}

mc_kalkulator_img_in_scena_menu_4_153::mc_kalkulator_img_in_scena_menu_4_153()
{
    constexpr QRectF panel(0, 0, 390, 172);
    QPainterPath ground;
    // The two shapes overlap, and the default odd-even rule would leave a hole there. Joined, they
    // are round at the top corners only.
    ground.setFillRule(Qt::WindingFill);
    ground.addRoundedRect(panel, theme::radius, theme::radius);
    ground.addRect(panel.adjusted(0, theme::radius, 0, 0));
    drawPath(ground, theme::veil);
    txt_naglowek->shrinkToFit({panel.width() - 2 * theme::margin, 40});
}

AreaBox::AreaBox() : Box({190, photoActionHeight}, {theme::ink, theme::radius})
{
    txt_powierzchnia->shrinkToFit({width(), height()});
}

} // namespace clips
