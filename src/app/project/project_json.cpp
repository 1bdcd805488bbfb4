#include "app/project/project_json.h"

#include "app/areas.h"
#include "app/thicknesses.h"
#include "platform/base/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// The keys of each record, named once for writing and for reading.

template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

void eachKey(Is<window_rekord> auto& window, auto visit)
{
    visit("typ", window.typ);
    visit("ilosc", window.ilosc);
    visit("szerokosc", window.szerokosc);
    visit("wysokosc", window.wysokosc);
    visit("powierzchnia", window.powierzchnia);
}

void eachKey(Is<punkt_rekord> auto& point, auto visit)
{
    visit("xx", point.xx);
    visit("yy", point.yy);
    visit("w_x", point.w_x);
    visit("w_y", point.w_y);
}

void eachKey(Is<zdjecie_rekord> auto& measurement, auto visit)
{
    visit("znacznik_szerokosc", measurement.znacznik_szerokosc);
    visit("znacznik_wysokosc", measurement.znacznik_wysokosc);
    visit("punkty", measurement.punkty);
    visit("obrys", measurement.obrys);
    visit("f_zamkniecia", measurement.f_zamkniecia);
}

/// All but the photos.
void eachKey(Is<sciana_rekord> auto& wall, auto visit)
{
    visit("typ", wall.typ);
    visit("powierzchnia", wall.powierzchnia);
    visit("powierzchnia_typ", wall.powierzchnia_typ);
    visit("powierzchnia_calc", wall.powierzchnia_calc);
    visit("powierzchnia_windows", wall.powierzchnia_windows);
    visit("wyrazenie_str", wall.wyrazenie_str);
    visit("wyrazenie_w", wall.wyrazenie_w);
    visit("windows_arr", wall.windows_arr);
    visit("k_img_tab", wall.k_img_tab);
}

void eachKey(Is<projekt_rekord> auto& project, auto visit)
{
    visit("wybrana_grubosc", project.wybrana_grubosc);
    visit("wybrany_material", project.wybrany_material);
    visit("wybrana_stacja_klimatyczna", project.wybrana_stacja_klimatyczna);
    visit("wybrane_eta", project.wybrane_eta);
    visit("dane_arr", project.dane_arr);
}

struct Writer {
    template <class Record>
    static QJsonObject record(const Record& source)
    {
        QJsonObject object;
        eachKey(source, [&](const char* key, const auto& member) { object.insert(key, value(member)); });
        if constexpr (std::is_same_v<Record, sciana_rekord>) {
            const QVariantList photos(source.k_img_tab.size(), QJsonObject{{"mc", QJsonValue::Null}});
            object.insert("k_img_tab_mc", QJsonArray::fromVariantList(photos));
        }
        return object;
    }

    static QJsonValue value(const QJsonValue& plain) { return plain; }
    static QJsonValue value(WallState state) { return int(state); }
    static QJsonValue value(AreaSource source) { return int(source); }
    static QJsonValue value(const std::shared_ptr<lista_scian>& walls)
    {
        return walls ? value(*walls) : QJsonArray();
    }

    /// Inserting an undefined value leaves the key out.
    template <class T>
    static QJsonValue value(const std::optional<T>& number)
    {
        return number ? QJsonValue(*number) : QJsonValue::Undefined;
    }

    template <class Record>
    static QJsonValue value(const std::vector<Record>& records)
    {
        QJsonArray list;
        for (const Record& each : records)
            list.append(record(each));
        return list;
    }
};

/// It reads on after a fault, which only clears `sound`.
struct Reader {
    bool sound = true;

    template <class Record>
    Record record(const QJsonValue& json)
    {
        Record target;
        if constexpr (std::is_same_v<Record, sciana_rekord>)
            target.typ = WallState::Stored;
        sound &= json.isObject();
        eachKey(target, [&](const char* key, auto& member) {
            if (const QJsonValue value = json[key]; !value.isUndefined() && !value.isNull())
                read(value, member);
        });
        if constexpr (std::is_same_v<Record, sciana_rekord>)
            target.k_img_tab_mc.resize(target.k_img_tab.size());
        return target;
    }

    /// A number may also be written as a text.
    double number(const QJsonValue& json)
    {
        const double value =
            json.isString() ? platform::readNumber(json.toString()) : json.toDouble(platform::notANumber);
        sound &= std::isfinite(value);
        return value;
    }

    void read(const QJsonValue& json, double& target) { target = number(json); }
    void read(const QJsonValue& json, std::optional<double>& target) { target = number(json); }
    void read(const QJsonValue& json, int& target) { target = platform::toInt(number(json)); }
    void read(const QJsonValue& json, bool& target)
    {
        target = json.isBool() ? json.toBool() : number(json) != 0;
    }

    void read(const QJsonValue& json, QString& target)
    {
        sound &= json.isString();
        target = json.toString();
    }

    /// Both enumerations run from 1 to 3; any other number leaves the default.
    template <class Enum>
    requires std::is_enum_v<Enum>
    void read(const QJsonValue& json, Enum& target)
    {
        if (const int code = platform::toInt(number(json)); code >= 1 && code <= 3)
            target = Enum(code);
    }

    template <class Record>
    void read(const QJsonValue& json, std::vector<Record>& target)
    {
        const QJsonArray list = json.toArray();
        sound &= json.isArray() && list.size() <= longestList;
        for (qsizetype i = 0; sound && i < list.size(); ++i)
            target.push_back(record<Record>(list[i]));
    }

    void read(const QJsonValue& json, std::shared_ptr<lista_scian>& target)
    {
        target = std::make_shared<lista_scian>();
        read(json, *target);
    }
};

