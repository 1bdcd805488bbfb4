/*
 * Reads the command line and the environment into one checked Options value, so that a bad setting
 * stops the program before it serves anything. readOptions() declares the options, lets Qt parse
 * them, and passes the values through one helper each, which throws with the option's name in its
 * message. For the two sizes the environment supplies the default that an option overrides,
 * whereas host names from both sources add up. The total storage has to be worked out before the
 * share for kept projects, which is measured against it.
 */
#include "server/options.h"

#include "server/mail_message.h"
#include "server/storage.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace server {

namespace {

constexpr auto description = R"(The project store, the report mailer and the PDF receiver of Vantoscope.
There is no login: keep it on loopback or behind a proxy that authenticates.

Environment:
  VANTOSCOPE_SMTP_USER, VANTOSCOPE_SMTP_PASSWORD  The relay's login; sent over verified TLS only.
  SSL_CERT_FILE                                   Certificates to verify the relay with.
  VANTOSCOPE_HOSTS                                More names for --host, separated by blanks.
  VANTOSCOPE_MAX_STORAGE                          The default of --max-storage.
  VANTOSCOPE_MAX_KEPT                             The default of --max-kept.)";

constexpr auto defaultMaxStorage = "1G";

// The slashes put in front make Qt read the text as host and port; without them, localhost:8734
// would look like a scheme and a path. A missing port reads as -1 and is refused, while 0 passes.
// Even a lone slash after the port counts as a path and is refused.
QUrl listenAddress(const QString& text)
{
    QUrl address("//" + text, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() || address.port() < 0 || !address.path().isEmpty())
        throw std::runtime_error("--listen takes HOST:PORT");
    return address;
}

RelayOptions relayOptions(const QString& url, const QString& from)
{
    // The messages leave the values out, since a password may be among them.
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() ||
        (address.scheme() != "smtp" && address.scheme() != "smtps"))
        throw std::runtime_error("--smtp takes smtp://HOST:PORT or smtps://HOST:PORT");
    // A login in the address is refused, not ignored; the one that is used comes from the
    // environment alone, and unset variables leave it empty.
    if (!address.userInfo().isEmpty())
        throw std::runtime_error(
            "--smtp takes no login: set VANTOSCOPE_SMTP_USER and VANTOSCOPE_SMTP_PASSWORD");
    // The sender is kept in the form that mailbox() returns, which headersOf() relies on.
    const auto sender = mailbox(from);
    if (!sender)
        throw std::runtime_error("--from takes one e-mail address");
    return {address, *sender, qgetenv("VANTOSCOPE_SMTP_USER"), qgetenv("VANTOSCOPE_SMTP_PASSWORD"),
            qgetenv("SSL_CERT_FILE")};
}

/// Bytes, with an optional K, M or G for a power of 1024.
qint64 storageSize(const QString& option, const QString& text)
{
    // At most 15 digits always fit a qint64, so the conversion below cannot overflow. Signs,
    // blanks and small letters do not match.
    static const QRegularExpression pattern(R"(\A([0-9]{1,15})([KMG]?)\z)");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        throw std::runtime_error(
            ("--" + option + " takes a number of bytes, with K, M or G after it if need be").toStdString());
    // K, M and G stand at 0, 1 and 2, which gives shifts of 10, 20 and 30: 64K becomes 64 << 10,
    // or 65536. Without a letter the shift means nothing, so that case has to return before it is
    // used.
    const int shift = QString("KMG").indexOf(match.captured(2)) * 10 + 10;
    const qint64 bytes = match.captured(1).toLongLong();
    if (match.captured(2).isEmpty())
        return bytes;
    // Compares before shifting, since the shifted value could no longer be checked: with G,
    // 8589934591 is the largest number that passes.
    if (bytes > std::numeric_limits<qint64>::max() >> shift)
        throw std::runtime_error(("--" + option + " is too large").toStdString());
    return bytes << shift;
}

/// Room for the key's block and one file at least: below that every write would be refused, and nothing
/// would tell why.
qint64 wholeStorage(const QString& option, const QString& text)
{
    const qint64 storage = storageSize(option, text);
    // The message spells the sizes out, so it has to change along with Storage::blockSize.
    if (storage < 2 * Storage::blockSize)
        throw std::runtime_error(
            ("--" + option + " takes at least 8K: the key takes a block of 4 KiB, and a file one more")
                .toStdString());
    return storage;
}

