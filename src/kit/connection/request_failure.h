#pragma once

#include <QString>

namespace kit {

/// What an alert says when a request to the server failed: the failure, and, when the program's own code for
/// requests could not be loaded, that the application must be reinstalled, as no server is to blame then.
QString requestFailure(const QString& failure);

} // namespace kit
