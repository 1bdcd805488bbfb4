/*
 * Lays out records through PageStack and checks the clips it draws and the sizes it writes back
 * into the records. All tests but the last go through draw(), which puts one element on page 1
 * under an empty header list, keeps the changed record in written and returns the clip or null;
 * colorAt() then reads single pixels of that clip. The last test builds its own stacks with a
 * header and compares the tops of the elements page by page. The expected numbers rest on a body
 * that starts at x = 50, y = 110 and is 495 wide.
 */
#include "kit/drukuj/page_stack.h"
#include "platform/pictures.h"
#include "platform/shapes.h"
#include "platform/text_field.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace kit;
using enum ElementKind;
using platform::Box;
using platform::BoxStyle;

namespace {

druk_element_rekord bar(double height)
{
    return {.rodzaj = Rectangle, .wysokosc = height};
}

druk_element_rekord gap(double height)
{
    return {.rodzaj = Gap, .wysokosc = height};
}

Ptr<Clip> redBox(double width, double height)
{
    return std::make_shared<Box>(QSizeF(width, height), BoxStyle{Qt::red});
}

class Pages : public testing::Test {
protected:
    /// Lays the element out alone and gives what was drawn; `written` is its record afterwards.
    Ptr<Clip> draw(druk_element_rekord element)
    {
        druk_sekcja_rekord section{{std::move(element)}};
        PageStack pages(std::make_shared<lista_elementow>());
        pages.addSection(section);
        // The sizes are written into the section's own record, into which the argument was moved,
        // so they have to be read back from there.
        written = section.elementy[0];
        // Page 1 must exist even when nothing was drawn on it, or at() throws. With no header,
        // child 0 is the element itself.
        const auto& drawn = pages.contentLayers().at(1)->children();
        return drawn.empty() ? nullptr : drawn[0];
    }

    QSizeF writtenSize() const { return {written.szerokosc, written.wysokosc}; }

    // Draws the clip from its own origin, wherever it lies on the page. Gray is the ground, so a
    // gray pixel means that nothing was drawn there.
    static QColor colorAt(const Ptr<Clip>& clip, int x, int y)
    {
        platform::Bitmap picture({600, 600}, Qt::gray);
        picture.draw(*clip);
        return picture.image().pixelColor(x, y);
    }

    support::Driver user;
    druk_element_rekord written;
};

} // namespace

TEST_F(Pages, TextWrapsInTheContentWidthAndKeepsOnlyItsSizeAndFont)
{
    const auto field = std::dynamic_pointer_cast<platform::TextField>(
        draw({.rodzaj = Text, .xx = 10, .tresc = QString("<b>word</b> ").repeated(15), .font = "Arial"}));
    // The indent of 10 moves the field from 50 to 60 and comes off its width: 495 - 10 = 485.
    EXPECT_EQ(field->position(), QPointF(60, 110));
    EXPECT_EQ(field->width(), 485);
    EXPECT_EQ(field->lineCount(), 2);
    EXPECT_TRUE(field->text().startsWith("word word"));
    EXPECT_EQ(field->format().size, 15);
    EXPECT_EQ(written.size, 15);
    EXPECT_EQ(written.font, "Verdana");
    EXPECT_EQ(writtenSize(), QSizeF(0, 0));

    const auto boxed =
        draw({.rodzaj = Text, .szerokosc = 100, .wysokosc = 50, .border = 6, .border_kolor = 0xFF0000});
    EXPECT_EQ(boxed->extent(), QRectF(0, 0, 100, 50));
    // The bottom line of a text's frame is black and one unit thick, although the record asks for
    // 6 units of red.
    EXPECT_EQ(colorAt(boxed, 50, 49), Qt::black);
    EXPECT_EQ(colorAt(boxed, 50, 48), Qt::gray);
}

