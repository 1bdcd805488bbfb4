#include "server/project_store.h"

#include "server/answer_files.h"
#include "server/folder.h"
#include "server/log.h"
#include "server/record_reader.h"

#include <QBuffer>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamWriter>

#include <map>
#include <numeric>

namespace server {

namespace {

/// The `status` of a delete. The application raises an alert for anything below 2.
constexpr auto statusDeleted = "2";
constexpr auto statusNotFound = "0";

/// An answer of up to this size, as nearly every one is, is made in memory. A larger one is written to a
/// file and sent from it, so that no answer is held whole, however many clients ask for one and do not
/// read it.
constexpr qint64 largestInMemory = 64 << 10;
/// What an answer's XML takes besides its texts.
constexpr qint64 xmlFrame = 256;
constexpr auto xmlType = "application/xml; charset=utf-8";

struct FileType {
    int kind;
    const char* extension;
    const char* contentType;
    const char* shownName;
    const char* signature; ///< How a picture's bytes begin.
};

constexpr FileType fileTypes[] = {
    {1, "mvx", "application/octet-stream", "project.mvx"},
    {2, "csv", "text/csv; charset=utf-8", "table.csv"},
    {3, "jpg", "image/jpeg", "background.jpg", "\xFF\xD8\xFF"},
    {3, "png", "image/png", "background.png", "\x89PNG"},
    {4, "txt", "text/plain; charset=utf-8", "drawing.txt"},
    {11, "txt", "text/plain; charset=utf-8", "project.txt"},
};

/// The first type of that kind that passes the test.
template <class Test>
const FileType* findType(int kind, Test test)
{
    const auto* type =
        std::ranges::find_if(fileTypes, [&](auto& each) { return each.kind == kind && test(each); });
    return type == std::end(fileTypes) ? nullptr : type;
}

const FileType* findType(int kind)
{
    return findType(kind, [](const FileType&) { return true; });
}

Answer attachment(const QByteArray& content, const FileType& type)
{
    return {content, type.contentType, QByteArray("attachment; filename=\"") + type.shownName + '"'};
}

/// An answer's XML, a root with elements of text, written to the device as it is made, as QXmlStreamWriter
/// writes it but for a carriage return, which goes as a reference: a reader would turn it into a line feed.
class XmlAnswer {
public:
    explicit XmlAnswer(QIODevice& device) : m_writer(&device)
    {
        m_writer.writeStartDocument();
        m_writer.writeStartElement("dysk");
    }

