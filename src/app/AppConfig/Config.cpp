/*
 * Joins the catalogue's path on the first call; later calls share that static string.
 */
#include "app/AppConfig/Config.h"

#include "utils/StringUtils.h"

namespace app::Config {

const QString& PATH_MATERIALY_MAIN()
{
    static const QString path = PATH_MATERIALY + "materialy_main.json" + utils::StringUtils::timestamp();
    return path;
}

} // namespace app::Config
