#include "server/script.h"

namespace server {

namespace {

/// Our forms have five. Without a limit, a body of nothing but tiny fields would take gigabytes.
constexpr int mostFields = 100;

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

/// Qt's own decoding makes a byte of whatever two characters follow a per cent sign, so that "%g0" was "p",
/// and two ids met that differ as sent. Here an escape that is none is kept as its three characters, as
/// the URL standard's own decoding keeps it, rather than refused: a client that sends "50%" means it.
QByteArray decoded(const QByteArray& text)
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
            bytes += each == '+' ? ' ' : each;
        }
    }
    return bytes;
}

} // namespace

QStringDecoder utf8Decoder()
{
    using Flag = QStringDecoder::Flag;
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flags(Flag::Stateless) | Flag::ConvertInitialBom);
}

Fields::Fields(const QByteArray& urlEncoded)
{
    if (urlEncoded.count('&') >= mostFields)
        throw Refusal(BadRequest, "too many fields");
    for (const QByteArray& pair : urlEncoded.split('&')) {
        if (const qsizetype sign = pair.indexOf('='); sign >= 0)
            set(decoded(pair.first(sign)), decoded(pair.sliced(sign + 1)));
    }
}

QByteArray Fields::required(const char* name) const
{
    if (!m_values.contains(name))
        throw Refusal(BadRequest, std::string("the field ") + name + " is missing");
    return m_values[name];
}

Fields Request::form() const
{
    if (!isPost)
        throw Refusal(MethodNotAllowed, "this takes a POST");
    return parts ? *parts : Fields(body);
}

} // namespace server