    void element(const char* name, QStringView text)
    {
        begin(name);
        characters(text);
        end();
    }
    /// An element whose text follows in pieces. Even an empty one is written as a start and an end.
    void begin(const char* name)
    {
        m_writer.writeStartElement(name);
        m_writer.writeCharacters({});
    }
    void characters(QStringView text)
    {
        for (qsizetype at = 0;;) {
            const qsizetype stop = text.indexOf(u'\r', at);
            m_writer.writeCharacters(text.sliced(at, (stop < 0 ? text.size() : stop) - at).toString());
            if (stop < 0)
                return;
            m_writer.writeEntityReference("#13");
            at = stop + 1;
        }
    }
    void end() { m_writer.writeEndElement(); }
    void finish() { m_writer.writeEndElement(); }

private:
    QXmlStreamWriter m_writer;
};

/// The most that XML makes of a text in UTF-8: what the writer escapes, and a carriage return, take more.
qint64 xmlSize(QStringView text)
{
    qint64 size = 0;
    for (const QChar each : text) {
        switch (each.unicode()) {
        case u'"':
            size += 6;
            break;
        case u'&':
        case u'\r':
            size += 5;
            break;
        case u'<':
        case u'>':
            size += 4;
            break;
        default:
            size += each.unicode() < 0x80 ? 1 : each.unicode() < 0x800 || each.isSurrogate() ? 2 : 3;
        }
    }
    return size;
}

/// The text of each key as a UTF-8 string; nothing for one that is damaged.
std::optional<std::map<QString, QString>> textsOf(QIODevice& record)
{
    std::map<QString, QString> texts;
    try {
        RecordReader::read(record, [&](const QString& key) {
            QString& text = texts[key];
            text.clear();
            return [&text](QStringView piece) { text += piece; };
        });
    } catch (const RecordReader::Damaged&) {
        return {};
    }
    return texts;
}

/// UTF-8, or Latin-1 where it is not, as spreadsheets write it, with a byte order mark that it begins with
/// kept, so that it goes back as it came. Refuses what XML cannot carry.
QString textOf(const QByteArray& bytes)
{
    QStringDecoder utf8 = utf8Decoder();
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    const auto isBinary = [](QChar c) {
        return (c < u' ' && c != u'\t' && c != u'\n' && c != u'\r') || c > u'\uFFFD';
    };
    if (std::ranges::any_of(std::as_const(text), isBinary))
        throw Refusal(BadRequest, "that is no text");
    return text;
}

/// The id of the user whose kept project the request is about, as sent. Without one, every user's projects
/// would be everyone's.
QByteArray userOf(const Fields& fields)
{
    QByteArray user = fields.bytes("id_user");
    if (user.isEmpty())
        throw Refusal(BadRequest, "a project kept on the server takes an id_user");
    return user;
}

/// The text of bytes that are UTF-8 and that it gives back byte for byte; nothing for any others. Those that
/// begin with a byte order mark are among the others, which QString::fromUtf8 drops: they have been filed
/// under their bytes since ids and names were told apart by them, and stay there.
std::optional<QString> utf8Of(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return {};
    return text;
}

/// Appends the text as a JSON string, in UTF-8.
void appendJsonString(QByteArray& json, QStringView text)
{
    // Converted in pieces, so that a long text is not held a further time whole.
    constexpr qsizetype piece = 64 << 10;
    json += '"';
    for (qsizetype at = 0; at < text.size();) {
        const char16_t c = text[at].unicode();
        if (c >= 0x80) {
            qsizetype end = at;
            while (end < text.size() && end - at < piece && text[end].unicode() >= 0x80)
                ++end;
            if (end < text.size() && text[end - 1].isHighSurrogate())
                ++end;
            json += text.sliced(at, end - at).toUtf8();
            at = end;
            continue;
        }
        static constexpr std::pair<char16_t, const char*> escapes[] = {
            {u'"', "\\\""}, {u'\\', "\\\\"}, {u'\b', "\\b"}, {u'\f', "\\f"},
            {u'\n', "\\n"}, {u'\r', "\\r"},  {u'\t', "\\t"}};
        const auto* escape = std::ranges::find(escapes, c, &std::pair<char16_t, const char*>::first);
        if (escape != std::end(escapes))
            json += escape->second;
        else if (c < 0x20)
            json += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        else
            json += char(c);
        ++at;
    }
    json += '"';
}

/// A record of texts as QJsonDocument writes it, but straight from the texts: the document would hold a
/// project of 16 MiB twice more, once of them as UTF-16, on top of the request's own copies.
QByteArray jsonObject(const std::map<QString, QString>& fields)
{
    QByteArray json;
    json.reserve(
        std::accumulate(fields.begin(), fields.end(), qsizetype(16), [](qsizetype size, const auto& field) {
            return size + field.first.size() + field.second.size() + 16;
        }));
    json += "{\n";
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        json += field == fields.begin() ? "    " : ",\n    ";
        appendJsonString(json, field->first);
        json += ": ";
        appendJsonString(json, field->second);
    }
    json += "\n}\n";
    return json;
}

} // namespace

ProjectStore::ProjectStore(const Folder& downloads, const Folder& projects, const AnswerFiles& answers,
                           const QByteArray& secret)
    : m_downloads(downloads), m_projects(projects), m_answers(answers), m_secret(secret)
{
    fileEarlierProjects();
}

bool ProjectStore::keptUnderAKey(const QString& folder)
{
    for (QDirIterator each(folder, QDir::Files); each.hasNext();) {
        each.next();
        if (!Folder::isOurs(each.fileName()))
            continue;
        QFile file(each.filePath());
        bool named = false;
        try {
            if (!file.open(QIODevice::ReadOnly))
                return true;
            RecordReader::read(file, [&](const QString& key) {
                named |= key == "id_user";
                return RecordReader::Sink();
            });
        } catch (const RecordReader::Damaged&) {
            return true;
        }
        if (!named)
            return true;
    }
    return false;
}

