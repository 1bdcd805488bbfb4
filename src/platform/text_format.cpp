#include "platform/text_format.h"

#include <QFont>
#include <QFontDatabase>

#include <array>

namespace platform {

namespace {

struct FaceFiles {
    const char* name;
    const char* family;
    QFont::Weight regular;
    double lineHeight; ///< Per unit of size.
    std::array<const char*, 4> files;
};

// In the order of Face.
constexpr std::array<FaceFiles, 3> faces{{
    {"FuturaPLHv",
     "League Spartan",
     QFont::Medium,
     1.15,
     {"LeagueSpartan-Medium.otf", "LeagueSpartan-SemiBold.otf", "LeagueSpartan-Bold.otf"}},
    {"DINPro", "Inter", QFont::Normal, 1.25, {"Inter-Regular.otf", "Inter-Bold.otf"}},
    {"Verdana",
     "DejaVu Sans",
     QFont::Normal,
     1.4,
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
}};

const FaceFiles& loaded(Face face)
{
    static std::array<bool, faces.size()> done{};
    const auto index = static_cast<std::size_t>(face);
    if (!std::exchange(done[index], true)) {
        for (const char* file : faces[index].files) {
            if (file)
                QFontDatabase::addApplicationFont(QString(":/fonts/") + file);
        }
    }
    return faces[index];
}

} // namespace

std::optional<Face> faceNamed(QStringView name)
{
    for (std::size_t index = 0; index < faces.size(); ++index) {
        if (name.compare(QLatin1String(faces[index].name), Qt::CaseInsensitive) == 0)
            return static_cast<Face>(index);
    }
    return std::nullopt;
}

QFont fontOf(const TextFormat& format)
{
    const FaceFiles& face = loaded(format.face);
    QFont font(face.family);
    font.setPixelSize(std::max(1, format.size));
    font.setWeight(format.weight == Weight::Bold       ? QFont::Bold
                   : format.weight == Weight::SemiBold ? QFont::DemiBold
                                                       : face.regular);
    font.setItalic(format.italic);
    if (format.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing);
    // Unhinted text measures the same at every scale of the stage.
    font.setHintingPreference(QFont::PreferNoHinting);
    // The report's face goes without ligatures: a PDF would hold "ff" as one character, which a search for
    // the word does not find.
    const auto shaping = format.face == Face::Verdana ? int(QFont::PreferNoShaping) : 0;
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | shaping));
    return font;
}

double lineHeightOf(const TextFormat& format)
{
    return format.size * faces[static_cast<std::size_t>(format.face)].lineHeight;
}

} // namespace platform
