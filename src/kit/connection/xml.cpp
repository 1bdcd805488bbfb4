/*
 * Builds a tree of elements from a document by recursive descent. parseXml finds the root and
 * readElement calls itself for each child; an error at any depth stays in the shared reader, where
 * parseXml checks for it at the end.
 */
#include "kit/connection/xml.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace kit {

namespace {

// Bounds the recursion, so that a deeply nested document cannot exhaust the stack. The root counts
// as 1.
constexpr int deepestNesting = 100;

/// Reads from the element's start tag, on which the reader stands, to its end tag.
XmlElement readElement(QXmlStreamReader& reader, int depth)
{
    XmlElement element{.name = reader.name().toString()};
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        element.attributes[attribute.name().toString()] = attribute.value().toString();
    // The raised error makes atEnd() true, which ends the loops at every level.
    if (depth > deepestNesting)
        reader.raiseError("Nested too deeply");
    // A child's call consumes the child's own end tag, so an end tag met here is this element's.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isStartElement())
            element.children.push_back(readElement(reader, depth + 1));
        else if (reader.isCharacters())
            element.text += reader.text();
    }
    return element;
}

} // namespace

const XmlElement* XmlElement::child(QStringView childName) const
{
    const auto found =
        std::ranges::find_if(children, [&](const auto& each) { return each.name == childName; });
    // Points into `children`, so it holds only while that vector is unchanged.
    return found == children.end() ? nullptr : &*found;
}

QString XmlElement::textOf(QStringView childName) const
{
    const XmlElement* found = child(childName);
    return found ? found->text : QString();
}

std::optional<XmlElement> parseXml(const QByteArray& document)
{
    // The reader would report a blank document as an error, so it is dealt with first.
    if (document.trimmed().isEmpty())
        return XmlElement{};
    QXmlStreamReader reader(document);
    XmlElement root;
    // Reads on past the root, so that faulty content after it is an error too.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            root = readElement(reader, 1);
    }
    if (reader.hasError())
        return {};
    return root;
}

} // namespace kit
