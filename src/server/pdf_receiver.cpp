/*
 * Stores a posted PDF under a random name and later serves it inline under the name that the
 * browser asked for. The two requests share nothing but the downloads folder and the address that
 * the POST returns, which carries both names.
 */
#include "server/pdf_receiver.h"

#include "server/folder.h"

#include <QRegularExpression>

namespace server {

namespace {

/// The name that the browser offers for saving. It goes into an address and a header as it is.
QByteArray shownName(const Fields& query)
{
    // Letters, digits, underscores, hyphens and dots need no escaping in a query or a quoted
    // header. The name cannot start with a dot, and has 104 characters at most.
    static const QRegularExpression plain(R"(\A[\w-][\w.-]{0,99}\.pdf\z)");
    if (!plain.match(query.text("name")).hasMatch())
        throw Refusal(BadRequest, "the name must be a plain file name that ends in .pdf");
    return query.required("name");
}

} // namespace

Answer PdfReceiver::answer(const Request& request) const
{
    if (request.query.text("method") != "inline")
        throw Refusal(BadRequest, "the method must be inline");
    const QByteArray name = shownName(request.query);

    if (request.isPost) {
        if (!request.body.startsWith("%PDF-"))
            throw Refusal(BadRequest, "the body is no PDF");
        const QString file = Folder::randomName("pdf");
        m_downloads.write(file, request.body);
        return {"pdf.php?method=inline&name=" + name + "&plik=" + file.toLatin1()};
    }

    const QString file = request.query.text("plik");
    // The project store is given the same folder, so the ending is checked before a file is opened
    // and sent as a PDF.
    auto pdf = file.endsWith(".pdf") ? m_downloads.open(file) : nullptr;
    if (!pdf)
        throw Refusal(NotFound, "there is no such PDF, or it has expired");
    return {{}, "application/pdf", "inline; filename=\"" + name + '"', Ok, std::move(pdf)};
}

} // namespace server