Answer ProjectStore::answer(const Request& request) const
{
    const QString action = request.query.text("a");
    if (action == "zapisz")
        return save(kindOf(request), request.form());
    if (action == "wczytaj")
        return open(kindOf(request), request.form().required("file"));
    if (action == "get_plik")
        return download(kindOf(request), request.query);
    if (action == "usun_projekt_z_serwera")
        return removeKept(request.form());
    if (action == "wgraj_zawartosc_pliku")
        return load(request.form());
    throw Refusal(BadRequest, "there is no such action");
}

ProjectStore::Kind ProjectStore::kindOf(const Request& request)
{
    const int kind = request.query.required("typ_danych").toInt();
    if (!findType(kind))
        throw Refusal(BadRequest, "there is no such kind of data");
    return Kind(kind);
}

Answer ProjectStore::save(Kind kind, const Fields& form) const
{
    if (kind == Kind::Picture)
        throw Refusal(BadRequest, "a picture is uploaded, not saved");
    const QString text = textOf(form.required("str"));
    if (text.isEmpty() && (kind == Kind::Project || kind == Kind::KeptProject))
        throw Refusal(BadRequest, "the project is empty");

    QString name;
    if (kind == Kind::KeptProject) {
        name = keep(form, text);
    } else {
        name = Folder::randomName(findType(int(kind))->extension);
        m_downloads.write(name, text.toUtf8());
    }
    return xmlAnswer({{"nazwa", name}, {"typ_danych", QString::number(int(kind))}});
}

Answer ProjectStore::open(Kind kind, const QByteArray& file) const
{
    const QString kindText = QString::number(int(kind));
    if (kind != Kind::Picture)
        return xmlAnswer({{"typ_danych", kindText}, {"str", textOf(file)}});

    const auto* type =
        findType(int(kind), [&](const FileType& each) { return file.startsWith(each.signature); });
    if (!type)
        throw Refusal(BadRequest, "the picture is neither JPEG nor PNG");
    const QString name = Folder::randomName(type->extension);
    m_downloads.write(name, file);
    return xmlAnswer({{"typ_danych", kindText}, {"path", "dysk.php?a=get_plik&typ_danych=3&plik=" + name}});
}

Answer ProjectStore::download(Kind kind, const Fields& query) const
{
    if (kind == Kind::KeptProject) {
        const auto record = keptRecord(query, query.required("plik"));
        // Escapes in the record only ever stand for as many bytes of UTF-8 as they take, or fewer.
        return made(attachment({}, *findType(int(kind))), record->size(), [&](QIODevice& device) {
            readText(*record, [&](QStringView piece) { device.write(piece.toUtf8()); });
        });
    }
    const QString name = query.required("plik");

    const auto* type =
        findType(int(kind), [&](const FileType& each) { return name.endsWith(each.extension); });
    auto file = type ? m_downloads.open(name) : nullptr;
    if (!file)
        throw Refusal(NotFound, "there is no such file, or it has expired");
    Answer answer = attachment({}, *type);
    answer.file = std::move(file);
    return answer;
}

/// A kept project is one file, so the names of its companions, `plik_qrk` and `plik_txt`, go unread.
Answer ProjectStore::removeKept(const Fields& form) const
{
    if (m_projects.remove(keptFile(userOf(form), form.required("nazwa"))))
        return xmlAnswer({{"status", statusDeleted}});
    return xmlAnswer({{"status", statusNotFound}}, NotFound);
}

QString ProjectStore::keep(const Fields& form, const QString& text) const
{
    const QByteArray user = userOf(form);
    QByteArray sentName = form.bytes("nazwa_pliku");
    if (sentName.isEmpty())
        sentName = Folder::randomName("mvx").toLatin1();
    QString name = textOf(sentName);
    m_projects.write(keptFile(user, sentName), jsonObject({{"cena_koncowa", form.text("cena_koncowa")},
                                                           {"nazwa_pliku", name},
                                                           {"str", text},
                                                           {"str_pdf", form.text("str_pdf")}}));
    return name;
}

Answer ProjectStore::load(const Fields& form) const
{
    const auto record = keptRecord(form, form.required("nazwa_pliku"));
    // Read once more for the answer's size, which the escapes make up to six times the text's.
    qint64 most = xmlFrame;
    readText(*record, [&](QStringView piece) { most += xmlSize(piece); });
    const Answer answer{{}, xmlType};
    return made(answer, most, [&](QIODevice& device) {
        record->seek(0);
        XmlAnswer xml(device);
        xml.element("typ_danych", QString::number(int(Kind::KeptProject)));
        xml.begin("str");
        readText(*record, [&](QStringView piece) { xml.characters(piece); });
        xml.end();
        xml.finish();
    });
}

