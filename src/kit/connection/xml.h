#pragma once

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace kit {

/// An element of an XML document, with all that is in it.
struct XmlElement {
    QString name;
    QMap<QString, QString> attributes;
    QString text; ///< Its own, without that of its children.
    std::vector<XmlElement> children;

    /// The first child of that name, or null.
    const XmlElement* child(QStringView childName) const;
    /// Empty for a child that is absent.
    QString textOf(QStringView childName) const;
};

/// The root element. A blank document gives an empty one; a malformed or absurdly deep one gives nothing.
std::optional<XmlElement> parseXml(const QByteArray& document);

} // namespace kit
