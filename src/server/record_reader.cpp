#include "server/record_reader.h"

#include "server/script.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <charconv>

namespace server {

namespace {

/// What is read of the file at once.
constexpr qint64 readPiece = 64 << 10;
/// Characters of a text gathered before they are handed on.
constexpr qsizetype textPiece = 32 << 10;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Where the bytes end less a UTF-8 sequence that they end in before it is whole.
const char* wholeSequencesEnd(const char* begin, const char* end)
{
    for (const char* at = end; at > begin && end - at < 4;) {
        const auto byte = static_cast<unsigned char>(*--at);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return end - at < length ? at : end;
    }
    return end;
}

class Reading {
public:
    Reading(QIODevice& device, const RecordReader::Choice& choose) : m_device(device), m_choose(choose) {}

    void object()
    {
        expect('{');
        if (blanksSkipped() == '}') {
            ++m_at;
        } else {
            for (;;) {
                member();
                const char c = blanksSkipped();
                ++m_at;
                if (c == '}')
                    break;
                if (c != ',')
                    damaged();
            }
        }
        while (available())
            if (!isBlank(m_buffer[m_at++]))
                damaged();
    }

private:
    [[noreturn]] static void damaged()
    {
        throw RecordReader::Damaged("the record is no JSON object of texts");
    }

    /// Tells whether there is a byte to read, reading more of the file once those in hand are used up.
    /// What is left in hand is kept ahead of what is read.
    bool available(qsizetype count = 1)
    {
        if (m_buffer.size() - m_at >= count)
            return true;
        m_buffer.remove(0, m_at);
        m_at = 0;
        while (m_buffer.size() < count) {
            const qsizetype had = m_buffer.size();
            m_buffer.resize(had + readPiece);
            const qint64 read = m_device.read(m_buffer.data() + had, readPiece);
            if (read < 0)
                throw std::runtime_error("cannot read a kept project: " +
                                         m_device.errorString().toStdString());
            m_buffer.resize(had + read);
            if (read == 0)
                return false;
        }
        return true;
    }

    char next()
    {
        if (!available())
            damaged();
        return m_buffer[m_at++];
    }

    /// The next byte that is no blank, which it leaves to be read.
    char blanksSkipped()
    {
        for (;;) {
            if (!available())
                damaged();
            if (!isBlank(m_buffer[m_at]))
                return m_buffer[m_at];
            ++m_at;
        }
    }

    void expect(char c)
    {
        if (blanksSkipped() != c)
            damaged();
        ++m_at;
    }

    void member()
    {
        expect('"');
        QString key;
        string([&](QStringView piece) { key += piece; });
        expect(':');
        if (const RecordReader::Sink sink = m_choose(key)) {
            expect('"');
            string(sink);
        } else {
            skipValue();
        }
    }

    /// What follows the opening quote, to the closing one, in pieces to the sink, if there is one. Runs of
    /// plain bytes are decoded whole, each ending where a sequence ends, which keeps a U+FEFF anywhere.
    void string(const RecordReader::Sink& sink)
    {
        QString text;
        QStringDecoder utf8 = utf8Decoder();
        for (;;) {
            if (!available())
                damaged();
            const char* begin = m_buffer.constData() + m_at;
            const char* end = m_buffer.constData() + m_buffer.size();
            const char* stop = std::find_if(begin, end, [](char c) { return c == '"' || c == '\\'; });
            const char* decodedEnd = stop == end ? wholeSequencesEnd(begin, end) : stop;
            if (sink && decodedEnd > begin) {
                const qsizetype had = text.size();
                text.resize(had + utf8.requiredSpace(decodedEnd - begin));
                const QChar* written =
                    utf8.appendToBuffer(text.data() + had, QByteArrayView(begin, decodedEnd));
                text.truncate(written - text.constData());
                if (utf8.hasError())
                    damaged();
                if (text.size() >= textPiece)
                    handOn(text, sink, false);
            }
            m_at += decodedEnd - begin;
            if (stop == end) {
                // The rest of a sequence, or of the run, is still to be read.
                if (!available(m_buffer.size() - m_at + 1))
                    damaged();
                continue;
            }
            ++m_at;
            if (*stop == '"')
                break;
            const char16_t escaped = escape();
            if (sink) {
                text += QChar(escaped);
                if (text.size() >= textPiece)
                    handOn(text, sink, false);
            }
        }
        if (sink)
            handOn(text, sink, true);
    }

    /// The character that an escape stands for, read after its backslash.
    char16_t escape()
    {
        static constexpr std::pair<char, char16_t> escapes[] = {{'"', u'"'},  {'\\', u'\\'}, {'/', u'/'},
                                                                {'b', u'\b'}, {'f', u'\f'},  {'n', u'\n'},
                                                                {'r', u'\r'}, {'t', u'\t'}};
        const char c = next();
        if (c == 'u') {
            std::array<char, 4> digits{};
            for (char& digit : digits)
                digit = next();
            unsigned unit = 0;
            const auto [end, error] = std::from_chars(digits.begin(), digits.end(), unit, 16);
            if (error != std::errc() || end != digits.end())
                damaged();
            return char16_t(unit);
        }
        const auto* found = std::ranges::find(escapes, c, &std::pair<char, char16_t>::first);
        if (found == std::end(escapes))
            damaged();
        return found->second;
    }

    /// Hands on what has been gathered, but for a character's first half when its second may still come.
    static void handOn(QString& text, const RecordReader::Sink& sink, bool all)
    {
        qsizetype count = text.size();
        if (!all && count > 0 && text[count - 1].isHighSurrogate())
            --count;
        sink(QStringView(text).first(count));
        text.remove(0, count);
    }

    /// Passes over a value that no one asked for, up to the comma or brace that ends it: only its strings
    /// and brackets are followed.
    void skipValue()
    {
        qsizetype depth = 0;
        for (;;) {
            const char c = blanksSkipped();
            if (depth == 0 && (c == ',' || c == '}'))
                return;
            ++m_at;
            if (c == '"')
                string({});
            else if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth < 0)
                damaged();
        }
    }

    QIODevice& m_device;
    const RecordReader::Choice& m_choose;
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

} // namespace

void RecordReader::read(QIODevice& record, const Choice& choose)
{
    Reading(record, choose).object();
}

} // namespace server
