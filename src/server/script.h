#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <optional>
#include <stdexcept>

class QFile;

namespace server {

enum Status {
    Ok = 200,
    BadRequest = 400,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    TooLarge = 413,
    UnsupportedCoding = 415,
    Misdirected = 421,
    InternalError = 500,
    BadGateway = 502,
    Unavailable = 503,
    InsufficientStorage = 507,
};

/// Thrown to end a request with an error status. The reason is logged and may be shown to the client,
/// so it never quotes the request.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}

    Status status;
};

/// Reads UTF-8 as it was sent: unlike QString::fromUtf8, it keeps a U+FEFF with which the bytes begin.
/// What is no UTF-8 becomes U+FFFD, which hasError() tells.
QStringDecoder utf8Decoder();

/// Undoes the %XX escapes of a path or a field, and makes a plus sign a blank where the text is a form's.
/// A per cent sign that two hexadecimal digits do not follow stands for itself, in paths and fields alike,
/// so that no two readers of one request disagree on what it names: "%g0" is no "p".
QByteArray percentDecoded(QByteArrayView text, bool plusIsBlank);

/// The fields of a query or a form. A value sent as it is stays a piece of the body that it came in,
/// which the fields keep, so that a large form is not copied field by field.
class Fields {
public:
    /// Our forms have five. Without a limit, a body of nothing but tiny fields would take gigabytes.
    static constexpr int mostFields = 100;

    Fields() = default;
    /// Reads "name=value&…", where a plus sign is a blank and %XX the byte XX. A per cent sign that two
    /// hexadecimal digits do not follow stands for itself.
    explicit Fields(const QByteArray& urlEncoded);
    /// None yet, for values that are pieces of the source: the parts of a form that it holds.
    static Fields piecesOf(const QByteArray& source);

    /// The value is a piece of the source.
    void setPiece(const QByteArray& name, QByteArrayView value);
    void set(const QByteArray& name, const QByteArray& value);
    /// Empty for a field that was not sent.
    QString text(const char* name) const { return utf8Decoder()(view(name)); }
    /// As sent, and valid as long as these fields are; empty for a field that was not sent.
    QByteArrayView view(const char* name) const;
    /// As sent, a copy of its own; empty for a field that was not sent.
    QByteArray bytes(const char* name) const;
    /// Refuses the request when the field was not sent.
    QByteArray required(const char* name) const;
    /// Refuses the request when the field was not sent; otherwise as view().
    QByteArrayView requiredView(const char* name) const;
    qsizetype size() const { return m_values.size(); }

private:
    /// Either a value of its own, decoded, or a piece of the source.
    struct Value {
        QByteArray decoded;
        qsizetype at = -1;
        qsizetype size = 0;
    };

    QByteArrayView viewOf(const Value& value) const;
    void refuseMore(const QByteArray& name) const;

    QByteArray m_source;
    QMap<QByteArray, Value> m_values;
};

struct Request {
    bool isPost = false;
    Fields query;
    QByteArray body;             ///< Unless it came in parts.
    std::optional<Fields> parts; ///< Of a multipart form.

    /// The posted fields, in either encoding. Refuses a request that is no POST.
    Fields form() const;
};

struct Answer {
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray disposition;
    int status = Ok;
    /// A stored file open for reading, whose bytes are the body in place of the one above: it is sent from
    /// the file in pieces, so that an answer that is slow to be taken holds no copy of it.
    std::shared_ptr<QFile> file;
};

/// What answers at one address below the base path. Requests come from several threads at once.
class Script {
public:
    virtual ~Script() = default;

    virtual Answer answer(const Request& request) const = 0;
    /// The body of an error answer.
    virtual QByteArray errorText(int /*status*/, const QByteArray& reason) const { return reason + '\n'; }
    /// Whether its answers wait on another server, which may be slow to answer.
    virtual bool waitsOnAnotherServer() const { return false; }
};

} // namespace server
