/*
 * Checks how a request's body is decoded and taken apart: the content codings, the parts of a
 * multipart form, and percent-encoding. The coding tests make their input with zlib in coded() and
 * feed it through decode(), which cuts it into pieces, calls finish() after the last and turns a
 * refusal into its status. The form tests do the same with partsOf(), so one table can hold both
 * values and refusals. One test sends coded bodies to a running server, to show that it applies
 * the same rules.
 */
#include "server/request_body.h"
#include "server/transport.h"
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <variant>

namespace {

using server::BodyDecoder;

// These are zlib's windowBits: 15 is a window of 32 KiB in zlib's own wrapping, 16 more asks for
// gzip's head and trailer, and a negative number leaves out any wrapping.
constexpr int gzipWrapping = 15 + 16;
constexpr int zlibWrapping = 15;
constexpr int rawDeflate = -15;

/// The text coded in one stream of the wrapping given.
QByteArray coded(const QByteArray& text, int windowBits)
{
    // Zeroed, so that zlib finds null allocators and uses its own.
    z_stream stream{};
    constexpr int memoryLevel = 8;
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound() gives the most that the coded text can take, so the single call with Z_FINISH
    // below reaches the end of the stream. Anything other than Z_STREAM_END is therefore a
    // failure.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(text.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    // Called before the result is looked at, so the stream's memory is released also when this
    // throws.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

/// Several times the decoder's piece of output, and not all alike, so that a stream spans many blocks.
QByteArray sample(char seed)
{
    QByteArray text;
    // The seed shifts every number, so samples of different seeds differ, and members that were
    // swapped or repeated would be noticed.
    for (int line = 0; text.size() < 100'000; ++line)
        text += QByteArray::number(line * 7919 + seed) + " wall, cavity filled\n";
    return text;
}

/// What the decoder makes of the body fed in pieces of the size given; the status of its refusal, if any.
struct Decoded {
    // What was handed on before a refusal stays here, so this need not be empty when a refusal is
    // set.
    QByteArray body;
    int refusal = 0;
    size_t counted = 0;
};

Decoded decode(const QByteArray& body, std::string_view coding, qsizetype pieceSize)
{
    Decoded decoded;
    // Made outside the try block: a refusal of the coding itself is not recorded but goes on to
    // the caller.
    BodyDecoder decoder(coding);
    try {
        // An empty body is not fed at all, so finish() alone has to refuse it where a stream is
        // required.
        for (qsizetype at = 0; at < body.size(); at += pieceSize)
            decoder.feed(QByteArrayView(body).sliced(at, std::min(pieceSize, body.size() - at)),
                         [&](QByteArrayView piece) { decoded.body.append(piece); });
        // A stream that was cut off shows only here, since feed() cannot know that no more bytes
        // will come.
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
    // Gzip members may follow one another, but nothing may follow a zlib or raw stream. Named
    // deflate, a body is taken in any of the three wrappings, while gzip does not cover a raw one.
    // Names are compared without regard to case or the blanks around them. Cutting off nine bytes
    // takes gzip's trailer of eight and one byte of the data; twelve bytes of a second member are
    // its head of ten and two of data.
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
        // The first size is larger than any body here and so feeds it whole. 4099 is three more
        // than 4096, so its cuts shift against blocks of a power of two.
        for (const qsizetype pieceSize : {qsizetype(1) << 30, qsizetype(1), qsizetype(7), qsizetype(4099)}) {
            const Decoded decoded = decode(each.body, each.coding, pieceSize);
            SCOPED_TRACE(std::string(each.what) + ", in pieces of " + std::to_string(pieceSize));
            EXPECT_EQ(decoded.refusal, each.refusal);
            if (each.refusal == 0) {
                // Compared inside EXPECT_TRUE, so that a difference does not print two bodies of
                // 100 KB and more.
                EXPECT_TRUE(decoded.body == each.expected);
                EXPECT_EQ(decoded.counted, size_t(each.expected.size()));
            }
        }
    }
}

TEST(BodyDecoder, AtTheServerAPdfSentAsTwoMembersIsStoredWholeAndOneThatGoesOnIsRefused)
{
    const support::RealServer server;
    const QUrl address = server.address("pdf.php?method=inline&name=a.pdf");
    const QByteArray pdf = "%PDF-1.4\n" + sample('d') + "%%EOF\n";
    const QByteArray half = pdf.first(pdf.size() / 2);
    // Each half is a member of its own. A decoder that stopped at the end of the first would store
    // half a PDF and still answer 200.
    const QByteArray members = coded(half, gzipWrapping) + coded(pdf.sliced(half.size()), gzipWrapping);
    const auto stored = support::client::send("POST", address, members, {{"Content-Encoding", "gzip"}});
    // The body is used as an address below, which makes sense only if the file was stored.
    ASSERT_EQ(stored.status, 200);
    EXPECT_TRUE(support::client::get(server.address(stored.body)).body == pdf);

    // Once a single byte and once a whole second stream after the end of the first; both make the
    // request a bad one.
    for (const QByteArray& more : {QByteArray("\n"), coded(pdf, zlibWrapping)})
        EXPECT_EQ(support::client::send("POST", address, coded(pdf, zlibWrapping) + more,
                                        {{"Content-Encoding", "deflate"}})
                      .status,
                  400);
}

TEST(BodyDecoder, RefusesWhatDecodesToMoreThanTheLargestBodyBeforeHandingItOn)
{
    const QByteArray largest(qsizetype(server::largestBody), 'z');
    // The limit holds for the decoded size, so the coded body, though far smaller, is refused at
    // the same byte as the plain one. Exactly largestBody is still taken, and one byte more gives
    // 413.
    for (const char* coding : {"gzip", ""}) {
        SCOPED_TRACE(coding);
        const bool plain = *coding == '\0';
        const Decoded whole = decode(plain ? largest : coded(largest, gzipWrapping), coding, 1 << 16);
        EXPECT_EQ(whole.refusal, 0);
        EXPECT_EQ(whole.counted, server::largestBody);

        const QByteArray above = largest + 'z';
        const Decoded tooLarge = decode(plain ? above : coded(above, gzipWrapping), coding, 1 << 16);
        EXPECT_EQ(tooLarge.refusal, 413);
        // The piece that crosses the limit must be refused before the sink gets it.
        EXPECT_LE(size_t(tooLarge.body.size()), server::largestBody);
    }
    // A bomb is refused as soon as it is past the size, not after it is read to its end.
    const QByteArray bomb = coded(QByteArray(64 << 20, '\0'), gzipWrapping);
    // The coded bytes go in with a single feed(), so the limit has to be checked within the call
    // and not just between calls. The 64 MiB must stay above largestBody for this to be refused at
    // all.
    EXPECT_EQ(decode(bomb, "gzip", 1 << 30).refusal, 413);
}

TEST(BodyDecoder, RefusesACodingItDoesNotTakeAndDecodedBodyFollowsIt)
{
    // The constructor refuses these, before any byte is fed. A list of codings is refused too,
    // even when each of them would be taken alone.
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
    // decodedBody() passes the refusal on to its caller and does not return the part decoded
    // before it.
    EXPECT_THROW(server::decodedBody(coded(first, zlibWrapping) + "!", "deflate"), server::Refusal);
}

/// What the form's fields come to, or the status of its refusal.
std::variant<std::map<QByteArray, QByteArray>, int> partsOf(const QByteArray& body, const QByteArray& type)
{
    try {
        const server::Fields fields = server::formParts(body, type.toStdString());
        std::map<QByteArray, QByteArray> values;
        // A null view means that the field is absent, while an empty value has a view that is not
        // null. Fields are looked up under these four names, so a table entry must use them; the
        // size below shows a field filed under another name.
        for (const char* name : {"a", "b", "file", "x"})
            if (!fields.view(name).isNull())
                values[name] = fields.bytes(name);
        EXPECT_EQ(fields.size(), qsizetype(values.size()));
        return values;
    } catch (const server::Refusal& refusal) {
        return int(refusal.status);
    }
}

TEST(FormParts, FindsThePartsByTheBoundaryAndRefusesWhatBreaksItsRules)
{
    using Values = std::map<QByteArray, QByteArray>;
    // Multipart boundaries may have 70 characters at most, so this one is taken and the same with
    // one more is refused.
    const QByteArray longest(70, 'B');
    const QByteArray plain = "multipart/form-data; boundary=b";
    // The expected value is either the fields or the status. A delimiter starts a line and is
    // followed by blanks or a line end at most: in the second case the boundary inside a line, the
    // one followed by c and the one followed by a single hyphen all stay in the value. The line
    // break before a delimiter belongs to the delimiter, so of the two breaks at that value's end
    // one is kept.
    const struct {
        const char* what;
        QByteArray type;
        QByteArray body;
        std::variant<Values, int> expected;
    } cases[] = {
        {"two parts", plain,
         "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
         "--b\r\ncontent-disposition:form-data;name=b;filename=\"p.mvx\"\r\nContent-Type: "
         "x/y\r\n\r\n2\r\n--b--",
         Values{{"a", "1"}, {"b", "2"}}},
        {"a preamble, padding, an epilogue and a boundary that is no delimiter",
         "Multipart/Form-Data; charset=\"x;y\"; boundary=\"it's (a) +_,-./:=? b\"",
         "preamble\r\n--it's (a) +_,-./:=? b \t\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n"
         "x--it's (a) +_,-./:=? b\r\n--it's (a) +_,-./:=? bc\r\n--it's (a) +_,-./:=? b-\r\n\r\n"
         "--it's (a) +_,-./:=? b--\r\nepilogue",
         Values{{"x", "x--it's (a) +_,-./:=? b\r\n--it's (a) +_,-./:=? bc\r\n--it's (a) +_,-./:=? b-\r\n"}}},
        {"an empty value, the longest boundary", "multipart/form-data; boundary=" + longest,
         "--" + longest + "\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\n\r\n--" + longest + "--",
         Values{{"file", ""}}},
        {"a boundary too long", "multipart/form-data; boundary=" + longest + 'B',
         "--" + longest + "B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--" + longest + "B--",
         400},
        {"an empty boundary", "multipart/form-data; boundary=\"\"", "--\r\n\r\n--\r\n----", 400},
        {"no boundary", "multipart/form-data", "--b--", 400},
        {"a boundary that ends in a blank", "multipart/form-data; boundary=\"b \"", "--b --", 400},
        {"a boundary with a character of its own", "multipart/form-data; boundary=b\"c", "--b\"c--", 400},
        {"a boundary with a CR", "multipart/form-data; boundary=\"b\rc\"", "--b\rc--", 400},
        {"a quote not closed", "multipart/form-data; boundary=\"b", "--b--", 400},
        {"cut off", plain, "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1", 400},
        {"no delimiter", plain, "Content-Disposition: form-data; name=\"a\"\r\n\r\n1", 400},
        {"a part without a name", plain, "--b\r\nContent-Disposition: form-data\r\n\r\n1\r\n--b--", 400},
        {"a part without head lines", plain, "--b\r\n\r\n1\r\n--b--", 400},
        {"a part that is no form data", plain,
         "--b\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\n1\r\n--b--", 400},
        {"a part whose head does not end", plain, "--b\r\nContent-Disposition: form-data; name=a\r\n--b--",
         400},
    };
    for (const auto& each : cases)
        EXPECT_EQ(partsOf(each.body, each.type), each.expected) << each.what;
}

TEST(FormParts, RefusesMoreFieldsThanAFormHasAndKeepsItsValuesAsPiecesOfTheBody)
{
    QByteArray many;
    // Runs up to and including mostFields, which makes one part too many. Each has a name of its
    // own, so none can replace another.
    for (int part = 0; part <= server::Fields::mostFields; ++part)
        many +=
            "--b\r\nContent-Disposition: form-data; name=\"" + QByteArray::number(part) + "\"\r\n\r\n1\r\n";
    EXPECT_EQ(partsOf(many + "--b--", "multipart/form-data; boundary=b"),
              (std::variant<std::map<QByteArray, QByteArray>, int>(400)));

    server::Fields fields;
    {
        // The body is gone before the value is read at the end, so the fields must hold on to its
        // bytes themselves.
        QByteArray body =
            "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n" + QByteArray(1000, 'v') + "\r\n--b--";
        fields = server::formParts(body, "multipart/form-data; boundary=b");
        // The head of the part has no v, so the first one found is where the value begins.
        // constData() is used because data() could give this body a copy of its own and change the
        // address.
        EXPECT_EQ(fields.view("a").data(), body.constData() + body.indexOf('v')) << "the value was copied";
        // The fields share these bytes, so writing here detaches the body and leaves theirs as
        // they were.
        body.fill('x');
    }
    EXPECT_EQ(fields.bytes("a"), QByteArray(1000, 'v'));
}

TEST(PercentDecoding, KeepsAnEscapeThatIsNoneAsItsThreeCharacters)
{
    // Each text is decoded as part of a path and as a form field, where a plus sign is a blank. In
    // jan+wall%2B the first plus changes for a field, but the one that comes out of the escape
    // stays. The results with a zero byte are given with their length, since a plain literal would
    // end there.
    const std::tuple<QByteArray, QByteArray, QByteArray> cases[] = {
        {"%70df.php", "pdf.php", "pdf.php"},
        {"%g0df.php", "%g0df.php", "%g0df.php"},
        {"a%2", "a%2", "a%2"},
        {"%%41%", "%A%", "%A%"},
        {"jan+wall%2B", "jan+wall+", "jan wall+"},
        {"%00%ff%FF", QByteArray("\0\xff\xff", 3), QByteArray("\0\xff\xff", 3)},
    };
    for (const auto& [sent, path, field] : cases) {
        EXPECT_EQ(server::percentDecoded(sent, false), path) << sent.data();
        EXPECT_EQ(server::percentDecoded(sent, true), field) << sent.data();
    }
    // Of two fields with one name the later counts, so a is 2. An escape in a value is decoded
    // after the plus sign has become a blank: 1+%41 gives 1 A.
    const server::Fields form("a=%g0&b=1+%41&&x&=c&a=2");
    EXPECT_EQ(form.bytes("a"), "2");
    EXPECT_EQ(form.bytes("b"), "1 A");
    EXPECT_EQ(form.size(), 3);
}

} // namespace
