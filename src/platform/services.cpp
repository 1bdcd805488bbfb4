#include "platform/services.h"

namespace platform {

namespace {
Services* currentServices = nullptr;
}

Services::Services(Ptr<Clock> clock, Ptr<Stores> stores, Ptr<Desktop> desktop, Ptr<Cameras> cameras)
    : clock(std::move(clock)), stores(std::move(stores)), desktop(std::move(desktop)),
      cameras(std::move(cameras))
{
    Q_ASSERT(!currentServices);
    currentServices = this;
}

Services::~Services()
{
    currentServices = nullptr;
}

Services& services()
{
    Q_ASSERT(currentServices);
    return *currentServices;
}

} // namespace platform
