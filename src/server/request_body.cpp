#include "server/request_body.h"

#include "server/transport.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace server {

namespace {

constexpr auto damaged = "the body is damaged or cut off";
constexpr auto cutOff = "the body's coding is cut off";
constexpr auto goesOn = "the body goes on after the end of its coding";
/// What one call of zlib takes in at most, as its counts are 32 bits wide.
constexpr qsizetype mostInPerCall = qsizetype(1) << 30;
/// What zlib writes to at a time before it is handed on: on the stack of whoever feeds, as many decoders
/// may be open at once and each would otherwise hold it for the whole body.
constexpr size_t outPiece = size_t(16) << 10;

QByteArray bytesOf(std::string_view text)
{
    return {text.data(), qsizetype(text.size())};
}

} // namespace

/// One coded stream being inflated. gzip's own rules let a body be several members one after another, as
/// joining two gzip files makes: each is decoded in turn, and a body must not end inside one. After the
/// end of a zlib or raw deflate stream, or between gzip members, nothing but a next member may follow:
/// bytes that would silently be dropped are refused instead.
class BodyDecoder::Stream {
public:
    using Sink = std::function<void(QByteArrayView)>;

    /// Raw deflate only under the name "deflate", which clients send for it as well as for zlib's.
    explicit Stream(bool mayBeRaw) : m_mayBeRaw(mayBeRaw) {}
    ~Stream()
    {
        if (m_phase != Start)
            inflateEnd(&m_zlib);
    }

    void feed(QByteArrayView piece, const Sink& sink)
    {
        if (m_phase == Start) {
            const qsizetype taken = std::min(piece.size(), qsizetype(m_head.size()) - m_headSize);
            std::copy_n(piece.data(), taken, m_head.data() + m_headSize);
            m_headSize += taken;
            piece = piece.sliced(taken);
            if (m_headSize < qsizetype(m_head.size()))
                return;
            begin();
            inflateAll(QByteArrayView(m_head.data(), m_headSize), sink);
        }
        inflateAll(piece, sink);
    }

    bool isWhole() const { return m_phase == Ended; }

private:
    enum Phase { Start, Inside, Ended };

    /// Tells the wrapping by the first two bytes, as the name "deflate" stands for any of the three.
    void begin()
    {
        const auto first = uchar(m_head[0]);
        const auto second = uchar(m_head[1]);
        constexpr uchar gzipMagic[] = {0x1f, 0x8b};
        constexpr int widestWindow = 15;
        constexpr int gzipOnly = 16;
        int windowBits = 0;
        if (first == gzipMagic[0] && second == gzipMagic[1]) {
            windowBits = widestWindow + gzipOnly;
            m_gzip = true;
        } else if ((first & 0x0f) == Z_DEFLATED && (first >> 4) + 8 <= widestWindow &&
                   (first * 256 + second) % 31 == 0) {
            windowBits = widestWindow;
        } else if (m_mayBeRaw) {
            windowBits = -widestWindow;
        } else {
            throw Refusal(BadRequest, damaged);
        }
        if (inflateInit2(&m_zlib, windowBits) != Z_OK)
            throw std::runtime_error("cannot undo the body's coding");
        m_phase = Inside;
    }

    void inflateAll(QByteArrayView piece, const Sink& sink)
    {
        std::array<char, outPiece> out;
        while (!piece.isEmpty()) {
            if (m_phase == Ended) {
                if (!m_gzip || uchar(piece[0]) != 0x1f)
                    throw Refusal(BadRequest, goesOn);
                inflateReset(&m_zlib);
                m_phase = Inside;
            }
            const qsizetype given = std::min(piece.size(), mostInPerCall);
            m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
            m_zlib.avail_in = uInt(given);
            int result = Z_OK;
            do {
                m_zlib.next_out = reinterpret_cast<Bytef*>(out.data());
                m_zlib.avail_out = uInt(out.size());
                result = inflate(&m_zlib, Z_NO_FLUSH);
                if (result == Z_MEM_ERROR)
                    throw std::bad_alloc();
                if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                    throw Refusal(BadRequest, damaged);
                if (const size_t made = out.size() - m_zlib.avail_out)
                    sink(QByteArrayView(out.data(), qsizetype(made)));
            } while (result == Z_OK && (m_zlib.avail_in > 0 || m_zlib.avail_out == 0));
            // zlib makes no progress with input left only when it has no room to write, which it always has.
            if (result == Z_BUF_ERROR && m_zlib.avail_in > 0)
                throw Refusal(BadRequest, damaged);
            piece = piece.sliced(given - qsizetype(m_zlib.avail_in));
            if (result == Z_STREAM_END)
                m_phase = Ended;
        }
    }