/// 1.2 and 1.3 handed a quantity that was no number, such as a lone decimal sign, on to the wall as 1 with
/// no area, and the wall counted nothing for the opening. It comes back with the quantity 0, which it showed
/// in their editor, so that its row's area is the 0 that the total and the wall count, and stays so at the
/// next edit of its width. Any other opening without an area, a row never typed in, has the area 0 anyway.
void countNothingWhereNothingWasCounted(lista_scian& walls)
{
    for (sciana_rekord& wall : walls) {
        for (window_rekord& opening : wall.windows_arr) {
            if (!opening.powierzchnia && opening.ilosc == 1 && roundedOpeningArea(opening) != 0)
                opening.ilosc = 0;
        }
    }
}

/// Whether the windows editor could have shown the openings: each one that it could have stored, and a total
/// within `largestArea` once each has the area that its row gives it.
bool couldBeTypedOpenings(const std::vector<window_rekord>& openings)
{
    return std::ranges::all_of(openings, couldBeTypedOpening) && openingsTotal(openings) <= largestArea;
}

/// Whether every area of the wall is one that a form can give, and its openings ones that the windows editor
/// could have shown. The form's OK takes the openings as they stand, whatever the wall's state.
bool withinTheForms(const sciana_rekord& wall)
{
    const auto within = [](const std::optional<double>& area) { return !area || withinAreaRange(*area); };
    return withinAreaRange(wall.powierzchnia) && within(wall.powierzchnia_calc) &&
           within(wall.powierzchnia_windows) && couldBeTypedOpenings(wall.windows_arr);
}

/// The figures that a file only carries, and a choice that the results screen puts right, take what the forms
/// would make of them, so that they are saved again as the forms save them: an expression's value that the
/// editor would not take is that of an invalid expression, a side of the photo tool's rectangle that its
/// input would not take counts 0, and a thickness that the results screen does not offer is none chosen yet,
/// for which that screen then chooses its own.
void takeWhatTheFormsWouldMake(projekt_rekord& project)
{
    if (!isOfferedThickness(project.wybrana_grubosc))
        project.wybrana_grubosc = 0;
    const auto side = [](double& value) {
        if (value < 0 || !withinSizes(value, largestRectangleSide))
            value = 0;
    };
    for (sciana_rekord& wall : *project.dane_arr) {
        if (!withinAreaRange(wall.wyrazenie_w))
            wall.wyrazenie_w = 0;
        for (zdjecie_rekord& measurement : wall.k_img_tab) {
            side(measurement.znacznik_szerokosc);
            side(measurement.znacznik_wysokosc);
        }
    }
}

/// What the wall form could have stored: a net area above 0 and no negative gross or openings area.
bool couldHaveBeenStored(const sciana_rekord& wall)
{
    return wall.powierzchnia_calc.value_or(0) > 0 && wall.powierzchnia >= 0 &&
           wall.powierzchnia_windows.value_or(0) >= 0;
}

/// A file can hold walls that no form would have let through, and the screens would show a loss as a saving,
/// a figure of Infinity or one with an exponent. A wall whose form was open when the project was saved keeps
/// its stored values, and they come back as they stand when the form is cancelled, so it is held to the same
/// rules as a stored one. A new wall has only to keep to the forms' ranges, since its form's OK takes what it
/// holds and judges the net area.
bool wallsAreSound(const lista_scian& walls)
{
    const auto stored = [](const sciana_rekord& wall) { return wall.typ != WallState::New; };
    return std::ranges::all_of(walls, [&](const sciana_rekord& wall) {
        return withinTheForms(wall) && (!stored(wall) || couldHaveBeenStored(wall));
    });
}

/// Appends the shortest decimal that reads back as the same real, without an exponent: Qt writes 0.0001 as
/// 1e-04 and 1e16 as 1e+16. JSON has no NaN and no infinities, so they go in as null.
void appendPlainNumber(QString& json, double value)
{
    if (!std::isfinite(value)) {
        json += u"null";
    } else if (value == 0) {
        json += u'0'; // Not "-0".
    } else {
        std::array<char, 400> buffer{}; // The largest real has 309 digits, the smallest 324 decimals.
        const char* end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr;
        json += QLatin1StringView(buffer.data(), end);
    }
}

/// Qt's reader drops the character from the start of a text, taking it for a byte order mark, so that an
/// expression that begins with it would not read back the same. Escaped, it is read as it is.
constexpr QChar byteOrderMark = u'\uFEFF';

/// Appends compact JSON, as Qt writes it, but with every number in plain decimals.
void appendPlainJson(QString& json, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        appendPlainNumber(json, value.toDouble());
        break;
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        json += u'{';
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (member != object.begin())
                json += u',';
            json += u'"'; // Our keys need no escapes.
            json += member.key();
            json += QLatin1StringView("\":");
            appendPlainJson(json, member.value());
        }
        json += u'}';
        break;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        json += u'[';
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                json += u',';
            appendPlainJson(json, array[i]);
        }
        json += u']';
        break;
    }
    default: // A text, a truth value or null, escaped as Qt escapes it, and U+FEFF as well.
        json += QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                    .sliced(1)
                    .chopped(1)
                    .replace(byteOrderMark, QLatin1StringView(R"(\ufeff)"));
    }
}

} // namespace

QString projectToJson(const projekt_rekord& project)
{
    QString json;
    appendPlainJson(json, Writer::record(project));
    return json;
}

std::optional<projekt_rekord> projectFromJson(const QString& json)
{
    Reader reader;
    auto project = reader.record<projekt_rekord>(QJsonDocument::fromJson(json.toUtf8()).object());
    if (!reader.sound || !project.dane_arr)
        return {};
    countNothingWhereNothingWasCounted(*project.dane_arr);
    if (!wallsAreSound(*project.dane_arr))
        return {};
    takeWhatTheFormsWouldMake(project);
    return project;
}

} // namespace app
