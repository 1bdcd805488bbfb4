#pragma once

#include "app/records.h"

#include <QPointF>
#include <QString>
#include <QVariant>

#include <span>

/// The application's helpers that need no display; those that do are in metody_display.h.
namespace app::metody {

/// To n decimals, 0 to 9. Halves go up, where std::round takes them away from zero.
double round(double x, int n = 0);

/// A deep copy of plain data by way of JSON, so NaN and the infinities come back as null. The typed
/// records are values and need none of this: assigning one copies it.
QVariant clone(const QVariant& value);
/// The copy of a wall's openings that the editors take and hand back. A quantity, width or height that is
/// not a finite number comes back as 0 and such an area as none, so that the opening counts nothing, as it
/// did: a quantity of 1 in its place would show an area that neither the total nor the wall counts.
std::vector<window_rekord> clone(const std::vector<window_rekord>& openings);

/// The whole part, with a space between the groups of three digits: "607 934".
QString formatuj_int(double x);
/// Grouped likewise, with all its decimals and at least two: "1 234.50".
QString formatuj_liczbe(double x);
/// A typed number, with a decimal comma or point; 0 for a text that is none.
double str2number(const QString& text);

/// The distance between two points, rounded to 2 decimals.
double odleglosc(double x1, double y1, double x2, double y2);
/// The area of the closed polygon through the points, whichever way round it runs; 0 for fewer than three.
double pole_powierzchni_gauss(std::span<const QPointF> points);

/// 0xRRGGBB
unsigned return_rgb_hex(int r, int g, int b);
/// The labelled name of a colour (kind 1) or a texture (kind 2); empty for another kind or an unknown id.
QString return_str_kolor(int kind, int id);
/// The unit of a code from 1 to 7; empty for any other.
QString zwroc_jednostke_txt(int code);
/// The factor of a kind of roof.
double wspolczynnik_dachu(int kind);

} // namespace app::metody
