#include "platform/module.h"
#include "platform/modules/cameras.h"
#include "platform/modules/network.h"
#include "platform/system/system.h"
#include "support/core/log_lines.h"
#include "support/photo_driver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <link.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>

using namespace platform;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

/// The program's module as it was built.
QByteArray builtModule(const char* module)
{
    QFile built(moduleFolder() + QString("/lib%1.so").arg(module));
    if (!built.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the module " + std::string(module));
    return built.readAll();
}

/// A folder of modules of the test's own, each a copy of the program's, whole, cut short or damaged, or
/// something else at its path.
class ModuleFolder {
public:
    QString path() const { return m_folder.path(); }
    QString file(const char* module) const { return m_folder.filePath(QString("lib%1.so").arg(module)); }

    /// The first so many bytes of the program's module, or all of it.
    void install(const char* module, qint64 size = -1) const
    {
        const QByteArray content = builtModule(module);
        install(module, size < 0 ? content : content.left(size));
    }

    /// Whatever was at the module's path is replaced, as a package replaces it: a FIFO is not written to.
    void install(const char* module, const QByteArray& content) const
    {
        remove(module);
        QFile copy(file(module));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size())
            throw std::runtime_error("cannot copy the module " + std::string(module));
    }

    void remove(const char* module) const
    {
        const QByteArray path = QFile::encodeName(file(module));
        ::unlink(path.constData());
        ::rmdir(path.constData());
    }

private:
    QTemporaryDir m_folder;
};

/// A module's bytes, with the parts of its ELF structure that a test damages.
class ModuleBytes {
public:
    explicit ModuleBytes(const char* module) : m_bytes(builtModule(module)) {}

    const QByteArray& bytes() const { return m_bytes; }

    template <class Value>
    Value at(quint64 offset) const
    {
        Value value;
        std::memcpy(&value, m_bytes.constData() + offset, sizeof(value));
        return value;
    }
    template <class Value>
    void put(quint64 offset, const Value& value)
    {
        std::memcpy(m_bytes.data() + offset, &value, sizeof(value));
    }

    ElfW(Ehdr) header() const { return at<ElfW(Ehdr)>(0); }

    std::vector<ElfW(Phdr)> segments() const
    {
        const ElfW(Ehdr) elf = header();
        std::vector<ElfW(Phdr)> all;
        for (int index = 0; index < elf.e_phnum; ++index)
            all.push_back(at<ElfW(Phdr)>(elf.e_phoff + index * sizeof(ElfW(Phdr))));
        return all;
    }

    /// The first segment of the type, with all of the flags.
    ElfW(Phdr) segment(ElfW(Word) type, ElfW(Word) flags = 0) const
    {
        for (const ElfW(Phdr) & segment : segments()) {
            if (segment.p_type == type && (segment.p_flags & flags) == flags)
                return segment;
        }
        throw std::runtime_error("the module has no such segment");
    }

    /// Zeros where no seed is given, the seed's random bytes where one is.
    void fill(quint64 offset, quint64 size, std::optional<unsigned> seed = {})
    {
        std::mt19937 random(seed.value_or(0));
        for (quint64 index = 0; index < size; ++index)
            m_bytes[qsizetype(offset + index)] = seed ? char(random()) : '\0';
    }

    /// The value of the dynamic section's first entry with the tag.
    ElfW(Xword) dynamic(ElfW(Sxword) tag) const { return at<ElfW(Dyn)>(dynamicEntry(tag)).d_un.d_val; }
    void setDynamic(ElfW(Sxword) tag, ElfW(Xword) value)
    {
        auto entry = at<ElfW(Dyn)>(dynamicEntry(tag));
        entry.d_un.d_val = value;
        put(dynamicEntry(tag), entry);
    }

    /// Where in the file the loadable segment that holds the address has it.
    quint64 fileOffset(ElfW(Addr) address) const
    {
        for (const ElfW(Phdr) & segment : segments()) {
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
                address < segment.p_vaddr + segment.p_filesz)
                return address - segment.p_vaddr + segment.p_offset;
        }
        throw std::runtime_error("no segment of the module holds the address");
    }

