/*
 * Sends one mail at a time to an SMTP relay through libcurl, blocking the caller until the relay
 * has answered or the time is up. The constructor starts libcurl for the whole process and the
 * destructor ends it, so every send must fall between the two. A send opens a fresh session, sets
 * up the connection, attaches the plain and HTML texts as parts that curl reads in place, and
 * turns a failed transfer into a Refusal.
 */
#include "server/smtp_relay.h"

#include "server/script.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace server {

namespace {

// Of type long, as curl_easy_setopt is variadic and reads numeric options as long: an int here
// would not be converted.
constexpr long secondsToConnect = 15;
// Bounds the whole transfer, connecting included: a connection that took 15 seconds leaves 45 for
// the mail.
constexpr long secondsToSend = 60;

using Session = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using List = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using Mime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

/// An option that did not take could be the one that demands TLS.
template <class Value>
void set(const Session& session, CURLoption option, Value value)
{
    if (const CURLcode result = curl_easy_setopt(session.get(), option, value); result != CURLE_OK)
        throw std::runtime_error(std::string("cannot set up SMTP: ") + curl_easy_strerror(result));
}

// curl_slist_append copies each line, so the caller's byte arrays may be temporaries.
List listOf(const QByteArrayList& lines)
{
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    return {list, curl_slist_free_all};
}

/// Hands curl a part's bytes from where they are, where curl_mime_data would take a copy of them.
struct PartReader {
    QByteArrayView bytes;
    size_t at = 0;

    static size_t read(char* buffer, size_t size, size_t count, void* self)
    {
        auto& reader = *static_cast<PartReader*>(self);
        // With 100 bytes, 96 of them read and a buffer of 64, this takes 4; the next call takes 0,
        // which curl reads as the end.
        const size_t taken = std::min(size * count, size_t(reader.bytes.size()) - reader.at);
        std::memcpy(buffer, reader.bytes.data() + reader.at, taken);
        reader.at += taken;
        return taken;
    }

    /// curl goes back to the start when it sends the part again.
    static int seek(void* self, curl_off_t offset, int origin)
    {
        auto& reader = *static_cast<PartReader*>(self);
        // An offset equal to the size is allowed: the next read then returns 0.
        if (origin != SEEK_SET || offset < 0 || offset > reader.bytes.size())
            return CURL_SEEKFUNC_CANTSEEK;
        reader.at = size_t(offset);
        return CURL_SEEKFUNC_OK;
    }
};

void addPart(const Mime& mime, PartReader& reader, const char* type)
{
    curl_mimepart* part = curl_mime_addpart(mime.get());
    // Only a pointer to the reader is kept, and no function to free it is given, so the reader
    // must outlive the mime.
    curl_mime_data_cb(part, curl_off_t(reader.bytes.size()), PartReader::read, PartReader::seek, nullptr,
                      &reader);
    curl_mime_type(part, type);
    curl_mime_encoder(part, "base64");
}

// curl copies string options, so the temporaries may go at once. The empty proxy also overrides
// one named in the environment, and NOSIGNAL keeps timeouts from raising signals in a process with
// threads.
void setUpConnection(const Session& session, const RelayOptions& relay)
{
    set(session, CURLOPT_URL, relay.address.toEncoded().constData());
    set(session, CURLOPT_PROXY, "");
    set(session, CURLOPT_NOSIGNAL, 1L);
    set(session, CURLOPT_CONNECTTIMEOUT, secondsToConnect);
    set(session, CURLOPT_TIMEOUT, secondsToSend);
    set(session, CURLOPT_SSL_VERIFYPEER, 1L);
    set(session, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!relay.trustedCertificates.isEmpty())
        set(session, CURLOPT_CAINFO, relay.trustedCertificates.constData());
    // With a login, the session must reach TLS or fail, so the password is not sent in the clear.
    if (!relay.user.isEmpty()) {
        set(session, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        set(session, CURLOPT_USERNAME, relay.user.constData());
        set(session, CURLOPT_PASSWORD, relay.password.constData());
    }
}

} // namespace

SmtpRelay::SmtpRelay(RelayOptions options) : m_options(std::move(options))
{
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("cannot start libcurl");
}

SmtpRelay::~SmtpRelay()
{
    curl_global_cleanup();
}

void SmtpRelay::send(const MailMessage& message) const
{
    // The session uses these until it is closed, so they come first.
    std::array<char, CURL_ERROR_SIZE> detail{};
    const List recipients = listOf({'<' + message.recipient.toLatin1() + '>'});
    // The explicit type replaces curl's default of multipart/mixed, which would show both texts as
    // separate parts.
    const List headers =
        listOf(headersOf(message, m_options.sender) << "Content-Type: multipart/alternative");

    PartReader plain{message.plain};
    PartReader html{message.html};

    const Session session(curl_easy_init(), curl_easy_cleanup);
    setUpConnection(session, m_options);
    // Declared after the session, so it is freed before it.
    const Mime body(curl_mime_init(session.get()), curl_mime_free);
    // Plain text goes first: in multipart/alternative the last part that a reader can show is
    // preferred.
    addPart(body, plain, "text/plain; charset=utf-8");
    addPart(body, html, "text/html; charset=utf-8");
    set(session, CURLOPT_ERRORBUFFER, detail.data());
    set(session, CURLOPT_MAIL_FROM, ('<' + m_options.sender + '>').toLatin1().constData());
    set(session, CURLOPT_MAIL_RCPT, recipients.get());
    set(session, CURLOPT_HTTPHEADER, headers.get());
    set(session, CURLOPT_MIMEPOST, body.get());

    const CURLcode result = curl_easy_perform(session.get());
    if (result == CURLE_OK)
        return;
    // The buffer starts zeroed, so an empty first byte means that curl left no detail, and its
    // general text is used.
    std::string reason = detail[0] ? detail.data() : curl_easy_strerror(result);
    // Stays 0 when no reply came, and then is not mentioned.
    long reply = 0;
    if (curl_easy_getinfo(session.get(), CURLINFO_RESPONSE_CODE, &reply) == CURLE_OK && reply != 0)
        reason += " (its last reply was " + std::to_string(reply) + ')';
    throw Refusal(BadGateway, "the relay did not take the mail: " + reason);
}

} // namespace server