TEST_F(Pages, EachKindWritesBackTheSizeAtWhichItIsDrawn)
{
    const auto scaled = redBox(100, 50);
    scaled->setScale(2);
    // Without a width an element fills what its indent leaves: 495 - 0.5 = 494.5. A snapshot
    // rounds that to 495 and takes its height from the proportions, not from the record: 495 * 100
    // / 200 = 247.5 gives 248, while an uncut 100.9 would give 250. With mc_org_width and
    // mc_org_height it is not enlarged, and a height of 800 comes down to 470, the width following
    // to 400 * 470 / 800 = 235. A library clip 300 wide is 300 * 90 / 555, so 49 high. An object
    // alone may be distorted, to 200 by 30.
    const struct {
        druk_element_rekord element;
        QSizeF size;
    } cases[] = {
        {{.rodzaj = Rectangle, .xx = 0.5}, {494.5, 10}},
        {{.rodzaj = Snapshot, .xx = 0.5, .wysokosc = 9, .mc = redBox(200, 100.9)}, {495, 248}},
        {{.rodzaj = Snapshot, .szerokosc = 800, .mc = redBox(600, 300)}, {800, 400}},
        {{.rodzaj = Snapshot,
          .szerokosc = 800,
          .mc = redBox(9, 9),
          .mc_org_width = 600,
          .mc_org_height = 300},
         {600, 300}},
        {{.rodzaj = Snapshot, .mc = redBox(9, 9), .mc_org_width = 400, .mc_org_height = 800}, {235, 470}},
        {{.rodzaj = LibraryClip, .mc_name = "mc_drukuj_naglowek"}, {555, 90}},
        {{.rodzaj = LibraryClip, .szerokosc = 300, .wysokosc = 9, .mc_name = "mc_drukuj_naglowek"},
         {300, 49}},
        {{.rodzaj = ElementKind::Object, .mc = scaled}, {200, 100}},
        {{.rodzaj = ElementKind::Object, .wysokosc = 30, .mc = scaled}, {200, 30}},
    };
    for (const auto& [element, size] : cases) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        EXPECT_EQ(draw(element)->extent().size(), size);
        EXPECT_EQ(writtenSize(), size);
        // The written record must be stable: feeding it back may not scale the element a second
        // time.
        EXPECT_EQ(draw(written)->extent().size(), size) << "when laid out again";
    }
}

TEST_F(Pages, FramesLieOverThePictureAndCountInItsHeight)
{
    for (const auto kind : {Rectangle, Snapshot, ElementKind::Object}) {
        // The clip has the proportions of 100 by 50, so the snapshot, whose height follows its
        // width, comes out as high as the other two kinds.
        const auto drawn = draw({.rodzaj = kind,
                                 .szerokosc = 100,
                                 .wysokosc = 50,
                                 .border = 4,
                                 .border_kolor = 0x0000FF,
                                 .kolor = 0xFF0000,
                                 .mc = redBox(20, 10)});
        // The line of 4 straddles the edge. At the bottom it covers 48 to 52, and the 2 units
        // outside at top and bottom make 50 + 4 = 54.
        EXPECT_EQ(drawn->height(), 54);
        EXPECT_EQ(colorAt(drawn, 50, 47), Qt::red);
        EXPECT_EQ(colorAt(drawn, 50, 48), Qt::blue);
    }
}

TEST_F(Pages, ASnapshotCopiesItsClipOntoWhiteWhereAnObjectMovesIt)
{
    const auto clip = redBox(50, 50);
    clip->setPosition({70, 70});
    user.stage->addChild(clip);

    // The clip's place at 70, 70 plays no part in the copy. The area of 100 by 40 is white where
    // the clip does not reach and cuts off the clip's last 10 units.
    const auto copy = draw({.rodzaj = Snapshot, .mc = clip, .mc_org_width = 100, .mc_org_height = 40});
    EXPECT_EQ(colorAt(copy, 10, 10), Qt::red);
    EXPECT_EQ(colorAt(copy, 90, 10), Qt::white);
    EXPECT_EQ(colorAt(copy, 10, 45), Qt::gray);
    EXPECT_TRUE(clip->onStage());

    EXPECT_TRUE(draw({.rodzaj = ElementKind::Object, .mc = clip})->contains(*clip));
    EXPECT_FALSE(clip->onStage());
}

