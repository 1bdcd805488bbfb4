#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// A4 in points, so that one unit of a page is one point of the PDF.
inline constexpr QSizeF sheetSize(595, 842);

/// The print preview's background.
class mc_drukuj_tlo : public Backdrop {
public:
    mc_drukuj_tlo() : Backdrop(theme::deep) {}
};

/// A sheet of paper.
class mc_drukuj_kartka : public Box {
public:
    mc_drukuj_kartka() : Box(sheetSize, {theme::white}) {}
};

/// The letterhead of every page. It is placed 20 from the sheet's edge and keeps its art between the
/// page's margins, where neither a printer's edge nor the PDF's offset cuts it.
class mc_drukuj_naglowek : public Clip {
public:
    mc_drukuj_naglowek();

protected:
    QRectF contentBounds() const override;
};

/// The print preview's button bar.
class mc_drukuj_menu : public Clip {
public:
    mc_drukuj_menu() { mc_pdf->setCaption("<b>PDF</b>"); }

    const Ptr<Button> mc_anuluj = add<Button>("mc_anuluj", {}, QSizeF(190, 96), Button::Kind::Plain);
    const Ptr<Button> mc_pdf = add<Button>("mc_pdf", {}, QSizeF(150, 96), Button::Kind::Secondary);
    const Ptr<Button> mc_ok = add<Button>("mc_ok", {}, QSizeF(227, 96), Button::Kind::Main);
};

/// The two lines of a notice above the preview's pages. Nothing shows one yet.
class mc_drukuj_menu_info : public TextField {
public:
    mc_drukuj_menu_info() : TextField({18, theme::mist, Weight::Regular, Align::Center}, 270) {}
};
using mc_drukuj_menu_info_2 = mc_drukuj_menu_info;

/// A new clip of those that a report can name; null for any other name.
Ptr<Clip> createLibraryClip(const QString& className);

} // namespace clips
