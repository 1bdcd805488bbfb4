#pragma once

#include "server/script.h"

#include <string_view>

namespace server {

/// The body as sent, its content coding (gzip or deflate) undone. Refuses one that is damaged, or that
/// comes out larger than a body may be.
QByteArray decodedBody(const QByteArray& body, std::string_view coding);

/// Tells whether the content type is that of a multipart form.
bool isMultipart(std::string_view contentType);
/// The fields of a multipart form, each part by its name, from the boundary that the content type names.
/// Refuses a form that is damaged or cut off.
Fields formParts(const QByteArray& body, std::string_view contentType);

} // namespace server
