/*
 * Turns plain text or the application's markup into a plain form and an HTML form. fromMarkup()
 * splits its input at whatever looks like a known tag and feeds a Builder in order: the stretches
 * between go to addText(), the tags to addTag(), and a tag that is turned down comes back as text.
 * All text passes through fromPlain(), which escapes it for HTML, and finish() must come last to
 * close what is still open.
 */
#include "server/markup.h"

#include "platform/base/entities.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace server {

namespace {

/// The attributes of a font tag as CSS, since HTML would take a size on its scale from 1 to 7. Nothing
/// when there is anything else among them.
std::optional<QString> fontStyle(const QString& attributes)
{
    // \G ties each match to the end of the one before, so nothing between attributes is skipped,
    // and \g-2 asks for the same quote, or none, at both ends.
    static const QRegularExpression attribute(
        R"(\G\s*+(?:size=(['"]?)(?<size>\d{1,2})\g-2|color=(['"]?)(?<color>#[0-9a-f]{3,6}|[a-z]++)\g-2)"
        R"(|face=(['"]?)(?<face>[\w ]++)\g-2))",
        QRegularExpression::CaseInsensitiveOption);

    QString style;
    qsizetype end = 0;
    for (const auto& match : attribute.globalMatch(attributes)) {
        end = match.capturedEnd();
        if (match.hasCaptured("size"))
            style += "font-size:" + match.captured("size") + "px;";
        else if (match.hasCaptured("color"))
            style += "color:" + match.captured("color") + ';';
        else
            style += "font-family:'" + match.captured("face") + "',sans-serif;";
    }
    // The matches must reach the very end, so the caller trims: size=14 color=red gives
    // font-size:14px;color:red; but size=141 stops after 14 and gives nothing.
    return end == attributes.size() ? std::optional(style) : std::nullopt;
}

/// Builds both forms from texts and tags.
class Builder {
public:
    void addText(const QString& text)
    {
        const RichText added = fromPlain(text);
        m_text.plain += added.plain;
        m_text.html += added.html;
    }

    /// Tells whether the tag is one of ours, in a place where it can stand.
    bool addTag(bool closes, const QString& name, const QString& attributes)
    {
        // The stack holds HTML names, so a closing font tag looks for a span. Only the innermost
        // element can be closed: after b and then i, a closing b is turned down and shown as text.
        const QString element = name == "font" ? "span" : name;
        const auto style = name == "font" && !closes ? fontStyle(attributes) : std::nullopt;
        if (style)
            open(element, " style=\"" + *style + '"');
        else if (name == "br" && (attributes.isEmpty() || attributes == "/"))
            addText("\n");
        else if (attributes.isEmpty() && !closes)
            open(element);
        else if (attributes.isEmpty() && m_open.endsWith(element))
            close();
        else
            return false;
        return true;
    }

    RichText finish()
    {
        while (!m_open.isEmpty())
            close();
        return m_text;
    }

private:
    // The attributes go in unescaped, so they may come only from fontStyle(), whose patterns admit
    // no double quote or angle bracket.
    void open(const QString& element, const QString& attributes = {})
    {
        m_open.append(element);
        m_text.html += '<' + element + attributes + '>';
    }

    // Needs an open element, which both callers check for.
    void close() { m_text.html += "</" + m_open.takeLast() + '>'; }

    RichText m_text;
    QStringList m_open;
};

} // namespace

RichText fromPlain(QString text)
{
    // Pairs go first, or each CRLF would become two line breaks.
    text.replace("\r\n", "\n").replace('\r', '\n');
    // Escaping comes before the breaks are put in, or their tags would be escaped too.
    return {text, text.toHtmlEscaped().replace('\n', "<br>")};
}

RichText fromMarkup(const QString& markup)
{
    static const QRegularExpression tag(R"(<(/?)(br|b|i|font)\b([^<>]*+)>)",
                                        QRegularExpression::CaseInsensitiveOption);
    Builder builder;
    qsizetype position = 0;
    for (const auto& match : tag.globalMatch(markup)) {
        // Entities are resolved only after the split, so an escaped angle bracket never starts a
        // tag.
        builder.addText(platform::unescaped(markup.sliced(position, match.capturedStart() - position)));
        position = match.capturedEnd();
        if (!builder.addTag(match.capturedLength(1) > 0, match.captured(2).toLower(),
                            match.captured(3).trimmed()))
            builder.addText(match.captured());
    }
    builder.addText(platform::unescaped(markup.sliced(position)));
    return builder.finish();
}

} // namespace server
