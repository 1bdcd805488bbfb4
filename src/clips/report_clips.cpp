/*
 * Draws the letterhead of the printed pages and creates a report's clips from their class names.
 */
#include "clips/report_clips.h"

namespace clips {

namespace {
constexpr QRectF letterhead(0, 0, 555, 90);
// With the letterhead placed at 20, the art runs from 50 to 545 on a sheet 595 wide, which leaves
// 50 free on either side.
constexpr double artLeft = 30;
constexpr double artWidth = 495;
constexpr double namesTop = 38;
constexpr int nameSize = 26;
} // namespace

mc_drukuj_naglowek::mc_drukuj_naglowek()
{
    add<Art>("mark", {artLeft, 30}, "art/firm_mark.svg")->setScale(0.9);
    add<TextField>("firm", {artLeft + 47, namesTop}, theme::heading.sized(nameSize))
        ->setText("Tolvi Insulation");
    const auto product = add<ProductLogo>("product", {0, namesTop}, theme::blue, nameSize);
    // ProductLogo sets its text in its constructor, so its width is known here and its right edge
    // can meet the end of the rule.
    product->setX(artLeft + artWidth - product->width());
    add<Box>("rule", {artLeft, 82}, QSizeF(artWidth, 2), BoxStyle{theme::blue});
}

QRectF mc_drukuj_naglowek::contentBounds() const
{
    // A fixed rectangle counts the empty border in, whatever the art itself covers.
    return letterhead;
}

Ptr<Clip> createLibraryClip(const QString& className)
{
    if (className == "mc_drukuj_naglowek")
        return std::make_shared<mc_drukuj_naglowek>();
    if (className == "mc_drukuj_kartka")
        return std::make_shared<mc_drukuj_kartka>();
    if (className == "mc_drukuj_tlo")
        return std::make_shared<mc_drukuj_tlo>();
    return nullptr;
}

} // namespace clips
