#pragma once

#include "server/markup.h"

#include <vector>

namespace server {

/// One row of the mailed report.
struct ReportRow {
    enum Type { Summary = 1, SectionTitle = 2, BlockTitle = 3, Result = 4, Footnote = 5 };

    Type type;
    RichText label;
    RichText value; ///< Of summary and result lines only.
};

/// The body of the e-mail: the sender's message, then the report. It adds no words of its own, so it is
/// in whatever language the rows are.
RichText composeReport(const QString& message, const std::vector<ReportRow>& rows);

} // namespace server