TEST_F(Pages, AGroupIsAsHighAsItsMembersCover)
{
    const druk_element_rekord inner{.rodzaj = Group, .yy = 30, .podelementy = {bar(25)}};
    // Members do not push each other down: each is measured from the group's top. The inner group
    // ends at 30 + 25 = 55, and the gap of 500 adds nothing because it draws nothing.
    const auto group =
        draw({.rodzaj = Group, .podelementy = {{.rodzaj = Rectangle, .xx = 95}, gap(500), inner}});
    EXPECT_EQ(group->extent(), QRectF(0, 0, 495, 55));
    // Members get their sizes written back too, here 495 - 95 = 400.
    EXPECT_EQ(written.podelementy[0].szerokosc, 400);
    EXPECT_EQ(colorAt(group, 94, 5), Qt::gray);
    EXPECT_EQ(colorAt(group, 95, 5), Qt::black);
}

TEST_F(Pages, AnElementWithNothingToShowIsLeftOut)
{
    EXPECT_FALSE(draw({.rodzaj = Snapshot}));
    EXPECT_FALSE(draw({.rodzaj = Snapshot, .mc = std::make_shared<Clip>()}));
    EXPECT_FALSE(draw({.rodzaj = ElementKind::Object}));
    EXPECT_FALSE(draw({.rodzaj = LibraryClip, .mc_name = "unknown"}));
    EXPECT_FALSE(draw({.rodzaj = ElementKind(8)}));
}

TEST_F(Pages, ElementsFlowDownThePageAndOnToTheNext)
{
    // An element may still start at 772, so 110 + 662 leaves room for one more and 110 + 663 does
    // not. Gaps that run past the limit are used up there, and the next bar starts at 110 rather
    // than 115, but a gap that opens a section counts. With abs an element sits at 20 + yy and
    // leaves the flow alone; with blokuj_y it takes its place in the flow without advancing it;
    // f_y_nadpisz moves the flow itself to 20 + yy.
    const struct {
        const char* what;
        lista_sekcji sections;
        std::vector<std::vector<double>> tops; ///< Of the body's elements, by page.
    } cases[] = {
        {"ending on the limit", {{{bar(662), bar(30)}}}, {{110, 772}}},
        {"ending past it", {{{bar(663), bar(30), bar(5)}}}, {{110}, {110, 140}}},
        {"too tall for any page", {{{bar(2000), bar(2000)}}}, {{110}, {110}}},
        {"a gap past the limit", {{{bar(10), gap(900), gap(5), bar(10)}}}, {{110}, {110}}},
        {"sections", {{{bar(10)}}, {}, {{gap(5), bar(10)}}}, {{110}, {}, {115}}},
        {"abs",
         {{{bar(10), {.rodzaj = Rectangle, .yy = 300, .wysokosc = 900, .abs = true}, bar(10)}}},
         {{110, 320, 120}}},
        {"blokuj_y", {{{bar(690), {.rodzaj = Rectangle, .blokuj_y = true}, bar(10)}}}, {{110}, {110, 110}}},
        {"f_y_nadpisz",
         {{{bar(690), {.rodzaj = Rectangle, .yy = 300, .f_y_nadpisz = true}, bar(10)}}},
         {{110}, {320, 330}}},
        {"f_y_nadpisz with abs",
         {{{{.rodzaj = Rectangle, .yy = 300, .abs = true, .f_y_nadpisz = true}, bar(10)}}},
         {{320, 320}}},
    };
    // Each case is copied, not bound by const reference, because addSection changes the sections
    // it is given.
    for (auto [what, sections, tops] : cases) {
        SCOPED_TRACE(what);
        PageStack pages(std::make_shared<lista_elementow>(
            lista_elementow{{.rodzaj = LibraryClip, .xx = -30, .yy = -20, .mc_name = "mc_drukuj_naglowek"}}));
        for (auto& section : sections)
            pages.addSection(section);

        std::vector<std::vector<double>> found;
        for (const auto& [number, layer] : pages.contentLayers()) {
            EXPECT_EQ(layer->y(), (number - 1) * 862);
            // The header is child 0 on every page, even one whose section is empty, so the body's
            // elements are counted from 1. Its offsets of -30 and -20 are taken from 50, 20.
            EXPECT_EQ(layer->children()[0]->position(), QPointF(20, 0));
            found.emplace_back();
            for (std::size_t index = 1; index < layer->children().size(); ++index)
                found.back().push_back(layer->children()[index]->y());
        }
        EXPECT_EQ(found, tops);
    }
}
