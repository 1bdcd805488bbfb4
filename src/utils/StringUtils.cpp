/*
 * Builds query suffixes that defeat caches, texts for numbers and dates, and trimmed strings. A
 * timestamp ends in a uniqid, which hashes a randomly scaled time value, and is left out when the
 * configured server is this machine. numberFormat rounds, hands the result to number2string and
 * then regroups the digits of that text.
 */
#include "utils/StringUtils.h"

#include "app/config.h"
#include "app/metody.h"
#include "platform/base/numbers.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace utils::StringUtils {

namespace {

/// The application has no domain of its own, so it goes by its server's.
bool runsOnLocalhost()
{
    // Anchored at both ends, so a host that merely begins with localhost does not match.
    // QUrl::host() gives an IPv6 address without its brackets.
    static const QRegularExpression loopback(R"(\A(localhost|127(\.[0-9]+){3}|::1)\z)");
    return loopback.match(QUrl(app::config.adres_url).host()).hasMatch();
}

} // namespace

QString uniqid()
{
    const double drawn = app::config_registry::return_time() * QRandomGenerator::global()->generateDouble();
    const QByteArray digits = platform::numberText(app::metody::round(drawn)).toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(digits, QCryptographicHash::Md5).toHex());
}

QString timestamp(bool amp, bool force)
{
    if (runsOnLocalhost() && !force)
        return {};
    return (amp ? "&timestamp=" : "?timestamp=") + uniqid();
}

QString numberFormat(double x, int decimals, const QString& point, const QString& sep)
{
    // Rounding comes before formatting, so 1234.5 with a comma as the point and a space as the
    // separator becomes 1234.50 and then 1 234,50.
    const QString text = number2string(app::metody::round(x, decimals), decimals);
    const QString whole = platform::groupDigits(text.section('.', 0, 0), sep);
    return text.contains('.') ? whole + point + text.section('.', 1) : whole;
}

int number2string_default_precision(double x)
{
    // The limits are strict: 100 still gets one decimal and 10 gets two.
    return x > 100 ? 0 : x > 10 ? 1 : 2;
}

QString number2string(double x, std::optional<int> precision)
{
    if (!std::isfinite(x))
        return platform::numberText(x);
    return QString::number(x, 'f', precision.value_or(number2string_default_precision(x)));
}

QString incrementNumber(double n, int width)
{
    // A text already wider is kept whole: at width 3, 7 gives 007 and 1234 stays 1234.
    return platform::numberText(n).rightJustified(width, '0');
}

std::optional<QString> todayString(const QString& format, const QDateTime& now)
{
    if (format == "YYYY-MM-DD" || format == "Y-m-d")
        return now.toString("yyyy-MM-dd");
    if (format == "Y-m-d H:i:s")
        return now.toString("yyyy-MM-dd HH:mm:ss");
    return {};
}

std::optional<QString> dateString(const QString& format, const QDateTime& now)
{
    if (format == "YYYYMMDD_HHIISS")
        return now.toString("yyyyMMdd_HHmmss");
    return {};
}

QString getTodayYear()
{
    return QString::number(getTodayYearNumber());
}

int getTodayYearNumber()
{
    return QDate::currentDate().year();
}

QString replace(QString text, const QString& find, const QString& replacement)
{
    // For an empty find, QString::replace would insert the replacement around each character.
    return find.isEmpty() ? text : text.replace(find, replacement);
}

QString trim(const QString& text, const QString& ch)
{
    return trimBack(trimFront(text, ch), ch);
}

QString trimFront(const QString& text, const QString& ch)
{
    const QString character = stringToCharacter(ch);
    QStringView rest = text;
    // A text always starts with the empty one, so without the first check the loop would slice
    // past the end.
    while (!character.isEmpty() && rest.startsWith(character))
        rest = rest.sliced(1);
    return rest.toString();
}

QString trimBack(const QString& text, const QString& ch)
{
    const QString character = stringToCharacter(ch);
    QStringView rest = text;
    while (!character.isEmpty() && rest.endsWith(character))
        rest.chop(1);
    return rest.toString();
}

QString stringToCharacter(const QString& s)
{
    return s.left(1);
}

} // namespace utils::StringUtils
