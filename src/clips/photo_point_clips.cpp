/*
 * Draws the photo tool's points and labels centred on their own origin, so that a clip's position
 * is the place it marks.
 */
#include "clips/photo_point_clips.h"

namespace clips {

namespace {

constexpr double pointRadius = 15;
constexpr double ringWidth = 5;
constexpr double labelHeight = 34;
constexpr double labelPadding = 13;

void centreOnOrigin(Clip& clip)
{
    clip.pin(clip.extent().center(), {});
}

} // namespace

// There are dozens of these and all move with the photo, so each keeps its pixels.

mc_pkt::mc_pkt(Kind kind, std::size_t index, const QString& letter)
    : typ(kind), i(index), txt(add<TextField>("txt", {}, TextFormat{19, theme::ink, Weight::Bold}))
{
    // The clear circle makes the point 64 across for the finger, while the ring that shows has a
    // radius of 15.
    drawCircle({}, theme::touchSize / 2, theme::clear);
    drawCircle({}, pointRadius, theme::white, QPen(theme::measuringRed, ringWidth));
    txt->setText(letter);
    txt->setVisible(!letter.isEmpty());
    // Centring measures the letter's extent, so it has to follow setText.
    centreOnOrigin(*txt);
    setChildrenInteractive(false);
    setButton(true);
    setCached(true);
}

PhotoLabel::PhotoLabel(const QString& text)
    : mc_tlo(add<Box>("mc_tlo", {}, QSizeF(labelHeight, labelHeight), BoxStyle{theme::ink, labelHeight / 2})),
      txt(add<TextField>("txt", {}, theme::caption.sized(20).colored(theme::white)))
{
    setInteractive(false);
    mc_tlo->setCached(true);
    txt->setCached(true);
    setText(text);
}

void PhotoLabel::setText(const QString& text)
{
    txt->setText(text);
    // One letter or none gives a circle 34 across; a text 50 wide gives a pill of 50 + 2 * 13 =
    // 76. Centring comes after, since it depends on this width.
    mc_tlo->setWidth(text.size() > 1 ? txt->width() + 2 * labelPadding : labelHeight);
    centreOnOrigin(*txt);
    centreOnOrigin(*mc_tlo);
}

} // namespace clips
