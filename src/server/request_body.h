#pragma once

#include "server/script.h"

#include <QByteArrayView>

#include <functional>
#include <memory>
#include <string_view>

namespace server {

/// Undoes a body's content coding piece by piece as it arrives, so that what it decodes to can be counted
/// and stored as it grows.
class BodyDecoder {
public:
    /// For the Content-Encoding named (empty or identity: pieces pass through as they are). Throws Refusal
    /// for a coding it does not take.
    explicit BodyDecoder(std::string_view coding);
    ~BodyDecoder();
    /// Decodes the next piece of the body as sent, handing what it decodes to to `sink` in pieces. Throws
    /// Refusal(BadRequest) for a damaged stream or bytes after its end, Refusal(TooLarge) once more than
    /// largestBody has been decoded.
    void feed(QByteArrayView piece, const std::function<void(QByteArrayView)>& sink);
    /// At the end of the body as sent: throws Refusal(BadRequest) when the coded stream is cut off. A coded
    /// body of no bytes at all is cut off too.
    void finish();
    /// Bytes decoded so far.
    size_t decodedSize() const;

    /// Whether the pieces pass through as they are.
    bool isIdentity() const { return !m_stream; }

    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

private:
    class Stream;

    void count(size_t more);

    std::unique_ptr<Stream> m_stream;
    size_t m_decoded = 0;
};

/// The body as sent, its content coding (gzip or deflate) undone. Refuses one that is damaged, or that
/// comes out larger than a body may be.
QByteArray decodedBody(const QByteArray& body, std::string_view coding);

/// Tells whether the content type is that of a multipart form.
bool isMultipart(std::string_view contentType);
/// The boundary that the content type of a multipart form names. Refuses one that is not 1 to 70 of the
/// characters that a boundary may hold.
QByteArray boundaryOf(std::string_view contentType);
/// The fields of a multipart form, each part by its name, from the boundary that the content type names.
/// Refuses a form that is damaged or cut off. Its values are pieces of the body, which the fields keep.
Fields formParts(const QByteArray& body, std::string_view contentType);

} // namespace server
