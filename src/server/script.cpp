#include "server/script.h"

namespace server {

namespace {

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

bool needsDecoding(QByteArrayView text)
{
    return text.contains('%') || text.contains('+');
}

} // namespace

/// Qt's own decoding makes a byte of whatever two characters follow a per cent sign, so that "%g0" was "p",
/// and two ids met that differ as sent. Here an escape that is none is kept as its three characters, as
/// the URL standard's own decoding keeps it, rather than refused: a client that sends "50%" means it.
QByteArray percentDecoded(QByteArrayView text, bool plusIsBlank)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char each = text[at];
        const int high = at + 2 < text.size() ? hexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[at + 2]) : -1;
        if (each == '%' && low >= 0) {
            bytes += char(high * 16 + low);
            at += 2;
        } else {
            bytes += each == '+' && plusIsBlank ? ' ' : each;
        }
    }
    return bytes;
}

QStringDecoder utf8Decoder()
{
    using Flag = QStringDecoder::Flag;
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flags(Flag::Stateless) | Flag::ConvertInitialBom);
}

Fields::Fields(const QByteArray& urlEncoded) : m_source(urlEncoded)
{
    const QByteArrayView all(m_source);
    if (all.count('&') >= mostFields)
        throw Refusal(BadRequest, "too many fields");
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = all.indexOf('&', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView pair = all.sliced(start, end - start);
        if (const qsizetype sign = pair.indexOf('='); sign >= 0) {
            const QByteArray name = percentDecoded(pair.first(sign), true);
            const QByteArrayView value = pair.sliced(sign + 1);
            if (needsDecoding(value))
                set(name, percentDecoded(value, true));
            else
                setPiece(name, value);
        }
        start = end + 1;
    }
}

Fields Fields::piecesOf(const QByteArray& source)
{
    Fields fields;
    fields.m_source = source;
    return fields;
}

void Fields::setPiece(const QByteArray& name, QByteArrayView value)
{
    refuseMore(name);
    m_values[name] = {.at = value.data() - m_source.constData(), .size = value.size()};
}

void Fields::set(const QByteArray& name, const QByteArray& value)
{
    refuseMore(name);
    m_values[name] = {.decoded = value};
}

void Fields::refuseMore(const QByteArray& name) const
{
    if (m_values.size() >= mostFields && !m_values.contains(name))
        throw Refusal(BadRequest, "too many fields");
}

QByteArrayView Fields::viewOf(const Value& value) const
{
    if (value.at < 0)
        return value.decoded;
    return QByteArrayView(m_source).sliced(value.at, value.size);
}

QByteArrayView Fields::view(const char* name) const
{
    const auto found = m_values.constFind(name);
    return found == m_values.cend() ? QByteArrayView() : viewOf(*found);
}

QByteArray Fields::bytes(const char* name) const
{
    const auto found = m_values.constFind(name);
    if (found == m_values.cend())
        return {};
    return found->at < 0 ? found->decoded : viewOf(*found).toByteArray();
}

QByteArrayView Fields::requiredView(const char* name) const
{
    if (!m_values.contains(name))
        throw Refusal(BadRequest, std::string("the field ") + name + " is missing");
    return view(name);
}

QByteArray Fields::required(const char* name) const
{
    requiredView(name);
    return bytes(name);
}

Fields Request::form() const
{
    if (!isPost)
        throw Refusal(MethodNotAllowed, "this takes a POST");
    return parts ? *parts : Fields(body);
}

} // namespace server