private:
    quint64 dynamicEntry(ElfW(Sxword) tag) const
    {
        const ElfW(Phdr) dynamic = segment(PT_DYNAMIC);
        for (quint64 offset = dynamic.p_offset; offset < dynamic.p_offset + dynamic.p_filesz;
             offset += sizeof(ElfW(Dyn))) {
            if (at<ElfW(Dyn)>(offset).d_tag == tag)
                return offset;
        }
        throw std::runtime_error("the module's dynamic section has no such entry");
    }

    QByteArray m_bytes;
};

/// The module's way of damage, the reason that the log gives, and the bytes that damage makes.
struct Damage {
    const char* what;
    const char* reason;
    std::function<void(ModuleBytes&)> make;
};

/// Far past the end of any module, where nothing is mapped.
constexpr ElfW(Xword) outside = ElfW(Xword)(1) << 40;

/// Modules damaged in their dynamic section, their segments' contents or their machine, where the headers
/// that the loader maps a module by are whole. Loaded in the program, each of these but the machine ends it,
/// with SIGSEGV or the loader's failed assertion; the loader tells the machine as no such file.
std::vector<Damage> damages()
{
    const auto garbage = [](const char* what, unsigned seed, auto range) {
        return Damage{what, "tried in a process of its own", [=](ModuleBytes& module) {
                          const auto [offset, size] = range(module);
                          module.fill(offset, size, seed);
                      }};
    };
    std::vector<Damage> made = {
        {"its dynamic section zeroed", "tried in a process of its own",
         [](ModuleBytes& module) {
             const ElfW(Phdr) dynamic = module.segment(PT_DYNAMIC);
             module.fill(dynamic.p_offset, dynamic.p_filesz);
         }},
        garbage("its dynamic section random", 1,
                [](const ModuleBytes& module) {
                    const ElfW(Phdr) dynamic = module.segment(PT_DYNAMIC);
                    return std::pair(dynamic.p_offset, dynamic.p_filesz);
                }),
        garbage("its writable segment garbage", 2,
                [](const ModuleBytes& module) {
                    const ElfW(Phdr) data = module.segment(PT_LOAD, PF_W);
                    return std::pair(data.p_offset, data.p_filesz);
                }),
        // Its symbols, their names and hash, its versions and its relocations.
        garbage("its first segment garbage after the headers", 3,
                [](const ModuleBytes& module) {
                    const ElfW(Ehdr) elf = module.header();
                    const quint64 headers = elf.e_phoff + elf.e_phnum * sizeof(ElfW(Phdr));
                    return std::pair(headers, module.segment(PT_LOAD).p_filesz - headers);
                }),
        {"another machine", "it is built for another architecture",
         [](ModuleBytes& module) {
             ElfW(Ehdr) elf = module.header();
             elf.e_machine = elf.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
             module.put(0, elf);
         }},
    };
    const std::pair<const char*, ElfW(Sxword)> pointers[] = {
        {"its string table outside", DT_STRTAB},     {"its symbol table outside", DT_SYMTAB},
        {"its symbols' hash outside", DT_GNU_HASH},  {"a needed library's name outside", DT_NEEDED},
        {"its relocations outside", DT_RELA},        {"its calls' relocations outside", DT_JMPREL},
        {"its initialisers outside", DT_INIT_ARRAY}, {"its versions outside", DT_VERSYM},
    };
    for (const auto& [what, tag] : pointers)
        made.push_back({what, "tried in a process of its own",
                        [tag = tag](ModuleBytes& module) { module.setDynamic(tag, outside); }});
    return made;
}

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

TEST(Modules, RefuseAnythingButAFileAtOnce)
{
    // The loader's own open of a FIFO would wait for a writer that never comes, with the window frozen.
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } others[] = {
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0644), 0); }},
        {"a socket",
         [](const QString& path) {
             sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
             std::strncpy(address.sun_path, QFile::encodeName(path), sizeof(address.sun_path) - 1);
             // The socket's file stays when the socket is closed.
             const int bound = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             EXPECT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
             ::close(bound);
         }},
        {"a device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
    };
    for (const auto& [module, function] : {std::pair(modules::camerasModule, modules::makeCameraDevices),
                                           std::pair(modules::networkModule, modules::makeNetwork)}) {
        const ModuleFolder folder;
        for (const auto& [what, make] : others) {
            SCOPED_TRACE(std::string(module) + " as " + what);
            folder.remove(module);
            make(folder.file(module));
            const QString log =
                support::logLinesOf([&] { EXPECT_FALSE(moduleFunction(folder.path(), module, function)); });
            EXPECT_THAT(log.toStdString(),
                        HasSubstr(folder.file(module).toStdString() + " cannot be used: it is " + what));
        }
    }
}

