#include "platform/module.h"
#include "platform/modules/cameras.h"
#include "platform/modules/network.h"
#include "platform/system/system.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Modules, AreLoadedFromBesideTheProgramAndWhatIsMissingIsNull)
{
    EXPECT_TRUE(moduleFunction(modules::camerasModule, modules::makeCameraDevices));
    EXPECT_TRUE(moduleFunction(modules::networkModule, modules::makeNetwork));
    EXPECT_FALSE(moduleFunction(modules::networkModule, modules::makeCameraDevices));
    EXPECT_FALSE(moduleFunction("vantoscope_elsewhere", modules::makeNetwork));
    EXPECT_TRUE(system::makeCameras()->usable());
}
