#pragma once

#include <QColor>

#include <optional>

class QFont;

namespace platform {

/// The font faces, from the system's fonts. Markup names them "FuturaPLHv", "DINPro" and "Verdana".
enum class Face { FuturaPLHv, DINPro, Verdana };
enum class Weight { Regular, SemiBold, Bold };
enum class Align { Left, Center, Right };

/// How text looks. Sizes are logical units, not points.
struct TextFormat {
    int size = 26;
    QColor color{0, 0, 0};
    Weight weight = Weight::Regular;
    Align align = Align::Left;
    Face face = Face::FuturaPLHv;
    bool italic = false;
    double leading = 0; ///< Extra space between lines.
    double letterSpacing = 0;
    double margin = 0; ///< Kept free to the left and right of a field's lines.

    bool operator==(const TextFormat&) const = default;

    // Variations, for building one format from another.
    template <class T>
    constexpr TextFormat with(T TextFormat::*member, T value) const
    {
        TextFormat changed = *this;
        changed.*member = value;
        return changed;
    }
    constexpr TextFormat sized(int value) const { return with(&TextFormat::size, value); }
    constexpr TextFormat colored(QColor value) const { return with(&TextFormat::color, value); }
    constexpr TextFormat weighted(Weight value) const { return with(&TextFormat::weight, value); }
    constexpr TextFormat aligned(Align value) const { return with(&TextFormat::align, value); }
};

std::optional<Face> faceNamed(QStringView name);

/// The font of a format. When a face is first asked for, a file of it that the system lacks is named on the
/// standard error, and its text takes the nearest face.
QFont fontOf(const TextFormat& format);

/// The distance between two baselines, without leading.
double lineHeightOf(const TextFormat& format);

} // namespace platform