TEST(Modules, RefuseAModuleDamagedBeyondItsHeadersWithTheReasonAndLiveOn)
{
    for (const auto& [module, function] : {std::pair(modules::camerasModule, modules::makeCameraDevices),
                                           std::pair(modules::networkModule, modules::makeNetwork)}) {
        const ModuleFolder folder;
        for (const auto& [what, reason, make] : damages()) {
            SCOPED_TRACE(std::string(module) + " with " + what);
            ModuleBytes damaged(module);
            make(damaged);
            folder.install(module, damaged.bytes());
            const QString log =
                support::logLinesOf([&] { EXPECT_FALSE(moduleFunction(folder.path(), module, function)); });
            EXPECT_THAT(log.toStdString(), HasSubstr(folder.file(module).toStdString() + " cannot be used"));
            EXPECT_THAT(log.toStdString(), HasSubstr(reason));
        }
        folder.install(module);
        EXPECT_TRUE(moduleFunction(folder.path(), module, function)) << module;
    }
}

TEST(Modules, RefuseAModuleWhoseLoadingNeverEndsAtTheLimit)
{
#if defined(__x86_64__) || defined(__i386__)
    const QByteArray forever("\xeb\xfe", 2); // A jump to itself.
#elif defined(__aarch64__)
    const QByteArray forever("\x00\x00\x00\x14", 4); // A branch to itself.
#else
    GTEST_SKIP() << "no endless loop is written for this machine";
#endif
    // The loader calls the module's initialiser before it returns.
    ModuleBytes module(modules::camerasModule);
    const quint64 initialiser = module.fileOffset(module.dynamic(DT_INIT));
    for (qsizetype index = 0; index < forever.size(); ++index)
        module.put(initialiser + index, forever[index]);
    const ModuleFolder folder;
    folder.install(modules::camerasModule, module.bytes());
    const QString log = support::logLinesOf([&] {
        EXPECT_FALSE(moduleFunction(folder.path(), modules::camerasModule, modules::makeCameraDevices,
                                    std::chrono::milliseconds(200)));
    });
    EXPECT_THAT(log.toStdString(), HasSubstr("had not ended after 200 ms"));
}

TEST(Modules, ABadCamerasModuleAsksForAReinstallAtEachTapUntilItIsWhole)
{
    const QString reinstall = "The camera cannot be used: reinstall the application";
    const ModuleFolder folder;
    std::vector<std::pair<std::string, std::function<void()>>> bad = {
        {"cut short", [&] { folder.install(modules::camerasModule, 12 * 1024); }},
    };
    for (const auto& [what, reason, make] : damages()) {
        bad.emplace_back(what, [&, make = make] {
            ModuleBytes damaged(modules::camerasModule);
            make(damaged);
            folder.install(modules::camerasModule, damaged.bytes());
        });
    }
    bad.emplace_back("a FIFO", [&] {
        folder.remove(modules::camerasModule);
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(modules::camerasModule)), 0644), 0);
    });
    support::PhotoDriver user;
    user.cameras->system = system::makeCameras(folder.path());
    user.openTool();
    for (const auto& [what, install] : bad) {
        SCOPED_TRACE(what);
        install();
        for (int tap = 0; tap < 2; ++tap) {
            user.tap("bt_aparat");
            EXPECT_THAT(user.texts("alert"), Contains(reinstall));
            user.tap("alert/bt_ok");
        }
    }
    // Reinstalled, the module is loaded at the next tap, whatever cameras the machine has.
    folder.install(modules::camerasModule);
    user.tap("bt_aparat");
    EXPECT_THAT(user.texts("alert"), Not(Contains(reinstall)));
    EXPECT_TRUE(user.cameras->usable());
}
