#pragma once

#include <QVariant>

/// Searching, copying, comparing and listing generic records: maps and lists whose shape is not known
/// beforehand. Searches go by loose equality, so 4101 finds "4101".
namespace utils::ObjectUtils {

// The index of the first match, or -1.
qsizetype inArray(const QVariantList& list, const QVariant& value);
qsizetype inArrayKey(const QVariantList& list, const QString& key, const QVariant& value);
qsizetype inArrayKey2(const QVariantList& list, const QString& key1, const QVariant& value1,
                      const QString& key2, const QVariant& value2);

// The first match, or null.
QVariant getObject(const QVariantList& list, const QString& key, const QVariant& value);
QVariant getObject2(const QVariantList& list, const QString& key1, const QVariant& value1,
                    const QString& key2, const QVariant& value2);

/// Every match. Records are values, so the result is independent of the list with or without `copy`.
QVariantList subArray(const QVariantList& list, const QString& key, const QVariant& value, bool copy = false);

/// A deep copy that keeps NaN. Records, typed or generic, are values, so copying one is all it takes.
template <class Value>
Value clone(const Value& value)
{
    return value;
}

/// A copy made by streaming the object out and in again; null when the object is not of that type or
/// the type has no QDataStream operators.
QVariant cloneObject(const QVariant& object, QMetaType type);

qsizetype lengthObject(const QVariantMap& o);
/// The keys of both; where they share one, b's value stands.
QVariantMap joinObjects(QVariantMap a, const QVariantMap& b);
/// Likewise, into a itself.
void objectMerge(QVariantMap& a, const QVariantMap& b);

/// Whether b has everything that a has, at every depth; what b has beyond that is not looked at. NaN
/// matches NaN. The first mismatch is written as a debug line.
bool compareObjects(const QVariant& a, const QVariant& b);

/// Writes the listing below as debug lines.
void trace_object(const QVariant& o, const QString& indent = {});
/// A line "key => value" for each entry, with the records and lists inside it indented.
QString trace_object_to_string(const QVariant& o, const QString& indent = {});

} // namespace utils::ObjectUtils
