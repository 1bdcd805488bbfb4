#include "server/script.h"

namespace server {

namespace {

/// Our forms have five. Without a limit, a body of nothing but tiny fields would take gigabytes.
constexpr int mostFields = 100;

QByteArray decoded(QByteArray text)
{
    return QByteArray::fromPercentEncoding(text.replace('+', ' '));
}

} // namespace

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
