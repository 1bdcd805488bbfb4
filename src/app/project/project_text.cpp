/*
 * Turns a project into a single line of text and back. Writing goes from JSON to UTF-8, deflates
 * that with zlib and lists the bytes as signed decimals between bars. Reading takes the same steps
 * in reverse, and a failure at the inflating or the JSON stage yields no project.
 */
#include "app/project/project_text.h"

#include "app/project/project_json.h"
#include "platform/base/numbers.h"

#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringList>

#include <zlib.h>

#include <array>

namespace app {

namespace {

// 16 MiB, the most that a text may inflate to.
constexpr qsizetype largestText = 16 << 20;
constexpr QChar separator = u'|';

QByteArray deflated(const QByteArray& bytes)
{
    // The worst case for this input; `compress` then overwrites it with the real length, to which
    // the buffer is cut.
    uLongf size = compressBound(bytes.size());
    QByteArray stream(qsizetype(size), Qt::Uninitialized);
    compress(reinterpret_cast<Bytef*>(stream.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size());
    return stream.first(qsizetype(size));
}

/// qUncompress has no limit, and a file of a few kilobytes can hold gigabytes.
std::optional<QByteArray> inflated(QByteArray stream)
{
    z_stream state{.next_in = reinterpret_cast<Bytef*>(stream.data()), .avail_in = uInt(stream.size())};
    if (inflateInit(&state) != Z_OK)
        return {};
    const auto release = qScopeGuard([&] { inflateEnd(&state); });

    QByteArray bytes;
    std::array<char, 16384> chunk{};
    int result = Z_OK;
    // The size is checked after every chunk, so the buffer passes the limit by at most one chunk
    // before the loop ends.
    while (result == Z_OK && bytes.size() <= largestText) {
        state.next_out = reinterpret_cast<Bytef*>(chunk.data());
        state.avail_out = chunk.size();
        result = inflate(&state, Z_NO_FLUSH);
        bytes.append(chunk.data(), qsizetype(chunk.size() - state.avail_out));
    }
    // Only a complete stream counts. One that is cut short stops making progress, which ends the
    // loop with an error code instead of Z_STREAM_END.
    if (result != Z_STREAM_END || bytes.size() > largestText)
        return {};
    return bytes;
}

char byteOf(QStringView piece)
{
    // The full reader is too slow for millions of pieces, nearly all of which are plain integers.
    bool plain = false;
    const int value = piece.toInt(&plain);
    // Only the low eight bits are kept, so "-100" and "156" give the same byte.
    return char(plain ? value : platform::toInt(platform::readNumber(piece)));
}

} // namespace

QString zakoduj_str(const QString& text)
{
    QStringList numbers;
    for (const char byte : deflated(text.toUtf8()))
        numbers.append(QString::number(static_cast<signed char>(byte)));
    return numbers.join(separator);
}

std::optional<QString> zdekoduj_str(QStringView projectText)
{
    QByteArray stream;
    for (const QStringView piece : projectText.tokenize(separator))
        stream.append(byteOf(piece));
    const auto bytes = inflated(std::move(stream));
    if (!bytes)
        return {};
    // Unlike QString::fromUtf8, this keeps a U+FEFF with which the text begins.
    using Flag = QStringDecoder::Flag;
    return QString(QStringDecoder(QStringDecoder::Utf8,
                                  QStringDecoder::Flags(Flag::Stateless) | Flag::ConvertInitialBom)(*bytes));
}

QString writeProject(const projekt_rekord& project)
{
    return zakoduj_str(projectToJson(project));
}

std::optional<projekt_rekord> readProject(QStringView projectText)
{
    const auto json = zdekoduj_str(projectText);
    return json ? projectFromJson(*json) : std::nullopt;
}

} // namespace app
