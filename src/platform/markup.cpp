#include "platform/markup.h"

#include "platform/base/entities.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform {

namespace {

constexpr int largestSize = 500;

void applyFontAttributes(const QString& attributes, TextFormat& format)
{
    static const QRegularExpression attribute(R"re((\w++)\s*+=\s*+(?|'([^']*+)'|"([^"]*+)"|(\S++)))re");
    for (const auto& match : attribute.globalMatch(attributes)) {
        const QString name = match.captured(1).toLower();
        const QString value = match.captured(2);
        if (name == "size" && value.toInt() > 0)
            format.size = std::min(value.toInt(), largestSize);
        else if (name == "color" && QColor::isValidColorName(value))
            format.color = QColor::fromString(value);
        else if (name == "face")
            format.face = faceNamed(value).value_or(format.face);
    }
}

} // namespace

std::vector<TextRun> parseMarkup(const QString& markup, const TextFormat& base)
{
    static const QRegularExpression tag("<(/?)([A-Za-z]++)([^<>]*+)>");

    std::vector<TextRun> runs;
    std::vector<TextFormat> open{base};
    const auto append = [&](const QString& text) {
        if (!runs.empty() && runs.back().format == open.back())
            runs.back().text += text;
        else if (!text.isEmpty())
            runs.push_back({text, open.back()});
    };

    qsizetype position = 0;
    for (const auto& match : tag.globalMatch(markup)) {
        append(unescaped(markup.mid(position, match.capturedStart() - position)));
        position = match.capturedEnd();

        const QString name = match.captured(2).toLower();
        if (name == "br")
            append("\n");
        if (name != "b" && name != "i" && name != "font")
            continue;
        if (match.capturedLength(1) > 0) {
            if (open.size() > 1)
                open.pop_back();
            continue;
        }
        TextFormat format = open.back();
        if (name == "b")
            format.weight = Weight::Bold;
        else if (name == "i")
            format.italic = true;
        else
            applyFontAttributes(match.captured(3), format);
        open.push_back(format);
    }
    append(unescaped(markup.mid(position)));
    return runs;
}

} // namespace platform