    z_stream m_zlib{};
    bool m_mayBeRaw;
    bool m_gzip = false;
    Phase m_phase = Start;
    std::array<char, 2> m_head{};
    qsizetype m_headSize = 0;
};

BodyDecoder::BodyDecoder(std::string_view coding)
{
    const QByteArray name = bytesOf(coding).trimmed().toLower();
    if (name == "gzip" || name == "x-gzip")
        m_stream = std::make_unique<Stream>(false);
    else if (name == "deflate")
        m_stream = std::make_unique<Stream>(true);
    else if (!name.isEmpty() && name != "identity")
        throw Refusal(UnsupportedCoding, "the body's coding is not taken");
}

BodyDecoder::~BodyDecoder() = default;

void BodyDecoder::feed(QByteArrayView piece, const std::function<void(QByteArrayView)>& sink)
{
    if (!m_stream) {
        count(size_t(piece.size()));
        if (!piece.isEmpty())
            sink(piece);
        return;
    }
    m_stream->feed(piece, [&](QByteArrayView decoded) {
        count(size_t(decoded.size()));
        sink(decoded);
    });
}

void BodyDecoder::finish()
{
    if (m_stream && !m_stream->isWhole())
        throw Refusal(BadRequest, cutOff);
}

size_t BodyDecoder::decodedSize() const
{
    return m_decoded;
}

void BodyDecoder::count(size_t more)
{
    if (more > largestBody - m_decoded)
        throw Refusal(TooLarge, "the body is above 16 MiB");
    m_decoded += more;
}

QByteArray decodedBody(const QByteArray& body, std::string_view coding)
{
    BodyDecoder decoder(coding);
    if (decoder.isIdentity())
        return body;
    QByteArray decoded;
    decoder.feed(body, [&](QByteArrayView piece) { decoded.append(piece); });
    decoder.finish();
    return decoded;
}

