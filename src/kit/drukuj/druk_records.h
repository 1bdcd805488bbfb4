#pragma once

#include "platform/base/events.h"

#include <QString>

#include <vector>

namespace platform {
class Clip;
}

/// The report document, as it travels from its builder to the print preview.
namespace kit {

enum class ElementKind {
    Text = 1,
    Rectangle = 2,
    Snapshot = 3,    ///< A bitmap copy of a clip, on white.
    LibraryClip = 4, ///< A new clip, by its class name.
    Gap = 5,
    Group = 6,
    Object = 7, ///< A clip itself, which leaves its parent for the page.
};

/// One thing on a page, in the sheet's units. A size of 0 takes the kind's default, and drawing writes
/// the size it used back into the record, except for a text's width and height.
struct druk_element_rekord {
    ElementKind rodzaj = ElementKind::Text;
    double xx = 0; ///< From the left margin, or from the group's left edge.
    double yy = 0; ///< From the top margin or the group's top edge. Unused by what flows down the page.
    double szerokosc = 0;
    double wysokosc = 0;
    double border = 0;         ///< The frame's thickness; a text's frame is always thin and black.
    unsigned border_kolor = 0; ///< 0xRRGGBB

    // How an element of the body is placed
    bool abs = false;         ///< At yy on the current page, leaving the running position alone.
    bool blokuj_y = false;    ///< The next element starts at the same height.
    bool f_y_nadpisz = false; ///< The running position jumps to yy first.

    // A text
    QString tresc; ///< Markup.
    double size = 0;
    QString font; ///< Only written: the face that was used.

    unsigned kolor = 0; ///< A rectangle's fill, 0xRRGGBB.

    platform::Ptr<platform::Clip> mc; ///< Of a snapshot or an object.
    double mc_org_width = 0;          ///< The area that a snapshot copies.
    double mc_org_height = 0;

    QString mc_name; ///< Of a library clip.

    std::vector<druk_element_rekord> podelementy; ///< A group's members.
};

using lista_elementow = std::vector<druk_element_rekord>;

/// A section. It starts on a new page.
struct druk_sekcja_rekord {
    lista_elementow elementy;
};

using lista_sekcji = std::vector<druk_sekcja_rekord>;

} // namespace kit