std::shared_ptr<QFile> ProjectStore::keptRecord(const Fields& fields, const QByteArray& name) const
{
    auto record = m_projects.open(keptFile(userOf(fields), name));
    if (!record)
        throw Refusal(NotFound, "the user has no such project");
    return record;
}

void ProjectStore::readText(QFile& record, const RecordReader::Sink& sink)
{
    bool found = false;
    try {
        RecordReader::read(record, [&](const QString& key) {
            if (key != "str")
                return RecordReader::Sink();
            if (std::exchange(found, true))
                throw RecordReader::Damaged("the record holds two texts");
            return sink;
        });
    } catch (const RecordReader::Damaged&) {
        found = false;
    }
    if (!found)
        throw std::runtime_error("the kept project " + QFileInfo(record).fileName().toStdString() +
                                 " is damaged");
}

Answer ProjectStore::made(Answer answer, qint64 most, const std::function<void(QIODevice&)>& write) const
{
    if (most > largestInMemory) {
        answer.file = m_answers.write(most, write);
        return answer;
    }
    QBuffer buffer(&answer.body);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return answer;
}

Answer ProjectStore::xmlAnswer(std::initializer_list<std::pair<const char*, QString>> elements,
                               Status status) const
{
    const qint64 most =
        std::accumulate(elements.begin(), elements.end(), xmlFrame, [](qint64 size, const auto& element) {
            return size + 2 * qstrlen(element.first) + 5 + xmlSize(element.second);
        });
    return made({{}, xmlType, {}, status}, most, [&](QIODevice& device) {
        XmlAnswer xml(device);
        for (const auto& [name, text] : elements)
            xml.element(name, text);
        xml.finish();
    });
}

/// A user's names are their own, and may hold anything. Ids and names that are UTF-8 keep the names that
/// they were filed under before. Any others are told by their bytes, behind a byte that UTF-8 never holds,
/// so that no two byte strings meet, as they would once decoded with replacement characters.
QString ProjectStore::keptFile(const QByteArray& user, const QByteArray& name) const
{
    const auto userText = utf8Of(user);
    const auto nameText = utf8Of(name);
    const QByteArray key =
        userText && nameText ? QJsonDocument(QJsonArray{*userText, *nameText}).toJson(QJsonDocument::Compact)
                             : "\xFF" + QByteArray::number(user.size()) + ':' + user + name;
    return Folder::nameFor(m_secret, key, "json");
}

/// Until 1.3 a kept project was filed under a plain hash of its user's id and name, with the id in it. Those
/// with an id move to their keyed names without it; those kept for no id, which any user could have read
/// or replaced, are no one's and stay where they are, served to no one, for the administrator to judge.
/// A record without its text would answer every load with an error, so it stays too. Moving the rest
/// takes no more room than they take, and goes through even when the storage is full.
void ProjectStore::fileEarlierProjects() const
{
    int moved = 0;
    int unowned = 0;
    int textless = 0;
    for (const QString& name : m_projects.names()) {
        const auto stored = m_projects.open(name);
        auto record = stored ? textsOf(*stored) : std::nullopt;
        if (!record || !record->contains("id_user"))
            continue;
        const QString user = record->extract("id_user").mapped();
        if (user.isEmpty()) {
            ++unowned;
            continue;
        }
        if (!record->contains("str")) {
            ++textless;
            continue;
        }
        try {
            // One saved since under the new name is the newer.
            const QString file = keptFile(user.toUtf8(), (*record)["nazwa_pliku"].toUtf8());
            if (m_projects.read(file))
                m_projects.remove(name);
            else
                m_projects.move(name, file, jsonObject(*record));
            ++moved;
        } catch (const std::exception& failure) {
            log(QString("cannot file an earlier kept project anew: %1").arg(failure.what()));
        }
    }
    if (moved > 0)
        log(QString("filed %1 projects kept by an earlier version under their users' keyed names")
                .arg(moved));
    if (unowned > 0)
        log(QString(
                "%1 projects kept by an earlier version for no id_user are served to no one; they stay in "
                "the data folder's projects/")
                .arg(unowned));
    if (textless > 0)
        log(QString("%1 projects kept by an earlier version hold no text; they stay in the data folder's "
                    "projects/")
                .arg(textless));
}

} // namespace server
