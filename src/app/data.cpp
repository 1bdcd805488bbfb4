#include "app/data.h"

namespace app {

data_registry data;

} // namespace app
