/*
 * Joins the two texts with a line-break tag, so the result is markup for an alert's body.
 */
#include "kit/connection/request_failure.h"

#include "app/lang.h"
#include "platform/http.h"

namespace kit {

QString requestFailure(const QString& failure)
{
    return platform::http::usable() ? failure : failure + "<br>" + app::lang.txt[138];
}

} // namespace kit
