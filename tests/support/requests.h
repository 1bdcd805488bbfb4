#pragma once

#include "platform/http.h"
#include "support/driver.h"

#include <QCoreApplication>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace support {

/// Waits until every request of the application has ended and its outcome has been handled, so that a
/// test can also tell that nothing came of it.
inline void awaitAnswers()
{
    EXPECT_TRUE(Driver::await([] {
        return platform::http::underWay() == 0 &&
               std::ranges::all_of(qApp->findChildren<QNetworkReply*>(), &QNetworkReply::isFinished);
    }));
}

} // namespace support
