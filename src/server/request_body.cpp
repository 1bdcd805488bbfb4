#include "server/request_body.h"

#include "server/transport.h"

#include <QRegularExpression>

#include <zlib.h>

#include <array>

namespace server {

namespace {

constexpr auto damaged = "the body is damaged or cut off";

QByteArray bytesOf(std::string_view text)
{
    return {text.data(), qsizetype(text.size())};
}

} // namespace

QByteArray decodedBody(const QByteArray& body, std::string_view coding)
{
    const QByteArray name = bytesOf(coding).trimmed().toLower();
    if (name.isEmpty() || name == "identity")
        return body;
    z_stream stream{};
    // Either wrapping, zlib's or gzip's, as clients send both as "deflate".
    constexpr int anyWrapping = 15 + 32;
    if (inflateInit2(&stream, anyWrapping) != Z_OK)
        throw std::runtime_error("cannot undo the body's coding");
    QByteArray decoded;
    std::array<char, 64 << 10> piece;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = uInt(piece.size());
        result = inflate(&stream, Z_NO_FLUSH);
        decoded.append(piece.data(), qsizetype(piece.size() - stream.avail_out));
        if (size_t(decoded.size()) > largestBody) {
            inflateEnd(&stream);
            throw Refusal(TooLarge, "the body is above 16 MiB");
        }
        if (result == Z_BUF_ERROR && stream.avail_in > 0)
            result = Z_OK;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw Refusal(BadRequest, damaged);
    return decoded;
}

bool isMultipart(std::string_view contentType)
{
    return bytesOf(contentType).trimmed().toLower().startsWith("multipart/form-data");
}

Fields formParts(const QByteArray& body, std::string_view contentType)
{
    static const QRegularExpression boundaryParameter(R"re(;\s*boundary=(?:"([^"]+)"|([^;\s]+)))re",
                                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression partName(
        R"re(^content-disposition:\s*form-data\s*;.*?\bname="([^"]*)")re",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch boundary =
        boundaryParameter.match(QString::fromLatin1(bytesOf(contentType)));
    if (!boundary.hasMatch())
        throw Refusal(BadRequest, damaged);
    const QByteArray delimiter = "--" + (boundary.captured(1) + boundary.captured(2)).toLatin1();
    const QByteArray between = "\r\n" + delimiter;

    Fields fields;
    qsizetype at = body.indexOf(delimiter);
    if (at < 0)
        throw Refusal(BadRequest, damaged);
    for (;;) {
        at += delimiter.size();
        if (QByteArrayView(body).sliced(at).startsWith("--"))
            return fields;
        if (!QByteArrayView(body).sliced(at).startsWith("\r\n"))
            throw Refusal(BadRequest, damaged);
        at += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", at);
        const qsizetype next = headEnd < 0 ? -1 : body.indexOf(between, headEnd + 4);
        if (next < 0)
            throw Refusal(BadRequest, damaged);
        const QRegularExpressionMatch name = partName.match(QString::fromUtf8(body.sliced(at, headEnd - at)));
        if (!name.hasMatch())
            throw Refusal(BadRequest, damaged);
        fields.set(name.captured(1).toUtf8(), body.sliced(headEnd + 4, next - headEnd - 4));
        at = next + 2;
    }
}

} // namespace server
