#include "support/app_driver.h"

namespace support {

AppDriver::AppDriver(const QString& variant, QSize window) : Driver(window)
{
    stores->write("language", {{"country", variant.left(2)}, {"language", variant.right(2)}});
    shell = stage->add<app::kalkulator>("kalkulator");
    frames();
}

} // namespace support
