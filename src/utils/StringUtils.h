#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// Texts for numbers and dates, trimming, and identifiers. Nothing here depends on the locale.
namespace utils::StringUtils {

/// 32 hexadecimal digits that differ at nearly every call. Fit for defeating caches, not for secrets.
QString uniqid();
/// "?timestamp=" and a uniqid, which keeps an answer out of caches; with `amp` it starts with "&". Empty
/// while the server's address names this machine, unless forced.
QString timestamp(bool amp = false, bool force = false);

/// With exactly that many decimals, halves rounded up, and `sep` between the groups of three digits.
QString numberFormat(double x, int decimals = 2, const QString& point = ".", const QString& sep = "");
/// 2 decimals up to 10, 1 up to 100, and none above.
int number2string_default_precision(double x);
/// In fixed-point notation.
QString number2string(double x, std::optional<int> precision = {});
/// Pads the number with zeros in front. Despite the name it adds nothing to it.
QString incrementNumber(double n, int width);

/// Knows the formats "YYYY-MM-DD", "Y-m-d" and "Y-m-d H:i:s", and gives nothing for any other.
std::optional<QString> todayString(const QString& format = "YYYY-MM-DD",
                                   const QDateTime& now = QDateTime::currentDateTime());
/// "20240307_093015" for its one format, and nothing for any other.
std::optional<QString> dateString(const QString& format = "YYYYMMDD_HHIISS",
                                  const QDateTime& now = QDateTime::currentDateTime());
QString getTodayYear();
int getTodayYearNumber();

/// Every occurrence; an empty `find` occurs nowhere.
QString replace(QString text, const QString& find, const QString& replacement);
/// These remove the first character of `ch` for as long as it stands at that end.
QString trim(const QString& text, const QString& ch);
QString trimFront(const QString& text, const QString& ch);
QString trimBack(const QString& text, const QString& ch);
/// The first character, if there is one.
QString stringToCharacter(const QString& s);

} // namespace utils::StringUtils