namespace {

constexpr qsizetype longestBoundary = 70;
constexpr auto badBoundary = "a form's boundary must be 1 to 70 letters, digits, blanks or '()+_,-./:=?";

/// Where the needle is first found from the position on, or -1. Every candidate starts with the needle's
/// first byte, and the comparison there ends at the first byte that differs.
qsizetype find(QByteArrayView haystack, QByteArrayView needle, qsizetype from)
{
    const char* const end = haystack.data() + haystack.size();
    for (const char* at = haystack.data() + from; end - at >= needle.size(); ++at) {
        at = static_cast<const char*>(std::memchr(at, needle[0], size_t(end - at)));
        if (!at || end - at < needle.size())
            return -1;
        if (std::memcmp(at, needle.data(), size_t(needle.size())) == 0)
            return at - haystack.data();
    }
    return -1;
}

bool isBlank(char each)
{
    return each == ' ' || each == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

/// What precedes the parameters of a header value such as `form-data; name="a"`, in lower case.
QByteArray typeOf(QByteArrayView value)
{
    const qsizetype end = value.indexOf(';');
    return trimmed(end < 0 ? value : value.first(end)).toByteArray().toLower();
}

/// The parameter's value, its quotes undone; nothing when there is no such parameter. Throws when a
/// quoted value is not closed.
std::optional<QByteArray> parameter(QByteArrayView value, QByteArrayView wanted)
{
    qsizetype at = value.indexOf(';');
    while (at >= 0 && at < value.size()) {
        ++at;
        // Each search ends at the next semicolon, so that a head of many takes time linear in its length.
        const qsizetype nextSemicolon = value.indexOf(';', at);
        const qsizetype sign = value.first(nextSemicolon < 0 ? value.size() : nextSemicolon).indexOf('=', at);
        if (sign < 0) {
            at = nextSemicolon;
            continue;
        }
        const QByteArray name = trimmed(value.sliced(at, sign - at)).toByteArray().toLower();
        at = sign + 1;
        while (at < value.size() && isBlank(value[at]))
            ++at;
        QByteArray found;
        if (at < value.size() && value[at] == '"') {
            for (++at; at < value.size() && value[at] != '"'; ++at) {
                if (value[at] == '\\' && at + 1 < value.size())
                    ++at;
                found += value[at];
            }
            if (at >= value.size())
                throw Refusal(BadRequest, "a quoted parameter is not closed");
            at = value.indexOf(';', at);
        } else {
            const qsizetype end = value.indexOf(';', at);
            found = trimmed(value.sliced(at, (end < 0 ? value.size() : end) - at)).toByteArray();
            at = end;
        }
        if (name == wanted)
            return found;
    }
    return {};
}

/// One of the boundary's own characters. A CR is none, which keeps the search for it linear.
bool isBoundaryCharacter(char each)
{
    return (each >= '0' && each <= '9') || (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z') ||
           std::string_view("'()+_,-./:=? ").find(each) != std::string_view::npos;
}

/// A line that begins with the boundary, and where the next part starts; none for the last.
struct Delimiter {
    qsizetype at;
    std::optional<qsizetype> next;
};

/// What follows the boundary where it ends, if it is a delimiter: blanks and a line break before the next
/// part, or the two dashes of the last.
std::optional<Delimiter> delimiterAt(QByteArrayView body, qsizetype at, qsizetype end)
{
    if (body.sliced(end).startsWith("--"))
        return Delimiter{at, {}};
    while (end < body.size() && isBlank(body[end]))
        ++end;
    if (body.sliced(end).startsWith("\r\n"))
        return Delimiter{at, end + 2};
    return {};
}

/// The next delimiter from the position on. A boundary holds no CR, so a partial match of the line break
/// and the boundary ends before the next CR: the search takes time linear in the body whatever the
/// boundary, where QByteArray's would grow with the body's length times the boundary's.
std::optional<Delimiter> nextDelimiter(QByteArrayView body, QByteArrayView delimiter, qsizetype from)
{
    for (qsizetype at = from; (at = find(body, delimiter, at)) >= 0; ++at) {
        if (auto found = delimiterAt(body, at, at + delimiter.size()))
            return found;
    }
    return {};
}

/// The name of the part with these head lines, from its Content-Disposition; none without one.
std::optional<QByteArray> nameOf(QByteArrayView head)
{
    for (qsizetype start = 0; start < head.size();) {
        qsizetype end = find(head, "\r\n", start);
        if (end < 0)
            end = head.size();
        const QByteArrayView line = head.sliced(start, end - start);
        const qsizetype colon = line.indexOf(':');
        if (colon >= 0 &&
            trimmed(line.first(colon)).compare("content-disposition", Qt::CaseInsensitive) == 0) {
            const QByteArrayView value = line.sliced(colon + 1);
            if (typeOf(value) != "form-data")
                return {};
            return parameter(value, "name");
        }
        start = end + 2;
    }
    return {};
}

void readPart(Fields& fields, QByteArrayView part)
{
    // A part without head lines begins with the empty line that ends them.
    const qsizetype headEnd = part.startsWith("\r\n") ? -2 : find(part, "\r\n\r\n", 0);
    if (headEnd == -1)
        throw Refusal(BadRequest, damaged);
    const auto name = nameOf(part.first(std::max(headEnd, qsizetype(0))));
    if (!name)
        throw Refusal(BadRequest, "a part of the form has no name");
    fields.setPiece(*name, part.sliced(headEnd + 4));
}

} // namespace

bool isMultipart(std::string_view contentType)
{
    return typeOf(QByteArrayView(contentType.data(), qsizetype(contentType.size()))) == "multipart/form-data";
}

QByteArray boundaryOf(std::string_view contentType)
{
    const auto boundary =
        parameter(QByteArrayView(contentType.data(), qsizetype(contentType.size())), "boundary");
    if (!boundary || boundary->isEmpty() || boundary->size() > longestBoundary || boundary->endsWith(' ') ||
        !std::ranges::all_of(*boundary, isBoundaryCharacter))
        throw Refusal(BadRequest, badBoundary);
    return *boundary;
}

Fields formParts(const QByteArray& body, std::string_view contentType)
{
    const QByteArray dashBoundary = "--" + boundaryOf(contentType);
    const QByteArray delimiter = "\r\n" + dashBoundary;
    // The first line may be the body's first; every later one follows a line break, which is its own.
    std::optional<Delimiter> at;
    if (QByteArrayView(body).startsWith(dashBoundary))
        at = delimiterAt(body, 0, dashBoundary.size());
    if (!at)
        at = nextDelimiter(body, delimiter, 0);
    if (!at)
        throw Refusal(BadRequest, damaged);
    Fields fields = Fields::piecesOf(body);
    while (at->next) {
        const auto following = nextDelimiter(body, delimiter, *at->next);
        if (!following)
            throw Refusal(BadRequest, damaged);
        readPart(fields, QByteArrayView(body).sliced(*at->next, following->at - *at->next));
        at = following;
    }
    return fields;
}

} // namespace server
