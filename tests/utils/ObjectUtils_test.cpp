/*
 * Pins down how the helpers for QVariant lists and maps find, join, clone, compare and print
 * records. The records are mostly written as JSON, and the expected log texts must match to the
 * letter, line ends included.
 */
#include "platform/base/numbers.h"
#include "support/core/log_lines.h"
#include "utils/ObjectUtils.h"

#include <QJsonDocument>
#include <QPointF>

#include <gtest/gtest.h>

using namespace utils::ObjectUtils;

namespace {

/// JSON with single quotes.
QVariant json(QByteArray text)
{
    // Every apostrophe becomes a double quote, so the texts themselves cannot contain one.
    return QJsonDocument::fromJson(text.replace('\'', '"')).toVariant();
}

} // namespace

TEST(ObjectUtils, FindsTheFirstLooselyEqualRecord)
{
    const QVariantList stations =
        json("[{'id': 7, 'db': 'be'}, {'id': '4101', 'db': 'be'}, {'id': 4101, 'db': 'nl'}, {'db': 'nl'}]")
            .toList();
    // Record 1 holds the string '4101', which equals the number and comes before record 2.
    EXPECT_EQ(inArrayKey(stations, "id", 4101), 1);
    // A missing key counts as null, and only record 3 lacks an id.
    EXPECT_EQ(inArrayKey(stations, "id", QVariant::fromValue(nullptr)), 3);
    EXPECT_EQ(inArrayKey({}, "id", 4101), -1);
    EXPECT_EQ(inArray({"a", 0, "12.0"}, 12), 2);
    EXPECT_EQ(getObject(stations, "db", "nl"), stations[2]);
    EXPECT_TRUE(getObject(stations, "id", 8).isNull());
    // Both keys must match: record 1 has the id but the wrong db, so record 2 is found.
    EXPECT_EQ(getObject2(stations, "id", "4101", "db", "nl"), stations[2]);
    EXPECT_TRUE(getObject2(stations, "id", 7, "db", "nl").isNull());
    EXPECT_EQ(subArray(stations, "id", 4101), stations.mid(1, 2));
}

TEST(ObjectUtils, JoinsRecordsKeyByKey)
{
    // The join is shallow: the second 'b' replaces the first whole, so 'x' is gone. A null is
    // carried over like any other value.
    EXPECT_EQ(
        joinObjects(json("{'a': 1, 'b': {'x': 1}}").toMap(), json("{'b': {'y': 2}, 'c': null}").toMap()),
        json("{'a': 1, 'b': {'y': 2}, 'c': null}").toMap());
}

TEST(ObjectUtils, ClonesAnObjectOnlyAsItsOwnStreamableType)
{
    struct Unstreamable {};
    const QVariant copy = cloneObject(QPointF(1.5, 2), QMetaType::fromType<QPointF>());
    EXPECT_EQ(copy, QPointF(1.5, 2));
    EXPECT_FALSE(copy.isNull());
    // Asking for another type than the value's own gives null, not a conversion.
    EXPECT_TRUE(cloneObject(QPointF(1.5, 2), QMetaType::fromType<QString>()).isNull());
    EXPECT_TRUE(
        cloneObject(QVariant::fromValue(Unstreamable()), QMetaType::fromType<Unstreamable>()).isNull());
}

TEST(ObjectUtils, ComparesOneWayAndNamesTheFirstMismatch)
{
    const QVariant withNaN = QVariantMap{{"t", platform::notANumber}};
    // Only what the source holds is checked. In the first row the target's extra 'z' and extra
    // list item pass, and a null in the source matches a missing key. NaN matches its own clone.
    // List items are named by their index, hence "1" for the missing 100000, which must not be
    // printed as 1e+05.
    const std::tuple<QVariant, QVariant, QString> cases[] = {
        {json("{'a': 1, 'l': [{'s': '2'}], 'n': null}"), json("{'a': '1', 'l': [{'s': 2}, 3], 'z': 0}"), ""},
        {withNaN, clone(withNaN), ""},
        {withNaN, json("{'t': 1}"),
         "[number] różne zmienne: t (wartość w źródle: NaN, => wartość w celu: 1)\n"},
        {json("{'s': 'a', 't': 1}"), json("{'s': 'b'}"),
         "[string] różne zmienne: s (wartość w źródle: a, => wartość w celu: b)\n"},
        {json("{'l': [1, 100000]}"), json("{'l': [1]}"),
         "[number] brak zmiennej: 1 (wartość w źródle: 100000)\n"},
        {json("{'o': {}}"), json("{}"), "[object] brak obiektu: o (wartość w źródle: Object())\n"},
    };
    for (const auto& comparison : cases) {
        const QString& mismatch = std::get<2>(comparison);
        bool matches = false;
        EXPECT_EQ(support::logLinesOf(
                      [&] { matches = compareObjects(std::get<0>(comparison), std::get<1>(comparison)); }),
                  mismatch);
        EXPECT_EQ(matches, mismatch.isEmpty());
    }
}

TEST(ObjectUtils, ListsNestedRecordsIndented)
{
    const QVariant wall = json("{'area': 12.5, 'rows': [{'open': true}, 'door']}");
    // A list prints like a record, with its indices as keys. Each level adds three spaces after
    // the prefix, and the closing brace returns to the level of its key.
    const QString expected = "> area => 12.5\n"
                             "> rows => Object() {\n"
                             ">    0 => Object() {\n"
                             ">       open => true\n"
                             ">    }\n"
                             ">    1 => door\n"
                             "> }\n";
    EXPECT_EQ(trace_object_to_string(wall, "> "), expected);
    EXPECT_EQ(support::logLinesOf([&] { trace_object(wall, "> "); }), expected);
}
