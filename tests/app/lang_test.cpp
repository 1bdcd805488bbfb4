/*
 * Checks the interface texts of each language set against one table that lists, for each member of
 * TextSet, which keys it must have and which of them are shown without markup. The parameterized
 * tests run over the default texts and the five variants, and the plain tests compare variants
 * with each other and look at single rows. A key that is added to or dropped from the texts needs
 * the same change in the table.
 */
#include "app/lang.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace app;
using testing::ElementsAreArray;

namespace {

/// The keys of a list such as "0-2 5".
QList<int> keys(const QString& ranges)
{
    QList<int> all;
    for (const QString& range : ranges.split(' ', Qt::SkipEmptyParts)) {
        // Without a dash both sections give the whole piece, so "5" runs once, while "0-2" gives
        // 0, 1 and 2. Both ends are included.
        for (int key = range.section('-', 0, 0).toInt(); key <= range.section('-', -1).toInt(); ++key)
            all << key;
    }
    return all;
}

// The pointer to member lets one row of the table serve any TextSet, as in set.*table.member.
struct Table {
    QString name;
    TextTable TextSet::*member;
    const char* keys;
    const char* plainKeys; ///< The rows that are shown where markup is not read.
};

// The key lists must ascend, because they are compared in order with the keys of rows(). Gaps are
// part of the agreement: txt has no 23, for example.
const Table tables[] = {
    {"language", &TextSet::language, "0-1", "0-1"},
    {"communication", &TextSet::communication, "0-5", "0-3"},
    {"dane", &TextSet::dane, "0-5", "2-5"},
    {"txt", &TextSet::txt, "0-22 24-95 109-120 127 129-139",
     "5 10 14 15 17-19 21 22 24 25 27 31 33-36 49 51 58 59 62 64 66-69 73 76 80 81 86-90 95 109-112 129 130"},
    {"druk", &TextSet::druk, "1-14", ""},
    {"help", &TextSet::help, "0-6", ""},
    {"sciany", &TextSet::sciany, "0-43", "1 2 13 26 29"},
};

// Compares the agreed keys only, and names a difference by table and key, as in "txt 48", in the
// order of the table.
QStringList differingRows(const TextSet& a, const TextSet& b)
{
    QStringList rows;
    for (const Table& table : tables) {
        for (const int key : keys(table.keys)) {
            if ((a.*table.member)[key] != (b.*table.member)[key])
                rows << table.name + ' ' + QString::number(key);
        }
    }
    return rows;
}

class EverySet : public testing::TestWithParam<const TextSet*> {
protected:
    const TextSet& set = *GetParam();
};

INSTANTIATE_TEST_SUITE_P(Texts, EverySet,
                         testing::Values(&defaultTexts, &lang_bl_fr, &lang_bl_nl, &lang_bl_en, &lang_nl_nl,
                                         &lang_nl_en),
                         [](const auto& set) { return std::string(set.param->key); });

} // namespace

TEST_P(EverySet, HasExactlyTheAgreedKeys)
{
    for (const Table& table : tables)
        EXPECT_THAT((set.*table.member).rows().keys(), ElementsAreArray(keys(table.keys)))
            << qPrintable(table.name);
}

TEST_P(EverySet, HasSoundMarkupAndNoneWhereItWouldShow)
{
    const QRegularExpression plain("^[^<>&]+$");
    // Tags cannot be nested: the text within a font tag may hold no "<", so even a <br> has to
    // stand outside it. Both patterns need at least one character, so an empty text fails.
    const QRegularExpression markup(
        "^([^<>&]|<br>|<BR>|<font (size='(8|9|11|13|16|18)'|color='#b8dbe7')>[^<>&]+</font>)+$");
    for (const Table& table : tables) {
        for (const auto [key, text] : (set.*table.member).rows().asKeyValueRange()) {
            // The French line about the trees starts with its number.
            if (&set == &lang_bl_fr && table.name == "txt" && key == 55) {
                EXPECT_EQ(text, "");
                continue;
            }
            const auto& form = keys(table.plainKeys).contains(key) ? plain : markup;
            EXPECT_TRUE(form.match(text).hasMatch())
                << qPrintable(table.name) << ' ' << key << " = " << qPrintable(text);
        }
    }
}

TEST_P(EverySet, NamesTheProductAndHasOneDisclaimer)
{
    for (const QString& text : {set.txt[1], set.txt[77], set.txt[78], set.help[6]})
        EXPECT_TRUE(text.contains("Mirovel", Qt::CaseInsensitive)) << qPrintable(text);
    EXPECT_EQ(set.druk[14], set.help[4]);
    EXPECT_TRUE(set.druk[14].contains("Vantoscope"));
}

TEST(Texts, OfTheNetherlandsDifferFromTheBelgianOnesInAFewRows)
{
    // The lists are exact, so a further row that differs fails here until it is added.
    EXPECT_THAT(differingRows(lang_nl_nl, lang_bl_nl), testing::ElementsAre("txt 1", "txt 48"));
    EXPECT_THAT(differingRows(lang_nl_en, lang_bl_en),
                ElementsAreArray({"txt 0", "txt 1", "txt 3", "txt 30", "txt 40", "txt 41", "txt 42", "txt 52",
                                  "txt 70", "txt 85", "sciany 32"}));
}

TEST(Texts, AreReadWholeFromTheirFiles)
{
    EXPECT_EQ(lang_bl_en.txt[57], "As much CO<font size='8'>2</font> as a car<br>emits driving");
    EXPECT_EQ(lang_bl_fr.txt[109], "Votre déclaration");
    // Key 23 is not among the agreed ones, and reading it gives an empty text.
    EXPECT_EQ(lang_bl_fr.txt[23], "");
}

TEST(Texts, HaveAVariantOnlyForThePairsOnOffer)
{
    EXPECT_EQ(variantFor("bl", "nl"), &lang_bl_nl);
    EXPECT_EQ(variantFor("nl", "en"), &lang_nl_en);
    // A pair that is not on offer gives null instead of a similar variant, so callers have to
    // check.
    EXPECT_EQ(variantFor("nl", "fr"), nullptr);
}
