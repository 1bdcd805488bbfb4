#pragma once

#include "server/markup.h"

#include <QByteArray>
#include <QByteArrayView>

#include <utility>

namespace server {

/// One row of the mailed report.
struct ReportRow {
    enum Type { Summary = 1, SectionTitle = 2, BlockTitle = 3, Result = 4, Footnote = 5 };

    Type type;
    RichText label;
    RichText value; ///< Of summary and result lines only.
};

/// The body of the e-mail: the sender's message, then the report. It adds no words of its own, so it is
/// in whatever language the rows are. It is built row by row straight into the two texts as they are sent,
/// so that a long report is held once, not as a list of rows and again as the texts and their copies.
class ReportComposer {
public:
    /// The message as sent, in UTF-8.
    explicit ReportComposer(QByteArrayView message);

    void add(const ReportRow& row);
    /// The plain text and the HTML, in UTF-8 with lines that end in CRLF.
    std::pair<QByteArray, QByteArray> finish() &&;

private:
    void append(const RichText& text);
    void addMessage(QByteArrayView message);
    void addMessagePiece(const QString& piece);

    QByteArray m_plain;
    QByteArray m_html;
};

} // namespace server
