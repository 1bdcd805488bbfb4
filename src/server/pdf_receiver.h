#pragma once

#include "server/script.h"

namespace server {

class Folder;

/// "pdf.php": takes a PDF as the body of a POST and answers with the address, relative to the base, at
/// which a browser is then shown it.
class PdfReceiver final : public Script {
public:
    explicit PdfReceiver(const Folder& downloads) : m_downloads(downloads) {}

    Answer answer(const Request& request) const override;

private:
    const Folder& m_downloads;
};

} // namespace server
