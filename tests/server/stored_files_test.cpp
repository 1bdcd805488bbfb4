/*
 * Takes the server's stored files through their life by HTTP: saving, loading, downloading,
 * deleting, expiring, and running out of room. The tests also look at the data folder itself,
 * whose downloads are swept after a day, whose projects stay, and whose project.key decides under
 * which names projects are found. Most tests use the fixture, whose helpers wrap the requests;
 * those about starts, caps, disks and limits start servers of their own with the folder or
 * settings that they need. Where a server is restarted, the folder is what carries the state over.
 */
#include "support/peers/http_client.h"
#include "support/peers/real_server.h"
#include "support/small_disk.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace support;
using namespace Qt::StringLiterals;

// Looks among the direct children of the root and skips the others with all they hold. An answer
// that is no XML, such as a plain reason, gives (absent) too, which tells a missing element from
// an empty one.
QString element(const client::Reply& reply, const QString& name)
{
    QXmlStreamReader xml(reply.body);
    xml.readNextStartElement();
    while (xml.readNextStartElement()) {
        if (xml.name() == name)
            return xml.readElementText();
        xml.skipCurrentElement();
    }
    return "(absent)";
}

/// A GET whose query goes as it stands: a client's own address would mend the escapes that are none.
client::Reply getAsSent(const RealServer& server, const QByteArray& script)
{
    const QUrl address = server.address("");
    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(address.port()));
    socket.waitForConnected();
    socket.write("GET " + address.path().toLatin1() + script +
                 " HTTP/1.1\r\nHost: " + address.authority().toLatin1() + "\r\n\r\n");
    // The request does not ask for the connection to be closed, so this waits until the server
    // does so, or until Qt's limit of 30 seconds is over.
    socket.waitForDisconnected();
    const QByteArray answer = socket.readAll();
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    // The status follows the nine characters of "HTTP/1.1 ", and three digits are read from there.
    return {answer.mid(9, 3).toInt(), headEnd < 0 ? QByteArray() : answer.sliced(headEnd + 4)};
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Hidden files are listed as well, so one with a leading dot that a write left behind would be
    // noticed.
    for (QDirIterator each(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); each.hasNext();)
        files.append(each.next());
    return files;
}

// Each test gets a new server with a data folder of its own, so what one test saves cannot be seen
// by the next.
struct StoredFiles : testing::Test {
    RealServer server;

    QUrl action(const QString& name, int kind = 11) const
    {
        return server.address(QString("dysk.php?a=%1&typ_danych=%2").arg(name).arg(kind));
    }
    // Gives the name under which the server filed the text, which is the one sent or, without one,
    // a name made by the server. That the kind comes back is checked here for every test that
    // saves.
    QString save(int kind, const client::Fields& fields) const
    {
        const auto reply = client::postForm(action("zapisz", kind), fields);
        EXPECT_EQ(element(reply, "typ_danych").toInt(), kind) << reply.body.data();
        return element(reply, "nazwa");
    }
    client::Reply download(int kind, const QString& name, const QString& user = "") const
    {
        // Name and user are encoded separately before they join the address, so an ampersand in a
        // name such as Maison & co does not start another field.
        return client::get(action("get_plik", kind).toString() + "&plik=" + QUrl::toPercentEncoding(name) +
                           "&id_user=" + QUrl::toPercentEncoding(user));
    }
    client::Reply load(const QString& user, const QString& name) const
    {
        return client::postForm(action("wgraj_zawartosc_pliku"), {{"id_user", user}, {"nazwa_pliku", name}});
    }
    // The status that comes back is 2 when the project was deleted and 0 when there was none for
    // this user.
    QString remove(const QString& user, const QString& name) const
    {
        const client::Fields fields{
            {"id_user", user}, {"nazwa", name}, {"plik_qrk", name}, {"plik_txt", name}};
        return element(client::postForm(server.address("dysk.php?a=usun_projekt_z_serwera"), fields),
                       "status");
    }
    QUrl postPdf(const QByteArray& pdf) const
    {
        // The answer to the POST is the file's address relative to the server, made absolute here.
        return server.address(client::send("POST", server.address("pdf.php?method=inline&name=generated.pdf"),
                                           pdf, {{"Content-Type", "application/pdf"}})
                                  .body);
    }
    // The time is set from now and not from the file's own, so ageing by 23 and then by 25 hours
    // makes a file 25 hours old. It applies to every file in the folder, the key and the kept
    // projects included.
    void ageFiles(int hours) const
    {
        for (const QString& path : filesBelow(server.dataDir())) {
            QFile file(path);
            // Setting the time needs an open file, and Append opens it without cutting its
            // contents.
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hours),
                             QFile::FileModificationTime);
        }
    }
};

