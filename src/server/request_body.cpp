#include "server/request_body.h"

#include "server/transport.h"

#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>
#include <array>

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
