/*
 * Rounds, copies, formats and measures plain values for the rest of the application. The number
 * formatters share one path: plain decimal text first, then the grouping of its digits. The colour
 * lookup also depends on the lists in `data` and the texts in `lang`, while the geometry works on
 * its arguments alone.
 */
#include "app/metody.h"

#include "app/data.h"
#include "app/lang.h"
#include "platform/base/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace app::metody {

namespace {

/// As numberText, but never with an exponent.
QString decimalText(double x)
{
    if (!std::isfinite(x) || x == 0)
        return platform::numberText(x);
    // The shortest digits that read back as the same number, so 1e21 is written out as a 1 with 21
    // zeros.
    return QString::number(x, 'f', QLocale::FloatingPointShortest);
}

} // namespace

double round(double x, int n)
{
    const double factor = std::pow(10.0, n);
    // With n = 0, -2.5 becomes floor(-2.0) = -2, where std::round gives -3.
    return std::floor(x * factor + 0.5) / factor;
}

QVariant clone(const QVariant& value)
{
    // A JSON document cannot be a bare number or text, hence the list around the value.
    const QByteArray json =
        QJsonDocument(QJsonArray::fromVariantList({value})).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(json).array().at(0).toVariant();
}

std::vector<window_rekord> clone(const std::vector<window_rekord>& openings)
{
    const auto finiteOrZero = [](double& value) {
        if (!std::isfinite(value))
            value = 0;
    };
    std::vector<window_rekord> copy = openings;
    for (window_rekord& opening : copy) {
        finiteOrZero(opening.ilosc);
        finiteOrZero(opening.szerokosc);
        finiteOrZero(opening.wysokosc);
        // An area that is already absent stays absent; only a non-finite one is dropped.
        if (opening.powierzchnia && !std::isfinite(*opening.powierzchnia))
            opening.powierzchnia.reset();
    }
    return copy;
}

QString formatuj_int(double x)
{
    // Truncation goes towards zero, so -3.7 gives "-3".
    return platform::groupDigits(decimalText(std::trunc(x)));
}

QString formatuj_liczbe(double x)
{
    const QString text = platform::groupDigits(decimalText(x));
    // Pads the decimals but never cuts them: 1234.5 gives "1 234.50", 7 gives "7.00" and 1.234
    // stays as it is.
    return text.section('.', 0, 0) + '.' + text.section('.', 1).leftJustified(2, '0');
}

double str2number(const QString& text)
{
    const double number = platform::readTypedNumber(text);
    return std::isnan(number) ? 0 : number;
}

double odleglosc(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return round(std::sqrt(dx * dx + dy * dy), 2);
}

double pole_powierzchni_gauss(std::span<const QPointF> points)
{
    const std::size_t count = points.size();
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += points[i].x() * (points[(i + 1) % count].y() - points[(i + count - 1) % count].y());
    return std::abs(sum / 2);
}

unsigned return_rgb_hex(int r, int g, int b)
{
    // Each part must lie within 0 to 255, as nothing is masked and a larger one would carry into
    // its neighbour. 255, 128, 0 gives 0xFF8000.
    return unsigned(r) * 0x10000 + unsigned(g) * 0x100 + unsigned(b);
}

QString return_str_kolor(int kind, int id)
{
    if (kind != 1 && kind != 2)
        return {};
    const auto& records = kind == 1 ? data.kolory_arr : data.tekstury_arr;
    const auto& positions = kind == 1 ? data.kolory_obj : data.tekstury_obj;
    if (!records || !positions || !positions->contains(id))
        return {};
    // The map gives a position in the list, not the record. The cast would turn a negative one
    // into a huge one, which the bounds check then rejects.
    const auto position = std::size_t(positions->at(id));
    return position < records->size() ? lang.txt[103] + ": " + (*records)[position].nazwa : QString();
}

QString zwroc_jednostke_txt(int code)
{
    static const QStringList units{"", "l", "m³", "kg", "ml", "mb", "szt.", "m²"};
    // `value` returns an empty text for an index outside the list, where `at` would assert.
    return units.value(code);
}

double wspolczynnik_dachu(int kind)
{
    return kind == 0 ? 0.75 : kind == 1 ? 0.65 : 1;
}

} // namespace app::metody
