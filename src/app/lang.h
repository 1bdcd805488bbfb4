#pragma once

#include <QMap>
#include <QString>

#include <string_view>

namespace app {

/// One table of one set of texts. The set's file, assets/texts/<set>.txt, is read on first use.
class TextTable {
public:
    constexpr TextTable(std::string_view set, std::string_view table) : m_set(set), m_table(table) {}

    /// Empty for a key that the table lacks.
    QString operator[](int key) const { return rows().value(key); }
    const QMap<int, QString>& rows() const;

private:
    std::string_view m_set;
    std::string_view m_table;
};

/// All the texts of one country and language. A text is markup unless its place takes plain text.
struct TextSet {
    constexpr explicit TextSet(std::string_view key) : key(key) {}

    std::string_view key;
    TextTable language{key, "language"};           ///< The language panel.
    TextTable txt{key, "txt"};                     ///< The screens.
    TextTable druk{key, "druk"};                   ///< The report.
    TextTable help{key, "help"};                   ///< The help pages.
    TextTable sciany{key, "sciany"};               ///< The photo tool.
    TextTable communication{key, "communication"}; ///< The dialogs.
    TextTable dane{key, "dane"};                   ///< Building periods.
};

/// What is live until the language panel has applied a variant.
inline constexpr TextSet defaultTexts("default");
inline constexpr TextSet lang_bl_fr("bl_fr");
inline constexpr TextSet lang_bl_nl("bl_nl");
inline constexpr TextSet lang_bl_en("bl_en");
inline constexpr TextSet lang_nl_nl("nl_nl");
inline constexpr TextSet lang_nl_en("nl_en");

/// The live texts: `lang.txt[70]`. Nobody is told when they change, so read a text when it is shown.
inline constinit TextSet lang = defaultTexts;

/// Null for a pair that has no variant.
const TextSet* variantFor(const QString& country, const QString& language);

} // namespace app
