#include "platform/text_format.h"

#include <QFileInfo>
#include <QFont>

#include <fontconfig/fontconfig.h>

#include <array>

namespace platform {

namespace {

/// A font file of one of Debian's font packages.
struct FontFile {
    const char* name;
    const char* package;
};

struct FaceFiles {
    const char* name;
    const char* family;
    QFont::Weight regular;
    double lineHeight; ///< Per unit of size.
    std::array<FontFile, 4> files;
};

// In the order of Face.
constexpr std::array<FaceFiles, 3> faces{{
    {"FuturaPLHv",
     "League Spartan",
     QFont::Medium,
     1.15,
     {{{"LeagueSpartan-Medium.otf", "fonts-league-spartan"},
       {"LeagueSpartan-SemiBold.otf", "fonts-league-spartan"},
       {"LeagueSpartan-Bold.otf", "fonts-league-spartan"}}}},
    {"DINPro",
     "Inter",
     QFont::Normal,
     1.25,
     {{{"Inter-Regular.otf", "fonts-inter"}, {"Inter-Bold.otf", "fonts-inter"}}}},
    {"Verdana",
     "DejaVu Sans",
     QFont::Normal,
     1.4,
     {{{"DejaVuSans.ttf", "fonts-dejavu-core"},
       {"DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
       {"DejaVuSans-Oblique.ttf", "fonts-dejavu-extra"},
       {"DejaVuSans-BoldOblique.ttf", "fonts-dejavu-extra"}}}},
}};

/// The names of the files that fontconfig holds for the family, without their folders.
QStringList installedFiles(const char* family)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
    QStringList names;
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &path) == FcResultMatch)
            names += QFileInfo(QFile::decodeName(reinterpret_cast<const char*>(path))).fileName();
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return names;
}

/// Qt draws with the system's fonts, which fontconfig lists, so a face needs nothing loaded: it is only
/// checked once, when first asked for, that its files are there. Without one, Qt takes the nearest face that
/// it has.
const FaceFiles& checked(Face face)
{
    static std::array<bool, faces.size()> done{};
    const auto index = static_cast<std::size_t>(face);
    if (!std::exchange(done[index], true)) {
        const QStringList installed = installedFiles(faces[index].family);
        for (const auto& [file, package] : faces[index].files) {
            if (file && !installed.contains(QLatin1String(file)))
                qWarning(
                    "The font file %s is missing: it comes with the package %s. Its text is drawn in the "
                    "nearest face.",
                    file, package);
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
    const FaceFiles& face = checked(format.face);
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
