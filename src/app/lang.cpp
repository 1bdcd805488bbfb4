/*
 * Loads sets of numbered texts from asset files and keeps them for the rest of the run. A lookup
 * goes from TextTable::rows to tablesOf, which calls readTables on a set's first use; a set that
 * extends another calls back into tablesOf and starts from a copy of its base.
 */
#include "app/lang.h"

#include "platform/base/assets.h"

#include <QStringList>

#include <map>
#include <string>

namespace app {

namespace {

using Tables = std::map<std::string, QMap<int, QString>, std::less<>>;

Tables& tablesOf(std::string_view set);

/// A file has "[table]" headings, "key = text" rows and "#" comments. With "extends = set" ahead of the
/// first heading it starts from that set's rows.
Tables readTables(std::string_view set)
{
    Tables tables;
    // Points into a map node, which stays put while further headings add tables.
    QMap<int, QString>* table = nullptr;
    const QString file = "texts/" + QLatin1String(set.data(), set.size()) + ".txt";
    for (const QString& line : platform::readAssetLines(file)) {
        const QString key = line.section('=', 0, 0).trimmed();
        // Later equals signs stay in the text: "12 = a = b" gives number 12 and text "a = b".
        const QString text = line.section('=', 1).trimmed();
        bool numbered = false;
        const int number = key.toInt(&numbered);
        if (line.startsWith('[') && line.endsWith(']'))
            table = &tables[line.sliced(1).chopped(1).toStdString()];
        else if (!table && key == "extends")
            tables = tablesOf(text.toStdString());
        else if (table && numbered)
            table->insert(number, text);
        else
            qFatal("Not a row of a text table: %s", qPrintable(line));
    }
    return tables;
}

Tables& tablesOf(std::string_view set)
{
    static std::map<std::string, Tables, std::less<>> sets;
    const auto found = sets.find(set);
    // readTables finishes before emplace, so a base set is stored first. References into the map
    // survive later insertions.
    return found != sets.end() ? found->second : sets.emplace(set, readTables(set)).first->second;
}

} // namespace

const QMap<int, QString>& TextTable::rows() const
{
    // A table name that the set lacks gets an empty table here.
    return tablesOf(m_set)[std::string(m_table)];
}

const TextSet* variantFor(const QString& country, const QString& language)
{
    const std::string key = QString(country + '_' + language).toStdString();
    for (const TextSet* variant : {&lang_bl_fr, &lang_bl_nl, &lang_bl_en, &lang_nl_nl, &lang_nl_en}) {
        if (variant->key == key)
            return variant;
    }
    return nullptr;
}

} // namespace app
