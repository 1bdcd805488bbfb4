/*
 * Checks that app::addressBelowBase resolves an answered address against config.adres_url and
 * yields a value only when the result stays below that folder.
 */
#include "app/config.h"
#include "app/kalkulator/core/server_address.h"

#include <gtest/gtest.h>

namespace {

using app::addressBelowBase;

TEST(ServerAddress, AnAnsweredAddressMustLieBelowTheBase)
{
    app::config.adres_url = "https://calc.example/a/b/";
    for (const char* good : {"pdf.php?f=1%262", " pdf.php?f=1%262\r\n", "/a/b/pdf.php?f=1%262",
                             "https://calc.example/a/b/pdf.php?f=1%262"})
        EXPECT_EQ(addressBelowBase(good).value_or(QUrl()).toEncoded(),
                  "https://calc.example/a/b/pdf.php?f=1%262");

    // /a/bc/x begins with the letters of /a/b but is another folder, and an encoded dot, slash or
    // backslash is refused just as ../x is.
    for (const char* bad : {"", "?a", "../x", "x/../../x", "%2e%2e/x", "..%2Fx", "..%5Cx", "..\\x", "/a/bc/x",
                            "//evil.example/a/b/x", "http://calc.example/a/b/x",
                            "https://calc.example:8/a/b/x", "https://calc.example@evil.example/a/b/x",
                            "file:///a/b/x", "javascript:x()", "<html>Error</html>", "Not found"})
        EXPECT_FALSE(addressBelowBase(bad)) << bad;
}

} // namespace