TEST_F(StoredFiles, ASavedTextIsDownloadedAndComesBackTheSameWhenUploaded)
{
    // The first text has 180,001 characters. The others hold what XML could change on the way
    // back: markup, a CR, the end of a CDATA section, a leading U+FEFF, and blanks at either end.
    const std::tuple<int, QString, QByteArray> cases[] = {
        {1, QString("120|-100|").repeated(20'000) + "1", ".mvx\""},
        {2, "mur;façade <a> & 1+1\r\n2;]]>\n", ".csv\""},
        {2, u"\uFEFFmur;1\r\n"_s, ".csv\""},
        {4, " 0\nSECTION\t", ".txt\""},
        {11, "120|-100", ".txt\""},
    };
    for (const auto& [kind, text, ending] : cases) {
        const QString name = save(kind, {{"str", text}, {"id_user", "ann"}});
        // The same text saved again must get a name of its own, or one download could replace
        // another.
        EXPECT_NE(name, save(kind, {{"str", text}, {"id_user", "ann"}}));

        const auto file = download(kind, name, "ann");
        EXPECT_EQ(file.body, text.toUtf8()) << kind;
        EXPECT_TRUE(file.headers["Content-Disposition"].startsWith("attachment;")) << kind;
        EXPECT_TRUE(file.headers["Content-Disposition"].endsWith(ending)) << kind;

        const auto opened = client::upload(action("wczytaj", kind), file.body);
        EXPECT_EQ(element(opened, "typ_danych").toInt(), kind);
        EXPECT_TRUE(element(opened, "str") == text) << kind;
    }
    // A byte E9 alone is not valid UTF-8, so the upload is read as Latin-1, where it is é.
    EXPECT_EQ(element(client::upload(action("wczytaj", 2), "caf\xE9"), "str"), "café");
}

TEST_F(StoredFiles, APictureAndAPdfAreServedAtTheAddressThatWasAnswered)
{
    // The length is given because the bytes include a zero, at which a plain literal would end.
    const QByteArray png("\x89PNG\r\n\x1A\n\0\xFF", 10);
    const auto uploaded = client::upload(action("wczytaj", 3), png);
    EXPECT_EQ(element(uploaded, "typ_danych"), "3");
    const auto picture = client::get(server.address(element(uploaded, "path")));
    EXPECT_EQ(picture.body, png);
    EXPECT_EQ(picture.headers["Content-Type"], "image/png");

    const QByteArray pdf = "%PDF-1.4\n" + png.repeated(100'000);
    const auto shown = client::get(postPdf(pdf));
    EXPECT_TRUE(shown.body == pdf);
    EXPECT_EQ(shown.headers["Content-Type"], "application/pdf");
    EXPECT_EQ(shown.headers["Content-Disposition"], R"(inline; filename="generated.pdf")");
}

TEST_F(StoredFiles, AKeptProjectIsItsUsersToLoadReplaceAndDelete)
{
    // The second save replaces the first of the same user and name, while the third belongs to
    // another user. Deleting the third must therefore leave the text 2 in place.
    EXPECT_EQ(save(11, {{"str", "1"}, {"id_user", "ann"}, {"nazwa_pliku", "Maison & co"}}), "Maison & co");
    save(11, {{"str", "2"}, {"id_user", "ann"}, {"nazwa_pliku", "Maison & co"}});
    save(11, {{"str", "3"}, {"id_user", "bob"}, {"nazwa_pliku", "Maison & co"}});
    EXPECT_EQ(load("eve", "Maison & co").status, 404);
    EXPECT_EQ(remove("eve", "Maison & co"), "0");
    EXPECT_EQ(remove("bob", "Maison & co"), "2");

    EXPECT_EQ(load("bob", "Maison & co").status, 404);
    EXPECT_EQ(element(load("ann", "Maison & co"), "str"), "2");
    EXPECT_EQ(element(load("ann", "Maison & co"), "typ_danych"), "11");
    EXPECT_EQ(download(11, "Maison & co", "ann").body, "2");
    // The id is compared with its capitals, so Ann does not get what ann saved.
    EXPECT_EQ(download(11, "Maison & co", "Ann").status, 404);

    // Every character that its record must escape, and those of more than one byte, come back as they went.
    const QString awkward = QString::fromUtf8("\"\\/\r\n\t\x7F é € \U0001F600").repeated(3);
    save(11, {{"str", awkward}, {"id_user", "ann"}, {"nazwa_pliku", awkward}});
    EXPECT_EQ(download(11, awkward, "ann").body, awkward.toUtf8());
}

TEST_F(StoredFiles, AKeptProjectsTextComesBackWithEveryCharacterByEveryRoad)
{
    // A leading U+FEFF is no byte order mark here. The longest is answered from a file, and crosses the
    // pieces in which its record is read with characters of every length and escapes.
    const QString awkward = QString::fromUtf8("\"\\/\r\n\t\x7F é € \U0001F600 \uFEFF&<>");
    const QString texts[] = {u"\uFEFFAbc"_s, u"\uFEFF"_s, u"\uFEFF\uFEFF"_s, u"\uFEFF"_s + awkward,
                             u"\uFEFF"_s + awkward.repeated(20'000)};
    // Each text replaces the one before under the same name, from a single character to several
    // hundred thousand, so a shorter one must not keep the end of a longer.
    for (const QString& text : texts) {
        save(11, {{"str", text}, {"id_user", "ann"}, {"nazwa_pliku", "house"}});
        EXPECT_TRUE(element(load("ann", "house"), "str") == text) << text.size();
        EXPECT_TRUE(download(11, "house", "ann").body == text.toUtf8()) << text.size();
    }
}

TEST_F(StoredFiles, AKeptRecordIsReadWhateverItsLayoutAndOneThatIsDamagedIsAnError)
{
    save(11, {{"str", "1"}, {"id_user", "ann"}, {"nazwa_pliku", "house"}});
    const QStringList files = filesBelow(server.dataDir() + "/projects");
    // With one file in the folder, its path can be used to overwrite the record directly.
    ASSERT_EQ(files.size(), 1);
    // Escaped halves of characters, enough for the text to be handed on in pieces, which after a first
    // character would end between two halves.
    const QByteArray halves = QByteArray(R"(\ud83d\ude00)").repeated(20'000);
    // A record without a text beside it is damaged. Of the good ones, the first has another str
    // and closing brackets inside a nested list, which must be passed over. Damaged are an empty
    // or unfinished record, anything after its end, a root that is no object, a text that is
    // missing, is a number or comes twice, bytes that are no UTF-8, and wrong escapes.
    const std::pair<QByteArray, std::optional<QString>> records[] = {
        {R"({"a":[1,{"str":"}]"}],"str":"a\u00e9\ud83d\ude00\"\\\/\n\r\t","b":-1.5e3,"c":true})",
         u"a\u00e9\U0001F600\"\\/\n\r\t"_s},
        {" \n{ \"str\" :\t\"x\" } \n", "x"},
        {"{\"str\":\"\xEF\xBB\xBFx\"}", u"\uFEFFx"_s},
        {R"({"str":"a)" + halves + R"("})", "a" + QString::fromUtf8("\U0001F600").repeated(20'000)},
        {"", {}},
        {"{\"str\":\"x\"", {}},
        {"{\"str\":\"x\"} x", {}},
        {"[\"x\"]", {}},
        {"{\"name\":\"x\"}", {}},
        {"{\"str\":1}", {}},
        {"{\"str\":\"\xC3\"}", {}},
        {R"({"str":"\q"})", {}},
        {R"({"str":"\u12g4"})", {}},
        {R"({"str":"a","str":"b"})", {}},
        {R"({"str":")" + halves, {}},
    };
    for (const auto& [record, text] : records) {
        QFile file(files[0]);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(record) == record.size());
        // Closed first, so that the bytes are in the file when the server reads it.
        file.close();
        const client::Reply loaded = load("ann", "house");
        const client::Reply downloaded = download(11, "house", "ann");
        // Loading and downloading each read the record, so both must refuse a damaged one with an
        // error and not with a part of its text.
        if (!text) {
            EXPECT_EQ(loaded.status, 500) << record.left(40).data();
            EXPECT_EQ(downloaded.status, 500) << record.left(40).data();
            continue;
        }
        EXPECT_TRUE(element(loaded, "str") == *text) << record.left(40).data();
        EXPECT_TRUE(downloaded.body == text->toUtf8()) << record.left(40).data();
    }
    // The log names the file, so that the damaged record can be found in the folder.
    EXPECT_THAT(server.log().toStdString(),
                testing::HasSubstr("the kept project " + QFileInfo(files[0]).fileName().toStdString() +
                                   " is damaged"));
}

TEST_F(StoredFiles, IdsAndNamesThatDifferInTheirBytesAreEachTheirOwnAndANameComesBackAsItReads)
{
    // Percent-encoded as sent, and the name that comes back: UTF-8, with the byte order mark that it begins
    // with, or else Latin-1. A per cent sign without two hexadecimal digits stands for itself.
    const std::tuple<QByteArray, QByteArray, QString> owners[] = {
        {"alice%E9", "house", "house"},
        {"alice%FF", "house", "house"},
        {"alice%80", "house", "house"},
        {"alice%EF%BF%BD", "house", "house"},
        {"alice", "caf%E9", "caf\u00E9"},
        {"alice", "caf%FF", "caf\u00FF"},
        {"alice", "caf%C3%A9", "caf\u00E9"},
        {"alice", "%EF%BB%BFx", u"\uFEFFx"_s},
        {"alice", "x", "x"},
        {"a%u00e9", "house", "house"},
        {"a%zz", "house", "house"},
        {"a%FA", "house", "house"},
        {"%g0", "50%", "50%"},
        {"p", "50%", "50%"},
    };
    const auto post = [&](const QString& what, const QByteArray& fields) {
        return client::send("POST", action(what), fields);
    };
    // All are saved before any is loaded, each with its own number as the text. If two were filed
    // as one, the later would have overwritten the earlier, whose number would then come back
    // wrong.
    for (int each = 0; each < int(std::size(owners)); ++each) {
        const auto& [user, name, shown] = owners[each];
        const auto saved =
            post("zapisz", "str=" + QByteArray::number(each) + "&id_user=" + user + "&nazwa_pliku=" + name);
        EXPECT_EQ(element(saved, "nazwa"), shown) << user.data() << ' ' << name.data();
    }
    const auto loaded = [&](const auto& owner) {
        const auto& [user, name, shown] = owner;
        return element(post("wgraj_zawartosc_pliku", "id_user=" + user + "&nazwa_pliku=" + name), "str");
    };
    for (int each = 0; each < int(std::size(owners)); ++each)
        EXPECT_EQ(loaded(owners[each]), QString::number(each)) << std::get<0>(owners[each]).data();
    // A download's query is read as the posted fields are.
    for (int each = 0; each < int(std::size(owners)); ++each) {
        const auto& [user, name, shown] = owners[each];
        const auto file =
            getAsSent(server, "dysk.php?a=get_plik&typ_danych=11&plik=" + name + "&id_user=" + user);
        EXPECT_EQ(file.body, QByteArray::number(each)) << user.data() << ' ' << name.data();
    }

    const auto& [user, name, shown] = owners[3];
    // Deletes the project of the id that spells out U+FFFD. That of alice%E9 has to stay, so
    // deleting must tell ids apart by their bytes as saving does.
    EXPECT_EQ(element(post("usun_projekt_z_serwera", "id_user=" + user + "&nazwa=" + name), "status"), "2");
    EXPECT_EQ(loaded(owners[0]), "0");
    EXPECT_EQ(loaded(owners[3]), "(absent)");
}

TEST_F(StoredFiles, AKeptProjectWithoutAUserIsRefusedAndNothingIsKept)
{
    const QString reason = "a project kept on the server takes an id_user\n";
    // A missing id_user and an empty one are treated alike by saving, loading, downloading and
    // deleting. Otherwise everyone without an id would share one set of projects.
    for (const client::Reply& reply :
         {client::postForm(action("zapisz"), {{"str", "1"}, {"nazwa_pliku", "house"}}),
          client::postForm(action("zapisz"), {{"str", "1"}, {"id_user", ""}, {"nazwa_pliku", "house"}}),
          load("", "house"), download(11, "house"),
          client::postForm(server.address("dysk.php?a=usun_projekt_z_serwera"), {{"nazwa", "house"}})}) {
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.body, reason);
    }
    EXPECT_EQ(filesBelow(server.dataDir() + "/projects"), QStringList());
}

TEST_F(StoredFiles, NothingOnDiskOrInTheLogHoldsAUsersIdAndTheKeyOutlivesARestart)
{
    const QByteArray id = "id-of-ann-4f1c";
    EXPECT_EQ(save(11, {{"str", "1"}, {"id_user", id}, {"nazwa_pliku", "house"}}), "house");
    // Both ask for a project that is not there, so that the paths that might log a failure also
    // run with the id.
    EXPECT_EQ(load(id, "garage").status, 404);
    EXPECT_EQ(remove(id, "garage"), "0");

    const QString key = server.dataDir() + "/project.key";
    EXPECT_EQ(QFileInfo(key).size(), 32);
    // QFileInfo also reports the rights of the current user, which are masked out. What is left
    // must be the owner's reading and writing, which is mode 600.
    EXPECT_EQ(QFileInfo(key).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents(key);
    for (const QString& path : filesBelow(server.dataDir())) {
        EXPECT_FALSE(path.contains(id)) << path.toStdString();
        EXPECT_FALSE(contents(path).contains(id)) << path.toStdString();
    }

    // Stopped before another server takes over the folder. The log of each is searched at the end,
    // when the restarted one has loaded the project by its id.
    server.stop();
    RealServer restarted({"--data-dir", server.dataDir()});
    EXPECT_EQ(contents(key), before);
    EXPECT_EQ(element(client::postForm(restarted.address("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11"),
                                       {{"id_user", id}, {"nazwa_pliku", "house"}}),
                      "str"),
              "1");
    EXPECT_FALSE(server.log().contains(id));
    EXPECT_FALSE(restarted.log().contains(id));
}

TEST(StoredFilesKey, OneThatOthersMayReadOrThatIsCutStopsTheStart)
{
    const QTemporaryDir folder;
    QFile key(folder.filePath("project.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly) && key.write(QByteArray(32, 'k')) == 32);
    key.close();
    // The first key has the full 32 bytes but may be read by others; the second has the right
    // permissions but lacks a byte. Each case thus fails for its own reason alone.
    for (const auto& [permissions, size, reason] :
         {std::tuple{QFile::ReadOwner | QFile::ReadOther, 32, "chmod 600"},
          std::tuple{QFile::ReadOwner | QFile::WriteOwner, 31, "damaged"}}) {
        // Cut while the owner may write it, which a user other than root needs.
        key.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(key.resize(size));
        key.setPermissions(permissions);
        ChildProcess server(RealServer::program(), {"--listen", "127.0.0.1:0", "--data-dir", folder.path()});
        EXPECT_EQ(server.wait(), 1) << reason;
        EXPECT_THAT(server.log().toStdString(), testing::HasSubstr(reason));
    }
}

TEST(StoredFilesKey, AnythingButAFileIsRefusedAtOnceAsDamaged)
{
    // Opening a FIFO for reading normally blocks until someone writes to it, so the server must
    // find out what it is without waiting. The link leads to a key that is good in itself and is
    // refused all the same.
    const auto fifo = [](const QString& path) { return mkfifo(path.toLocal8Bit().constData(), 0600) == 0; };
    const auto folder = [](const QString& path) { return QDir().mkdir(path); };
    const auto link = [](const QString& path) {
        QFile key(path + ".real");
        return key.open(QIODevice::WriteOnly) && key.write(QByteArray(32, 'k')) == 32 &&
               key.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && key.link(path);
    };
    for (const std::function<bool(const QString&)>& make :
         std::initializer_list<std::function<bool(const QString&)>>{fifo, folder, link}) {
        const QTemporaryDir data;
        ASSERT_TRUE(make(data.filePath("project.key")));
        ChildProcess server(RealServer::program(), {"--listen", "127.0.0.1:0", "--data-dir", data.path()});
        // The exit code is waited for, so a server that hung on the FIFO would fail here.
        EXPECT_EQ(server.wait(), 1);
        EXPECT_THAT(server.log().toStdString(), testing::HasSubstr("project.key is damaged"));
    }
}

TEST(StoredFilesKey, AKeptProjectIsFoundUnderItsOwnKeyAloneAndALostKeyStopsTheStartUntilItIsBack)
{
    const QTemporaryDir folder;
    const QString key = folder.filePath("project.key");
    const auto load = [&](const RealServer& server) {
        return client::postForm(server.address("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11"),
                                {{"id_user", "ann"}, {"nazwa_pliku", "house"}});
    };
    // For starts that must fail: waits for the process to end with 1 and returns its log.
    const auto start = [&] {
        ChildProcess server(RealServer::program(), {"--listen", "127.0.0.1:0", "--data-dir", folder.path()});
        EXPECT_EQ(server.wait(), 1);
        return server.log().toStdString();
    };
    QByteArray kept;
    {
        const RealServer server({"--data-dir", folder.path()});
        client::postForm(server.address("dysk.php?a=zapisz&typ_danych=11"),
                         {{"str", "1"}, {"id_user", "ann"}, {"nazwa_pliku", "house"}});
        QFile file(key);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Kept to be put back later, as from a backup.
        kept = file.readAll();
    }
    const auto putKey = [&](const QByteArray& bytes) {
        QFile file(key);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // The permissions are set because a file made here anew gets those of the process's umask,
        // and a key that others may read stops the start.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    };
    // A valid key, but not the one the project was saved under. The server starts, and the project
    // is not found, since its file's name depends on the key.
    putKey(QByteArray(32, 'k'));
    // The temporary server lives until the whole statement ends, so it answers the request and has
    // stopped before the key is changed.
    EXPECT_EQ(load(RealServer({"--data-dir", folder.path()})).status, 404);

    ASSERT_TRUE(QFile::remove(key));
    EXPECT_THAT(start(),
                testing::HasSubstr("project.key is missing, and projects were kept under it: restore it "
                                   "from a backup, or move the data folder's projects/ away"));
    // The refused start must not leave a new key behind, which would let the next start succeed
    // with every project lost from view.
    EXPECT_FALSE(QFile::exists(key));
    putKey(kept);
    EXPECT_EQ(element(load(RealServer({"--data-dir", folder.path()})), "str"), "1");

    // Without the projects, a new key is made.
    ASSERT_TRUE(QFile::remove(key) && QDir(folder.filePath("projects")).removeRecursively());
    EXPECT_EQ(load(RealServer({"--data-dir", folder.path()})).status, 404);
    EXPECT_TRUE(QFile::exists(key));
}

TEST(StoredFilesOfAnEarlierVersion, KeptProjectsMoveUnderTheirKeyedNamesEvenAtTheCapAndTheRestStay)
{
    const QTemporaryDir folder;
    QDir(folder.path()).mkpath("projects");
    // As 1.2 filed them: a plain hash of the user's id and the name, with the id in the record.
    const auto keep = [&](const QString& user, const QString& name, const std::optional<QString>& text) {
        // The name is the first 16 bytes of the SHA-256 of a compact JSON list such as
        // ["id-of-ann-4f1c","house"], written as 32 hexadecimal digits.
        const QByteArray key = QJsonDocument(QJsonArray{user, name}).toJson(QJsonDocument::Compact);
        const QString file = QCryptographicHash::hash(key, QCryptographicHash::Sha256).first(16).toHex();
        QJsonObject record{{"id_user", user}, {"nazwa_pliku", name}};
        if (text)
            record["str"] = *text;
        QFile stored(folder.filePath("projects/" + file + ".json"));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(QJsonDocument(record).toJson());
    };
    // Qt wrote a leading U+FEFF as it is, where its reader drops it.
    keep("id-of-ann-4f1c", "house", u"\uFEFF1"_s);
    keep("id-of-bob-9e2d", u"\uFEFFhouse"_s, "2");
    // Filed without a user, this one cannot be assigned to anybody, and the next has no text to
    // keep. Both stay where they are and are counted in the log.
    keep("", "house", "3");
    keep("id-of-cal-77a0", "house", {});

    // Four blocks of projects and the key's fill the cap, and more than the kept projects' share.
    RealServer server({"--data-dir", folder.path(), "--max-storage", "20K"});
    const auto load = [&](const QString& user, const QString& name = "house") {
        return client::postForm(server.address("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11"),
                                {{"id_user", user}, {"nazwa_pliku", name}});
    };
    EXPECT_EQ(element(load("id-of-ann-4f1c"), "str"), u"\uFEFF1"_s);
    EXPECT_EQ(element(load("id-of-bob-9e2d", u"\uFEFFhouse"_s), "str"), "2");
    EXPECT_EQ(load("").status, 400);
    EXPECT_EQ(load("id-of-cal-77a0").status, 404);
    // Still four: two were moved to new names without leaving the old files, and two were left
    // alone.
    EXPECT_EQ(filesBelow(folder.filePath("projects")).size(), 4);
    for (const QString& path : filesBelow(folder.filePath("projects"))) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray record = file.readAll();
        EXPECT_FALSE(record.contains("id-of-ann") || record.contains("id-of-bob")) << path.toStdString();
    }
    const std::string log = server.log().toStdString();
    EXPECT_THAT(log, testing::HasSubstr("filed 2 projects kept by an earlier version"));
    EXPECT_THAT(log, testing::HasSubstr("1 projects kept by an earlier version for no"));
    EXPECT_THAT(log, testing::HasSubstr("1 projects kept by an earlier version hold no text"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("cannot file")));
}

TEST_F(StoredFiles, NoFieldReachesAFileOutsideTheDataFolder)
{
    const QString outside = QFileInfo(server.dataDir()).path();
    // 32 hexadecimal digits and an ending, like the name of a download, so that the name alone
    // gives no cause to refuse it.
    const QString name = QString(32, 'a') + ".mvx";
    QFile secret(outside + '/' + name);
    // Unbuffered, so the six bytes are in the file while it is still open here.
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && secret.write("secret"));

    for (const QString& path : {QString("../../" + name), secret.fileName()}) {
        EXPECT_EQ(download(1, path).status, 404);
        EXPECT_EQ(load("ann", path).status, 404);
        // Here the user's id is the part that leads out of the folder, and in the next call it is
        // the project's name.
        EXPECT_EQ(remove("../..", name), "0");
        EXPECT_EQ(remove("ann", path), "0");
        // Saving under such an id and name is allowed. They must end up in the name of a file
        // inside the folder, which the count below confirms.
        save(11, {{"str", "1"}, {"id_user", "../.."}, {"nazwa_pliku", path}});
    }
    EXPECT_EQ(QFileInfo(secret.fileName()).size(), 6);
    // Outside there is the data folder and one file more, the secret. Anything written beside the
    // folder would raise the difference.
    EXPECT_EQ(filesBelow(outside).size(), filesBelow(server.dataDir()).size() + 1);
}

TEST_F(StoredFiles, DownloadsAndPdfsExpireAfterADayButKeptProjectsNever)
{
    const QString name = save(1, {{"str", "1"}});
    const QUrl pdf = postPdf("%PDF-1.4");
    // Saved without a name, so the server chooses one, which is needed to load the project at the
    // end.
    const QString kept = save(11, {{"str", "2"}, {"id_user", "ann"}});
    // Its name is not one that the server gives, so it must stay however old it gets.
    QFile stranger(server.dataDir() + "/downloads/holiday.pdf");
    ASSERT_TRUE(stranger.open(QIODevice::WriteOnly));

    // An hour less than a day keeps both files, and an hour more makes them unavailable while the
    // server is running.
    ageFiles(23);
    EXPECT_EQ(download(1, name).status, 200);
    EXPECT_EQ(client::get(pdf).status, 200);
    ageFiles(25);
    EXPECT_EQ(download(1, name).status, 404);
    EXPECT_EQ(client::get(pdf).status, 404);

    // The start sweeps the folder, so the two expired files are gone from the disk as well, and
    // the file with the foreign name is the only one left.
    const RealServer restarted({"--data-dir", server.dataDir()});
    EXPECT_EQ(filesBelow(server.dataDir() + "/downloads"), QStringList{stranger.fileName()});
    EXPECT_EQ(element(load("ann", kept), "str"), "2");
}

TEST_F(StoredFiles, AFileThatCannotBeWrittenIsAnError)
{
    // The folder is taken away under the running server, so the next write fails for a reason
    // other than lack of room, and the answer is 500 instead of 507.
    QDir(server.dataDir()).removeRecursively();
    EXPECT_EQ(client::postForm(action("zapisz", 1), {{"str", "1"}}).status, 500);
    EXPECT_THAT(server.log().toStdString(),
                testing::ContainsRegex("cannot write .*: No such file or directory"));
}

TEST(StoredFilesUnderACap, AWriteBeyondItIsRefusedEvenAfterARestartUntilExpiredFilesGo)
{
    const QTemporaryDir folder;
    // With the key's block, two texts fit in 12 KiB, and a third does not.
    const QString text(1500, '1');
    std::optional<RealServer> server;
    server.emplace(QStringList{"--data-dir", folder.path()},
                   ChildProcess::Environment{{"VANTOSCOPE_MAX_STORAGE", "12K"}});
    const auto save = [&] {
        return client::postForm(server->address("dysk.php?a=zapisz&typ_danych=1"), {{"str", text}});
    };
    const auto postPdf = [&] {
        return client::send("POST", server->address("pdf.php?method=inline&name=generated.pdf"),
                            "%PDF-" + text.toLatin1(), {{"Content-Type", "application/pdf"}});
    };
    const auto kept = [&] {
        QStringList names;
        // Name and size together show a new file, a missing one, and one that a refused write had
        // begun to change.
        for (const QString& path : filesBelow(folder.path() + "/downloads"))
            names << QFileInfo(path).fileName() + ':' + QString::number(QFileInfo(path).size());
        return names;
    };
    EXPECT_EQ(save().status, 200);
    EXPECT_EQ(save().status, 200);
    const QStringList before = kept();
    for (const client::Reply& refused : {save(), postPdf()}) {
        EXPECT_EQ(refused.status, 507);
        EXPECT_EQ(refused.body, "the server's storage is full\n");
    }
    // Each refusal leaves one line with its status in the log.
    EXPECT_EQ(server->log().count("507 "), 2);
    EXPECT_EQ(kept(), before);

    // The count is read from the folder at the start.
    server.reset();
    // 12288 bytes are the 12K from before, this time given as an argument. The new server has
    // written nothing itself and must still refuse.
    server.emplace(QStringList{"--data-dir", folder.path(), "--max-storage", "12288"});
    EXPECT_EQ(save().status, 507);
    EXPECT_EQ(kept(), before);

    // Expired files go at the start, and then once a minute.
    for (const QString& path : filesBelow(folder.path() + "/downloads")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * 25), QFile::FileModificationTime);
    }
    server.reset();
    server.emplace(QStringList{"--data-dir", folder.path(), "--max-storage", "12288"});
    EXPECT_EQ(postPdf().status, 200);
    EXPECT_EQ(save().status, 200);
    // The two expired texts are gone, and a PDF and a text have taken their two blocks, so the
    // next write is refused again.
    EXPECT_EQ(kept().size(), 2);
    EXPECT_EQ(save().status, 507);
}

TEST(StoredFilesUnderACap, AnAnswerLargerThanAllTheRoomOfAnswersBeingSentIsMadeAlone)
{
    // Its answer takes 100 KB, and the answers being sent have as much room as the storage.
    const RealServer server({"--max-storage", "64K"});
    // An ampersand is one byte in the text but becomes the five of &amp; in the XML, so 20,000
    // bytes stored make an answer of 100,000, more than the 65,536 that there is room for.
    const QString text(20'000, '&');
    const client::Fields fields{{"str", text}, {"id_user", "ann"}, {"nazwa_pliku", "house"}};
    ASSERT_EQ(client::postForm(server.address("dysk.php?a=zapisz&typ_danych=11"), fields).status, 200);
    const auto loaded = client::postForm(server.address("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11"),
                                         {{"id_user", "ann"}, {"nazwa_pliku", "house"}});
    EXPECT_EQ(loaded.status, 200);
    EXPECT_EQ(element(loaded, "str"), text);
}

TEST(StoredFilesUnderACap, ADownloadWhoseTimeIsSetBackGoesAtTheNextSweepAndFreesItsRoom)
{
    // With the key's block, two texts fit in 12 KiB, and a third does not.
    const RealServer server({"--max-storage", "12K"});
    const auto save = [&] {
        return client::postForm(server.address("dysk.php?a=zapisz&typ_danych=1"), {{"str", "1"}});
    };
    EXPECT_EQ(save().status, 200);
    EXPECT_EQ(save().status, 200);
    EXPECT_EQ(save().status, 507);
    const QStringList saved = filesBelow(server.dataDir() + "/downloads");
    ASSERT_EQ(saved.size(), 2);
    QFile file(saved[0]);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * 25), QFile::FileModificationTime);

    // As a minute's wait would.
    kill(pid_t(server.processId()), SIGUSR1);
    QDeadlineTimer deadline(10'000);
    while (QFile::exists(saved[0]) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(QFile::exists(saved[0]));
    // Its time was not changed, so the sweep has to leave it. The save that follows needs the one
    // block that was freed.
    EXPECT_TRUE(QFile::exists(saved[1]));
    EXPECT_EQ(save().status, 200);
}

TEST(StoredFilesOnAFullDisk, AWriteIsRefusedWithTheReasonAndTheServerGoesOnOnceThereIsRoom)
{
    SmallDisk disk;
    SKIP_WITHOUT(disk);
    RealServer server({"--data-dir", disk.path()});
    const auto saveTo = [&](int kind, const QString& name = "house") {
        return client::postForm(server.address(QString("dysk.php?a=zapisz&typ_danych=%1").arg(kind)),
                                {{"str", QString(8000, '1')}, {"id_user", "ann"}, {"nazwa_pliku", name}});
    };
    // Its answer is too large to be made in memory, and is written to a file of its own.
    const client::Fields large{{"str", QString(20'000, '&')}, {"id_user", "ann"}, {"nazwa_pliku", "large"}};
    // Saved while there is room, so that loading it later fails for its answer and not for a
    // missing project.
    ASSERT_EQ(client::postForm(server.address("dysk.php?a=zapisz&typ_danych=11"), large).status, 200);
    const auto loadLarge = [&] {
        return client::postForm(server.address("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11"),
                                {{"id_user", "ann"}, {"nazwa_pliku", "large"}});
    };
    disk.fill();
    // A download, a kept project, a PDF and a load. The last stores nothing for the user but needs
    // a file for its answer, so a full disk stops it too. The reason differs from that of a cap
    // that is reached.
    for (const client::Reply& refused :
         {saveTo(1), saveTo(11),
          client::send("POST", server.address("pdf.php?method=inline&name=generated.pdf"), "%PDF-1.4",
                       {{"Content-Type", "application/pdf"}}),
          loadLarge()}) {
        EXPECT_EQ(refused.status, 507);
        EXPECT_EQ(refused.body, "the server's disk is full\n");
    }
    EXPECT_EQ(server.log().count("507 "), 4);
    disk.empty();
    EXPECT_EQ(saveTo(1).status, 200);
    // The server has not been restarted, so a refusal must leave nothing behind that blocks later
    // writes of the same kind.
    EXPECT_EQ(saveTo(11).status, 200);
    EXPECT_EQ(loadLarge().status, 200);
}

/// While it lives, no file that a program started by this process writes may grow beyond the size. A program
/// keeps the limit that it started with. What a write beyond does is the program's own: by default the system
/// ends it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_limit), 0);
        // The soft limit alone is lowered. With the hard one left as it was, the destructor may
        // raise the soft limit again without special rights.
        const rlimit lower{bytes, m_limit.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lower), 0);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_limit); }

private:
    rlimit m_limit{};
};

TEST(StoredFilesUnderASizeLimit, AFileThatDoesNotFitIsAnErrorWhoseReasonIsLoggedAndTheServerGoesOn)
{
    std::optional<RealServer> server;
    {
        // The server starts within the block and inherits the limit for good, while the test's own
        // process gets its former limit back at the closing brace.
        const FileSizeLimit limit(4096);
        server.emplace();
    }
    // Qt keeps the smaller text in its buffer until the end; the larger goes to the file at once.
    for (const qsizetype size : {8'000, 100'000}) {
        // The length of the log so far, so that each size is checked against the lines that its
        // own request added.
        const qsizetype logged = server->log().size();
        const auto reply = client::postForm(server->address("dysk.php?a=zapisz&typ_danych=1"),
                                            {{"str", QString(size, '1')}});
        EXPECT_EQ(reply.status, 500) << size;
        EXPECT_THAT(server->log().mid(logged).toStdString(),
                    testing::ContainsRegex("cannot write .*: File too large"))
            << size;
        // By default the system ends a process that writes beyond the limit. The server must
        // instead see the write fail, and go on to take a text that fits.
        EXPECT_EQ(client::postForm(server->address("dysk.php?a=zapisz&typ_danych=1"), {{"str", "1"}}).status,
                  200)
            << size;
    }
    // These are the two small texts. The two that were too large must not leave their first 4,096
    // bytes behind as a file.
    EXPECT_EQ(filesBelow(server->dataDir() + "/downloads").size(), 2);
}

} // namespace
