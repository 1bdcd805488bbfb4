#include "server/request_body.h"
#include "server/transport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using server::BodyDecoder;

constexpr int gzipWrapping = 15 + 16;
constexpr int zlibWrapping = 15;
constexpr int rawDeflate = -15;

/// The text coded in one stream of the wrapping given.
QByteArray coded(const QByteArray& text, int windowBits)
{
    z_stream stream{};
    constexpr int memoryLevel = 8;
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    QByteArray out(qsizetype(deflateBound(&stream, uLong(text.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

/// Several times the decoder's piece of output, and not all alike, so that a stream spans many blocks.
QByteArray sample(char seed)
{
    QByteArray text;
    for (int line = 0; text.size() < 100'000; ++line)
        text += QByteArray::number(line * 7919 + seed) + " wall, cavity filled\n";
    return text;
}

/// What the decoder makes of the body fed in pieces of the size given; the status of its refusal, if any.
struct Decoded {
    QByteArray body;
    int refusal = 0;
    size_t counted = 0;
};

Decoded decode(const QByteArray& body, std::string_view coding, qsizetype pieceSize)
{
    Decoded decoded;
    BodyDecoder decoder(coding);
    try {
        for (qsizetype at = 0; at < body.size(); at += pieceSize)
            decoder.feed(QByteArrayView(body).sliced(at, std::min(pieceSize, body.size() - at)),
                         [&](QByteArrayView piece) { decoded.body.append(piece); });
        decoder.finish();
    } catch (const server::Refusal& refusal) {
        decoded.refusal = refusal.status;
    }
    decoded.counted = decoder.decodedSize();
    return decoded;
}

struct Case {
    const char* what;
    QByteArray body;
    const char* coding;
    QByteArray expected; ///< When it is taken.
    int refusal = 0;
};

// Each case is fed whole, a byte at a time and in odd pieces, so that a member's or a wrapping's head, and
// the end of a stream, fall across two pieces.
TEST(BodyDecoder, DecodesEveryMemberAndRefusesWhatIsCutOffDamagedOrGoesOn)
{
    const QByteArray first = sample('a');
    const QByteArray second = sample('b');
    const QByteArray gzip = coded(first, gzipWrapping);
    const QByteArray zlib = coded(first, zlibWrapping);
    const QByteArray raw = coded(first, rawDeflate);
    const Case cases[] = {
        {"two gzip members", gzip + coded(second, gzipWrapping), "gzip", first + second},
        {"an empty member between", gzip + coded({}, gzipWrapping) + gzip, "x-gzip", first + first},
        {"zlib's wrapping as deflate", zlib, "deflate", first},
        {"raw deflate as deflate", raw, "deflate", first},
        {"gzip as deflate", gzip, " Deflate ", first},
        {"zlib's wrapping as gzip", zlib, "GZIP", first},
        {"an empty raw stream", coded({}, rawDeflate), "deflate", {}},
        {"plain", first, "identity", first},
        {"plain, unnamed", first, "", first},
        {"a byte after a zlib stream", zlib + 'x', "deflate", {}, 400},
        {"zlib after a zlib stream", zlib + zlib, "deflate", {}, 400},
        {"a byte after a raw stream", raw + '\0', "deflate", {}, 400},
        {"no gzip member after one", gzip + "\x1f\x00", "gzip", {}, 400},
        {"a zero byte after a member", gzip + '\0', "gzip", {}, 400},
        {"a stream cut off", gzip.chopped(9), "gzip", {}, 400},
        {"the second member cut off", gzip + gzip.first(12), "gzip", {}, 400},
        {"a member's first byte alone", gzip + '\x1f', "gzip", {}, 400},
        {"no bytes at all", {}, "gzip", {}, 400},
        {"damaged", gzip.first(100) + QByteArray(200, '\xff') + gzip.sliced(300), "gzip", {}, 400},
        {"raw deflate named gzip", raw, "gzip", {}, 400},
    };
    for (const Case& each : cases) {
        for (const qsizetype pieceSize : {qsizetype(1) << 30, qsizetype(1), qsizetype(7), qsizetype(4099)}) {
            const Decoded decoded = decode(each.body, each.coding, pieceSize);
            SCOPED_TRACE(std::string(each.what) + ", in pieces of " + std::to_string(pieceSize));
            EXPECT_EQ(decoded.refusal, each.refusal);
            if (each.refusal == 0) {
                EXPECT_TRUE(decoded.body == each.expected);
                EXPECT_EQ(decoded.counted, size_t(each.expected.size()));
            }
        }
    }
}

TEST(BodyDecoder, RefusesWhatDecodesToMoreThanTheLargestBodyBeforeHandingItOn)
{
    const QByteArray largest(qsizetype(server::largestBody), 'z');
    for (const char* coding : {"gzip", ""}) {
        SCOPED_TRACE(coding);
        const bool plain = *coding == '\0';
        const Decoded whole = decode(plain ? largest : coded(largest, gzipWrapping), coding, 1 << 16);
        EXPECT_EQ(whole.refusal, 0);
        EXPECT_EQ(whole.counted, server::largestBody);

        const QByteArray above = largest + 'z';
        const Decoded tooLarge = decode(plain ? above : coded(above, gzipWrapping), coding, 1 << 16);
        EXPECT_EQ(tooLarge.refusal, 413);
        EXPECT_LE(size_t(tooLarge.body.size()), server::largestBody);
    }
    // A bomb is refused as soon as it is past the size, not after it is read to its end.
    const QByteArray bomb = coded(QByteArray(64 << 20, '\0'), gzipWrapping);
    EXPECT_EQ(decode(bomb, "gzip", 1 << 30).refusal, 413);
}

TEST(BodyDecoder, RefusesACodingItDoesNotTakeAndDecodedBodyFollowsIt)
{
    for (const char* coding : {"br", "compress", "gzip, gzip", "zstd"}) {
        try {
            BodyDecoder decoder(coding);
            ADD_FAILURE() << coding << " was taken";
        } catch (const server::Refusal& refusal) {
            EXPECT_EQ(refusal.status, 415) << coding;
        }
    }
    const QByteArray first = sample('c');
    EXPECT_TRUE(server::decodedBody(coded(first, gzipWrapping) + coded(first, gzipWrapping), "gzip") ==
                first + first);
    EXPECT_THROW(server::decodedBody(coded(first, zlibWrapping) + "!", "deflate"), server::Refusal);
}

} // namespace
