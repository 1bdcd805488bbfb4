#include "require.h"
#include "server/request_body.h"
#include "server/transport.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <variant>

using server::Refusal;

namespace {

/// What a body may be at most here: large enough that work growing faster than the body passes the time
/// limit of each input, which the fuzzer is given.
constexpr qsizetype largestInput = qsizetype(1) << 20;

/// The first byte of an input tells what the rest is for.
struct Choice {
    explicit Choice(uchar byte) : byte(byte) {}

    /// The Content-Encoding named.
    const char* coding() const
    {
        static constexpr const char* codings[] = {"", "gzip", "deflate", "br"};
        return codings[byte & 3];
    }
    /// The body is coded here, and its decoding must give it back; otherwise it is decoded as sent.
    bool codedHere() const { return (byte & 4) != 0; }
    /// The body is repeated, where a near match of a boundary costs most.
    bool repeated() const { return (byte & 8) != 0; }
    /// The fields are put in a form here, which must be read back as they were.
    bool formedHere() const { return (byte & 16) != 0; }
    /// The size of the pieces in which the body is fed.
    qsizetype pieceSize() const { return qsizetype(1) << (byte >> 5) * 2; }

    uchar byte;
};

QByteArray coded(QByteArrayView text, int windowBits)
{
    z_stream stream{};
    constexpr int memoryLevel = 8;
    require(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY) ==
                Z_OK,
            "zlib starts");
    QByteArray out(qsizetype(deflateBound(&stream, uLong(text.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "zlib codes it at once");
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

/// The text coded as the Content-Encoding names it, in gzip as two members split where the input says.
QByteArray codedAs(const char* coding, QByteArrayView text, uchar split)
{
    if (std::string_view(coding) == "gzip") {
        const qsizetype first = text.size() * split / 255;
        return coded(text.first(first), 31) + coded(text.sliced(first), 31);
    }
    return coded(text, split % 2 ? 15 : -15);
}

/// The decoded body, or the status of its refusal. Fed in pieces, it must come out as it does whole.
std::variant<QByteArray, int> decoded(const QByteArray& body, const char* coding, qsizetype pieceSize)
{
    try {
        server::BodyDecoder decoder(coding);
        QByteArray out;
        for (qsizetype at = 0; at < body.size(); at += pieceSize) {
            decoder.feed(QByteArrayView(body).sliced(at, std::min(pieceSize, body.size() - at)),
                         [&](QByteArrayView piece) {
                             require(!piece.isEmpty(), "no empty piece is handed on");
                             out += piece;
                         });
            require(decoder.decodedSize() == size_t(out.size()), "what is handed on is counted");
        }
        decoder.finish();
        require(size_t(out.size()) <= server::largestBody, "no more than the largest body comes out");
        return out;
    } catch (const Refusal& refusal) {
        return int(refusal.status);
    }
}

void checkDecoding(const QByteArray& body, const Choice& choice, uchar split)
{
    const std::string_view coding = choice.coding();
    const bool codes = choice.codedHere() && (coding == "gzip" || coding == "deflate");
    const QByteArray sent = codes ? codedAs(choice.coding(), body, split) : body;
    const auto inPieces = decoded(sent, choice.coding(), choice.pieceSize());
    const auto whole = decoded(sent, choice.coding(), largestInput * 2);
    require(inPieces == whole, "a body fed in pieces decodes as it does whole");
    if (codes || coding.empty())
        require(whole == decltype(whole)(body), "what was coded here comes back, and a plain body as it is");
    if (coding == "br")
        require(whole == decltype(whole)(server::UnsupportedCoding), "a coding that is not taken is refused");
}

/// The values, one a line, in a form with the boundary; none when a value holds the boundary's line.
std::optional<QByteArray> formOf(const QByteArrayList& values, const QByteArray& boundary)
{
    QByteArray form = "preamble";
    for (qsizetype at = 0; at < values.size(); ++at) {
        if (("\r\n" + values[at]).contains("\r\n--" + boundary))
            return {};
        form += "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"f" +
                QByteArray::number(at) + "\"\r\n\r\n" + values[at];
    }
    return form + "\r\n--" + boundary + "--\r\n";
}

void checkForm(const QByteArray& body, const QByteArray& boundary, const Choice& choice)
{
    const std::string type = "multipart/form-data; boundary=\"" + boundary.toStdString() + '"';
    std::optional<QByteArray> valid;
    try {
        valid = server::boundaryOf(type);
    } catch (const Refusal&) {
    }
    if (choice.formedHere() && valid) {
        const QByteArrayList values = body.split('\n').mid(0, server::Fields::mostFields);
        if (const auto form = formOf(values, *valid)) {
            const server::Fields fields = server::formParts(*form, type);
            for (qsizetype at = 0; at < values.size(); ++at)
                require(fields.bytes(("f" + QByteArray::number(at)).constData()) == values[at],
                        "a form's value is read back as it was");
        }
        return;
    }
    try {
        const server::Fields fields = server::formParts(body, type);
        require(valid.has_value(), "a boundary that is refused finds no parts");
        require(fields.size() <= server::Fields::mostFields, "no more fields than a form may have");
    } catch (const Refusal& refusal) {
        require(refusal.status == server::BadRequest, "a damaged form is a bad request");
    }
}

void checkFields(const QByteArray& body)
{
    const QByteArray path = server::percentDecoded(body, false);
    require(path.size() <= body.size(), "decoding makes nothing longer");
    if (!body.contains('%'))
        require(path == body, "without escapes a path is as sent");
    require(server::percentDecoded(body.toPercentEncoding(), true) == body, "what is escaped comes back");
    try {
        const server::Fields fields(body);
        require(fields.size() <= server::Fields::mostFields, "no more fields than a form may have");
    } catch (const Refusal& refusal) {
        require(refusal.status == server::BadRequest, "a form of too many fields is a bad request");
    }
}

} // namespace

/// An input is a choice, a byte that tells where gzip's members split and how far the body is repeated, a
/// boundary to the first line break, and the body.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size)
{
    if (size < 2)
        return 0;
    const Choice choice{uchar(bytes[0])};
    const uchar split = uchar(bytes[1]);
    const QByteArray rest =
        QByteArray::fromRawData(bytes + 2, qsizetype(std::min(size - 2, size_t(largestInput))));
    const qsizetype lineEnd = rest.indexOf('\n');
    const QByteArray boundary = lineEnd < 0 ? QByteArray() : rest.first(lineEnd);
    QByteArray body = lineEnd < 0 ? rest : rest.sliced(lineEnd + 1);
    // Up to the largest input, in sizes that halve, so that most runs stay quick.
    constexpr int halvings = 32;
    if (choice.repeated() && !body.isEmpty())
        body = body.repeated(std::max((largestInput >> (split % halvings)) / body.size(), qsizetype(1)));

    checkDecoding(body, choice, split);
    checkForm(body, boundary, choice);
    checkFields(body);
    return 0;
}
