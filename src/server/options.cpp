#include "server/options.h"

#include "server/mail_message.h"

#include <QCommandLineParser>
#include <QStandardPaths>

#include <stdexcept>

namespace server {

namespace {

constexpr auto description = R"(The project store, the report mailer and the PDF receiver of Vantoscope.
There is no login: keep it on loopback or behind a proxy that authenticates.

Environment:
  VANTOSCOPE_SMTP_USER, VANTOSCOPE_SMTP_PASSWORD  The relay's login; sent over verified TLS only.
  SSL_CERT_FILE                                   Certificates to verify the relay with.)";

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
    if (!address.userInfo().isEmpty())
        throw std::runtime_error(
            "--smtp takes no login: set VANTOSCOPE_SMTP_USER and VANTOSCOPE_SMTP_PASSWORD");
    const auto sender = mailbox(from);
    if (!sender)
        throw std::runtime_error("--from takes one e-mail address");
    return {address, *sender, qgetenv("VANTOSCOPE_SMTP_USER"), qgetenv("VANTOSCOPE_SMTP_PASSWORD"),
            qgetenv("SSL_CERT_FILE")};
}

} // namespace

Options readOptions(const QStringList& arguments)
{
    const QCommandLineOption listen("listen", "Where to listen (127.0.0.1:8734); port 0 takes a free one.",
                                    "HOST:PORT", "127.0.0.1:8734");
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QCommandLineOption dataDir("data-dir", "Where files are kept (" + userData + ").", "DIR", userData);
    const QCommandLineOption smtp("smtp", "The mail relay (smtp://localhost:25).", "URL",
                                  "smtp://localhost:25");
    const QCommandLineOption from("from", "The sender of reports (vantoscope@localhost).", "ADDRESS",
                                  "vantoscope@localhost");

    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addOptions({listen, dataDir, smtp, from});
    parser.process(arguments);
    if (!parser.positionalArguments().isEmpty())
        throw std::runtime_error("only options are taken; see --help");
    if (parser.value(dataDir).isEmpty())
        throw std::runtime_error("--data-dir takes a folder");

    const QUrl address = listenAddress(parser.value(listen));
    return {address.host(), address.port(), parser.value(dataDir),
            relayOptions(parser.value(smtp), parser.value(from))};
}

} // namespace server
