#include "platform/system/system.h"
#include "support/driver.h"

#include <QDir>
#include <QTemporaryDir>

using namespace platform;

TEST(FileStores, OutlastTheRunAndActAsEmptyWhenDamagedOrUnwritable)
{
    const QTemporaryDir home;
    const QString folder = home.filePath("not/there/yet");
    const QVariantMap values{{"language", "nl"}, {"shown", true}};
    system::makeStores(folder)->write("choice", values);
    EXPECT_EQ(system::makeStores(folder)->read("choice"), values);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"choice.json"});

    ASSERT_TRUE(QFile::resize(folder + "/choice.json", 12));
    EXPECT_TRUE(system::makeStores(folder)->read("choice").isEmpty());

    const auto belowAFile = system::makeStores(folder + "/choice.json/below");
    belowAFile->write("choice", values);
    EXPECT_TRUE(belowAFile->read("choice").isEmpty());
}
