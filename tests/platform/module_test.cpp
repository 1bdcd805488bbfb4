#include "platform/module.h"
#include "platform/modules/cameras.h"
#include "platform/modules/network.h"
#include "platform/system/system.h"
#include "support/core/log_lines.h"
#include "support/photo_driver.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace platform;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

/// A folder of modules of the test's own, each a copy of the program's, whole or cut short.
class ModuleFolder {
public:
    QString path() const { return m_folder.path(); }
    QString file(const char* module) const { return m_folder.filePath(QString("lib%1.so").arg(module)); }

    /// The first so many bytes of the program's module, or all of it.
    void install(const char* module, qint64 size = -1) const
    {
        QFile built(moduleFolder() + QString("/lib%1.so").arg(module));
        QFile copy(file(module));
        if (!built.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot copy the module " + std::string(module));
        const QByteArray content = built.readAll();
        copy.write(size < 0 ? content : content.left(size));
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST(Modules, AreLoadedFromBesideTheProgramAndWhatIsMissingIsNull)
{
    EXPECT_TRUE(moduleFunction(moduleFolder(), modules::camerasModule, modules::makeCameraDevices));
    EXPECT_TRUE(moduleFunction(moduleFolder(), modules::networkModule, modules::makeNetwork));
    QString log = support::logLinesOf([] {
        EXPECT_FALSE(moduleFunction(moduleFolder(), modules::networkModule, modules::makeCameraDevices));
    });
    // The real path, and the loader's own words.
    EXPECT_THAT(log.toStdString(), HasSubstr((moduleFolder() + "/libvantoscope_network.so").toStdString()));
    EXPECT_THAT(log.toStdString(), HasSubstr("undefined symbol: vantoscope_make_camera_devices"));
    log = support::logLinesOf(
        [] { EXPECT_FALSE(moduleFunction(moduleFolder(), "vantoscope_elsewhere", "make")); });
    EXPECT_THAT(log.toStdString(), HasSubstr("libvantoscope_elsewhere.so"));
    EXPECT_THAT(log.toStdString(), Not(HasSubstr("Unknown error")));
    EXPECT_TRUE(system::makeCameras(moduleFolder())->usable());
}

TEST(Modules, RefuseACutModuleWithTheReasonAndLoadItOnceItIsWhole)
{
    // The loader maps each segment as the file's header lays it out, and a segment cut off ends the program
    // at once. The modules' segments reach past these cuts in every build.
    const struct {
        qint64 size;
        const char* reason;
    } cuts[] = {
        {0, "less than an ELF header"},
        {63, "less than an ELF header"},
        {64, "program headers end past"},
        {1024, "a loadable segment ends at"},
        {4 * 1024, "a loadable segment ends at"},
        {8 * 1024, "a loadable segment ends at"},
        {12 * 1024, "a loadable segment ends at"},
        {16 * 1024, "a loadable segment ends at"},
        {20 * 1024, "a loadable segment ends at"},
    };
    for (const auto& [module, function] : {std::pair(modules::camerasModule, modules::makeCameraDevices),
                                           std::pair(modules::networkModule, modules::makeNetwork)}) {
        const ModuleFolder folder;
        for (const auto& [size, reason] : cuts) {
            SCOPED_TRACE(std::string(module) + " cut to " + std::to_string(size));
            folder.install(module, size);
            const QString log =
                support::logLinesOf([&] { EXPECT_FALSE(moduleFunction(folder.path(), module, function)); });
            EXPECT_THAT(log.toStdString(), HasSubstr(folder.file(module).toStdString() + " cannot be used"));
            EXPECT_THAT(log.toStdString(), HasSubstr(reason));
        }
        // One byte short, it cuts the section headers, which end the file.
        folder.install(module, QFileInfo(moduleFolder() + QString("/lib%1.so").arg(module)).size() - 1);
        const QString log =
            support::logLinesOf([&] { EXPECT_FALSE(moduleFunction(folder.path(), module, function)); });
        EXPECT_THAT(log.toStdString(), HasSubstr("section headers end past"));
        folder.install(module);
        EXPECT_TRUE(moduleFunction(folder.path(), module, function)) << module;
    }
}

TEST(Modules, ACutCamerasModuleAsksForAReinstallAtEachTapUntilItIsWhole)
{
    const QString reinstall = "The camera cannot be used: reinstall the application";
    const ModuleFolder folder;
    folder.install(modules::camerasModule, 12 * 1024);
    support::PhotoDriver user;
    user.cameras->system = system::makeCameras(folder.path());
    user.openTool();
    for (int tap = 0; tap < 2; ++tap) {
        user.tap("bt_aparat");
        EXPECT_THAT(user.texts("alert"), Contains(reinstall));
        user.tap("alert/bt_ok");
    }
    // Reinstalled, the module is loaded at the next tap, whatever cameras the machine has.
    folder.install(modules::camerasModule);
    user.tap("bt_aparat");
    EXPECT_THAT(user.texts("alert"), Not(Contains(reinstall)));
    EXPECT_TRUE(user.cameras->usable());
}
