/*
 * Turns one record of the report into a clip. drawElement() works out the width left to the right
 * of the element's xx and picks a function by kind, which fills in missing sizes and builds the
 * clip. Pictures, whether bitmaps, library clips or objects, go through framed() for their scaling
 * and border. A group calls drawElement() again for its members, so groups can nest.
 */
#include "kit/drukuj/elements.h"

#include "clips/report_clips.h"
#include "kit/metody.h"

namespace kit {

using clips::theme::rgb;

namespace {

constexpr double defaultTextSize = 15;
constexpr double defaultBarHeight = 10;
constexpr double tallestSnapshot = 470;
constexpr platform::BoxStyle textFrame{.border = rgb(0), .borderWidth = 1};

double givenOr(double given, double fallback)
{
    return given != 0 ? given : fallback;
}

QSizeF sizeOf(const druk_element_rekord& element)
{
    return {element.szerokosc, element.wysokosc};
}

// A Qt pen of width 0 still draws a line one pixel wide, so no border must mean no pen.
QPen outlineOf(const druk_element_rekord& element)
{
    return element.border != 0 ? QPen(rgb(element.border_kolor), element.border) : QPen(Qt::NoPen);
}

/// The picture at the element's size, under its frame. A holder does the scaling, so that the picture
/// keeps its own size for the next time it is drawn.
Ptr<Clip> framed(Ptr<Clip> picture, const druk_element_rekord& element)
{
    auto drawn = std::make_shared<Clip>();
    const auto holder = drawn->add("holder");
    holder->addChild(std::move(picture));
    holder->setSize(element.szerokosc, element.wysokosc);
    // The frame is a sibling of the holder, so its thickness escapes the scaling, and it is added
    // second to lie over the picture.
    if (element.border != 0)
        drawn->add<platform::Shape>("frame")->drawRect({{}, sizeOf(element)}, Qt::NoBrush,
                                                       outlineOf(element));
    return drawn;
}

Ptr<Clip> drawText(druk_element_rekord& text, double contentWidth)
{
    text.size = givenOr(text.size, defaultTextSize);
    text.font = "Verdana";
    const platform::TextFormat format{.size = platform::toInt(text.size), .face = platform::Face::Verdana};
    auto field = std::make_shared<platform::TextField>(format, givenOr(text.szerokosc, contentWidth));
    field->setMarkup(text.tresc);
    if (text.wysokosc != 0)
        field->setHeight(text.wysokosc);
    // The frame takes the field's final extent, so it has to wait for the markup and any given
    // height.
    if (text.border != 0)
        field->add<platform::Box>("frame", {}, field->extent().size(), textFrame);
    return field;
}

Ptr<Clip> drawRectangle(druk_element_rekord& rectangle, double contentWidth)
{
    // With 500 between the margins and xx at 20, a bar without sizes becomes 480 by 10 and keeps
    // those numbers for the next drawing.
    rectangle.szerokosc = givenOr(rectangle.szerokosc, contentWidth);
    rectangle.wysokosc = givenOr(rectangle.wysokosc, defaultBarHeight);
    auto shape = std::make_shared<platform::Shape>();
    shape->drawRect({{}, sizeOf(rectangle)}, rgb(rectangle.kolor), outlineOf(rectangle));
    return shape;
}

Ptr<Clip> drawSnapshot(druk_element_rekord& snapshot, double contentWidth)
{
    if (!snapshot.mc)
        return nullptr;
    const QSize area(platform::toInt(givenOr(snapshot.mc_org_width, snapshot.mc->width())),
                     platform::toInt(givenOr(snapshot.mc_org_height, snapshot.mc->height())));
    // The aspect below divides by the width, so an area without pixels ends here.
    if (area.isEmpty())
        return nullptr;
    auto bitmap = std::make_shared<platform::Bitmap>(area, Qt::white);
    bitmap->draw(*snapshot.mc);

    const double aspect = double(area.height()) / area.width();
    snapshot.szerokosc = givenOr(snapshot.szerokosc, metody::round(contentWidth));
    // A stated source width is also the upper limit, so that a small picture is not blown up to
    // the page's width.
    if (snapshot.mc_org_width != 0)
        snapshot.szerokosc = std::min(snapshot.szerokosc, snapshot.mc_org_width);
    // The height follows from the width, whatever the record held. An area of 300 by 600 drawn 500
    // wide would be 1000 high; that exceeds 470, so it becomes 470 high and 235 wide.
    snapshot.wysokosc = metody::round(aspect * snapshot.szerokosc);
    if (snapshot.wysokosc > tallestSnapshot) {
        snapshot.wysokosc = tallestSnapshot;
        snapshot.szerokosc = metody::round(tallestSnapshot / aspect);
    }
    return framed(bitmap, snapshot);
}

Ptr<Clip> drawLibraryClip(druk_element_rekord& element)
{
    const auto clip = clips::createLibraryClip(element.mc_name);
    if (!clip)
        return nullptr;
    element.szerokosc = givenOr(element.szerokosc, clip->width());
    // A given height is replaced too: a clip of 200 by 50 asked for at width 100 comes out 25
    // high.
    element.wysokosc = metody::round(clip->height() / clip->width() * element.szerokosc);
    return framed(clip, element);
}

Ptr<Clip> drawGroup(druk_element_rekord& group, double room)
{
    auto container = std::make_shared<Clip>();
    // Members stay where their xx and yy put them; nothing flows here, so a gap inside a group has
    // no effect.
    for (auto& member : group.podelementy) {
        if (const auto drawn = drawElement(member, room)) {
            drawn->setPosition({member.xx, member.yy});
            container->addChild(drawn);
        }
    }
    return container;
}

Ptr<Clip> drawObject(druk_element_rekord& object)
{
    if (!object.mc)
        return nullptr;
    object.szerokosc = givenOr(object.szerokosc, object.mc->width());
    object.wysokosc = givenOr(object.wysokosc, object.mc->height());
    return framed(object.mc, object);
}

} // namespace

Ptr<Clip> drawElement(druk_element_rekord& element, double room)
{
    const double contentWidth = room - element.xx;
    switch (element.rodzaj) {
    case ElementKind::Text:
        return drawText(element, contentWidth);
    case ElementKind::Rectangle:
        return drawRectangle(element, contentWidth);
    case ElementKind::Snapshot:
        return drawSnapshot(element, contentWidth);
    case ElementKind::LibraryClip:
        return drawLibraryClip(element);
    case ElementKind::Group:
        return drawGroup(element, room);
    case ElementKind::Object:
        return drawObject(element);
    case ElementKind::Gap:
        break;
    }
    return nullptr;
}

} // namespace kit
