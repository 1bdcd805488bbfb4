/*
 * Searches, compares, copies, merges and prints loosely typed values held in QVariant, where a
 * record is a map and a list counts as a record keyed by its indices. Comparison and printing
 * flatten a value with `entriesOf` and recurse into nested ones, while searches and comparison
 * read one key through `entry`. Searches build a predicate and pass it to `indexOf`, so they share
 * loose equality and the first match wins. No state is kept between calls; mismatches and traces
 * go to the debug log.
 */
#include "utils/ObjectUtils.h"

#include "platform/base/numbers.h"
#include "utils/loose_values.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace utils::ObjectUtils {

namespace {

using Entries = QList<std::pair<QString, QVariant>>;

bool isList(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

/// A record, a list or null.
bool isObject(const QVariant& value)
{
    return value.isNull() || isList(value) || value.canConvert<QVariantMap>();
}

// Null is tested first, with the records, and so is an "object". Whatever is no record, list,
// string or boolean falls through to "number".
QString kindOf(const QVariant& value)
{
    if (isObject(value))
        return "object";
    if (value.typeId() == QMetaType::QString)
        return "string";
    return value.typeId() == QMetaType::Bool ? "boolean" : "number";
}

QString textOf(const QVariant& value)
{
    if (isObject(value))
        return value.isNull() ? "null" : "Object()";
    return kindOf(value) == "number" ? platform::numberText(numberOf(value)) : value.toString();
}

/// A list's keys are its indices. A plain value has no entries.
Entries entriesOf(const QVariant& object)
{
    Entries entries;
    // The count of entries so far is the next index, so a list of two gets the keys "0" and "1". A
    // list gives an empty map below, so nothing is added twice.
    for (const QVariant& element : isList(object) ? object.toList() : QVariantList())
        entries.emplace_back(QString::number(entries.size()), element);
    const QVariantMap record = object.toMap();
    for (const auto [key, value] : record.asKeyValueRange())
        entries.emplace_back(key, value);
    return entries;
}

// Gives an invalid QVariant for a missing key, an index out of range, a list key that is no
// integer, or a plain value, so callers need no check of their own.
QVariant entry(const QVariant& object, const QString& key)
{
    if (!isList(object))
        return object.toMap().value(key);
    bool isIndex = false;
    const int index = key.toInt(&isIndex);
    return isIndex ? object.toList().value(index) : QVariant();
}

// The predicate holds references to the key and value, so it must not outlive them; callers use it
// up before they return.
auto having(const QString& key, const QVariant& value)
{
    return [&](const QVariant& record) { return looselyEqual(entry(record, key), value); };
}

template <class Predicate>
qsizetype indexOf(const QVariantList& list, Predicate matches)
{
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? -1 : found - list.begin();
}

// Returns false in every case, so that a caller can end a chain of `||` with it.
bool reportMismatch(const char* fault, const QString& key, const QVariant& source, const QVariant& target)
{
    const QString inTarget = target.isNull() ? QString() : ", => wartość w celu: " + textOf(target);
    // All five arguments are strings, so one `arg` call fills them in a single pass and a "%1"
    // inside a value is left as it is.
    qDebug().noquote() << QString("[%1] %2: %3 (wartość w źródle: %4%5)")
                              .arg(kindOf(source), QString(fault), key, textOf(source), inTarget);
    return false;
}

bool entriesMatch(const QString& key, const QVariant& source, const QVariant& target)
{
    if (target.isNull())
        return source.isNull() ||
               reportMismatch(isObject(source) ? "brak obiektu" : "brak zmiennej", key, source, target);
    if (isObject(source))
        return compareObjects(source, target);
    // NaN is unequal even to itself, so a pair of them is matched here before the ordinary
    // comparison.
    const bool bothNaN =
        kindOf(source) == "number" && std::isnan(numberOf(source)) && std::isnan(numberOf(target));
    return bothNaN || looselyEqual(source, target) || reportMismatch("różne zmienne", key, source, target);
}

// Each level indents by three more spaces: a record a holding b = 1 gives "a => Object() {", "   b
// => 1" and "}". A nested null or empty list shows as an opening and a closing line with nothing
// between.
QStringList listing(const QVariant& object, const QString& indent)
{
    QStringList lines;
    for (const auto& [key, value] : entriesOf(object)) {
        if (isObject(value))
            lines << indent + key + " => Object() {" << listing(value, indent + "   ") << indent + '}';
        else
            lines << indent + key + " => " + textOf(value);
    }
    return lines;
}

} // namespace

qsizetype inArray(const QVariantList& list, const QVariant& value)
{
    return indexOf(list, [&](const QVariant& element) { return looselyEqual(element, value); });
}

qsizetype inArrayKey(const QVariantList& list, const QString& key, const QVariant& value)
{
    return indexOf(list, having(key, value));
}

qsizetype inArrayKey2(const QVariantList& list, const QString& key1, const QVariant& value1,
                      const QString& key2, const QVariant& value2)
{
    return indexOf(list, [&](const QVariant& record) {
        return having(key1, value1)(record) && having(key2, value2)(record);
    });
}

// When nothing matches, the index is -1, for which `value` gives an invalid QVariant.
QVariant getObject(const QVariantList& list, const QString& key, const QVariant& value)
{
    return list.value(inArrayKey(list, key, value));
}

QVariant getObject2(const QVariantList& list, const QString& key1, const QVariant& value1,
                    const QString& key2, const QVariant& value2)
{
    return list.value(inArrayKey2(list, key1, value1, key2, value2));
}

QVariantList subArray(const QVariantList& list, const QString& key, const QVariant& value, bool /*copy*/)
{
    QVariantList matches;
    std::copy_if(list.begin(), list.end(), std::back_inserter(matches), having(key, value));
    return matches;
}

// Writes the object to bytes and reads them into a new value of the same type, so the type needs
// stream operators. An invalid QVariant means that the types differ or that saving or loading
// failed.
QVariant cloneObject(const QVariant& object, QMetaType type)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    if (object.metaType() != type || !type.save(out, object.constData()))
        return {};
    QDataStream in(bytes);
    QVariant copy(type);
    return type.load(in, copy.data()) && in.status() == QDataStream::Ok ? copy : QVariant();
}

qsizetype lengthObject(const QVariantMap& o)
{
    return o.size();
}

// `a` is taken by value, so the caller's map stays unchanged.
QVariantMap joinObjects(QVariantMap a, const QVariantMap& b)
{
    objectMerge(a, b);
    return a;
}

// On a shared key b's value replaces a's whole, nested records included: {x: 1, y: 2} with {y: 3}
// becomes {x: 1, y: 3}.
void objectMerge(QVariantMap& a, const QVariantMap& b)
{
    a.insert(b);
}

// Runs one way, over a's keys: {x: 1} matches {x: 1, y: 2}, but not the reverse. It stops at the
// first mismatch, so at most one is logged.
bool compareObjects(const QVariant& a, const QVariant& b)
{
    return std::ranges::all_of(entriesOf(a), [&](const auto& ofA) {
        return entriesMatch(ofA.first, ofA.second, entry(b, ofA.first));
    });
}

void trace_object(const QVariant& o, const QString& indent)
{
    for (const QString& line : listing(o, indent))
        qDebug().noquote() << line;
}

QString trace_object_to_string(const QVariant& o, const QString& indent)
{
    QString text;
    for (const QString& line : listing(o, indent))
        text += line + '\n';
    return text;
}

} // namespace utils::ObjectUtils