/// Half of the storage unless it is given; never more than all of it, and no less than one block, the least
/// that a project takes.
qint64 keptShare(const QString& text, qint64 storage)
{
    // Half needs no check against the least size, because wholeStorage() has made sure of two
    // blocks: 8K leaves 4K, and the default of 1G leaves 512M.
    if (text.isEmpty())
        return storage / 2;
    const qint64 share = storageSize("max-kept", text);
    if (share > storage)
        throw std::runtime_error("--max-kept cannot be more than --max-storage");
    if (share < Storage::blockSize)
        throw std::runtime_error("--max-kept takes at least 4K: a kept project takes a block of 4 KiB");
    return share;
}

/// As the Host header gives them: lower case, since names are compared without regard to case.
QStringList hostNames(QStringList names)
{
    for (QString& name : names) {
        name = name.toLower();
        // Only visible ASCII passes, so an international name must be given in its encoded form.
        // One bad name refuses the whole list.
        if (name.isEmpty() || std::ranges::any_of(name, [](QChar c) { return c <= u' ' || c > u'~'; }))
            throw std::runtime_error(
                "--host takes a name as the Host header gives it, such as example.org:8443");
    }
    return names;
}

} // namespace

Options readOptions(const QStringList& arguments)
{
    const QCommandLineOption listen("listen", "Where to listen (127.0.0.1:8734); port 0 takes a free one.",
                                    "HOST:PORT", "127.0.0.1:8734");
    // This folder depends on the application's name, which must therefore be set before the call,
    // as main() does.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QCommandLineOption dataDir("data-dir", "Where files are kept (" + userData + ").", "DIR", userData);
    const QCommandLineOption smtp("smtp", "The mail relay (smtp://localhost:25).", "URL",
                                  "smtp://localhost:25");
    const QCommandLineOption from("from", "The sender of reports (vantoscope@localhost).", "ADDRESS",
                                  "vantoscope@localhost");
    const QCommandLineOption host("host",
                                  "Another name that requests may give as their Host, as behind a proxy; "
                                  "may be repeated.",
                                  "NAME");
    // An empty setting, as a settings file may leave one, means the default, as it does for --max-kept.
    const QString storageSetting = qEnvironmentVariable("VANTOSCOPE_MAX_STORAGE");
    const QString storageDefault = storageSetting.isEmpty() ? QString(defaultMaxStorage) : storageSetting;
    const QCommandLineOption maxStorage(
        "max-storage",
        QString("The most that the data folder holds, in bytes or with K, M or G (%1).")
            .arg(defaultMaxStorage),
        "SIZE", storageDefault);

    // When the variable is unset or empty the value stays empty, which keptShare() takes as half.
    const QCommandLineOption maxKept(
        "max-kept", "Of that, the most that projects kept for users hold, as --max-storage (half of it).",
        "SIZE", qEnvironmentVariable("VANTOSCOPE_MAX_KEPT"));

    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({listen, dataDir, smtp, from, host, maxStorage, maxKept});
    // Help, the version and unknown options end the program here, before any value is checked.
    parser.process(arguments);
    if (!parser.positionalArguments().isEmpty())
        throw std::runtime_error("only options are taken; see --help");
    // With an empty folder, the paths built by appending to it, such as /projects, would lie at
    // the root of the file system.
    if (parser.value(dataDir).isEmpty())
        throw std::runtime_error("--data-dir takes a folder");

    const QUrl address = listenAddress(parser.value(listen));
    // Splitting at runs of blanks and dropping empty parts turns an unset variable into an empty
    // list.
    const QStringList fromEnvironment =
        qEnvironmentVariable("VANTOSCOPE_HOSTS").split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts);
    const qint64 storage = wholeStorage(maxStorage.names().constFirst(), parser.value(maxStorage));
    // The values go by position, in the order of the fields of Options. The last two have the same
    // type, so the compiler would not notice if they were swapped.
    return {address.host(),
            address.port(),
            parser.value(dataDir),
            relayOptions(parser.value(smtp), parser.value(from)),
            hostNames(parser.values(host) + fromEnvironment),
            storage,
            keptShare(parser.value(maxKept), storage)};
}

} // namespace server
