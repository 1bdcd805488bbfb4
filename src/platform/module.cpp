#include "platform/module.h"

#include "platform/modules/probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace platform {

namespace {

/// The words of an errno value.
QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Closes the descriptor as it goes.
struct Descriptor {
    int number;
    ~Descriptor()
    {
        if (number >= 0)
            ::close(number);
    }
};

/// The `length` bytes from `offset` on lie within a file of `fileSize` bytes.
bool within(quint64 offset, quint64 length, quint64 fileSize)
{
    return offset <= fileSize && length <= fileSize - offset;
}

/// What a file that is not a regular file is, for the log.
QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    return "no regular file";
}

/// The program's own ELF header, as the loader mapped it with the program: a module must be built for the
/// same machine, and this needs no list of machines.
const ElfW(Ehdr) & programHeader()
{
    Dl_info program{};
    dladdr(reinterpret_cast<void*>(&moduleFolder), &program);
    return *static_cast<const ElfW(Ehdr)*>(program.dli_fbase);
}

/// "64-bit little-endian x86-64", and the like, for the log.
QString architecture(const unsigned char* identity, ElfW(Half) machine)
{
    static const std::pair<ElfW(Half), const char*> names[] = {
        {EM_X86_64, "x86-64"},   {EM_386, "i386"},
        {EM_AARCH64, "AArch64"}, {EM_ARM, "ARM"},
        {EM_RISCV, "RISC-V"},    {EM_PPC64, "PowerPC"},
        {EM_PPC, "PowerPC"},     {EM_S390, "S/390"},
        {EM_MIPS, "MIPS"},       {EM_LOONGARCH, "LoongArch"},
    };
    const auto named = std::ranges::find(names, machine, &std::pair<ElfW(Half), const char*>::first);
    return QString("%1-bit %2 %3")
        .arg(identity[EI_CLASS] == ELFCLASS64 ? 64 : 32)
        .arg(identity[EI_DATA] == ELFDATA2LSB ? "little-endian" : "big-endian")
        .arg(named != std::end(names) ? QString(named->second) : QString("machine %1").arg(machine));
}

/// Why the loader must not be given the file, or nothing when it may. Anything but a regular file is known
/// as such before anything is read: the loader's own open of a FIFO would wait for a writer that never comes.
/// The loader maps each loadable segment from the file as it is, and a segment that reaches past the end of a
/// cut file ends the program with SIGBUS as soon as the loader touches it, before it could say that anything
/// is wrong.
std::optional<QString> damage(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // A FIFO opens at once without a writer, and a socket does not open (ENXIO).
    const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat status {};
    if (file.number < 0 && errno == ENXIO && ::stat(name.constData(), &status) == 0)
        return QString("it is %1, not a file").arg(kindOf(status.st_mode));
    if (file.number < 0)
        return errorText(errno);
    if (::fstat(file.number, &status) != 0)
        return "it cannot be read: " + errorText(errno);
    if (!S_ISREG(status.st_mode))
        return QString("it is %1, not a file").arg(kindOf(status.st_mode));
    // Read, not mapped: a file cut while it is mapped would end the program just as the loader's mapping
    // does.
    const auto fileSize = quint64(status.st_size);
    const auto read = [&](quint64 offset, auto& into) {
        return ::pread(file.number, &into, sizeof(into), off_t(offset)) == ssize_t(sizeof(into));
    };
    ElfW(Ehdr) header;
    if (fileSize < sizeof(header))
        return QString("it is cut short: %1 bytes, less than an ELF header").arg(fileSize);
    if (!read(0, header))
        return "it cannot be read: " + errorText(errno);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QString("it is no shared object: it does not start as one does");
    const unsigned char* const identity = header.e_ident;
    if ((identity[EI_CLASS] != ELFCLASS32 && identity[EI_CLASS] != ELFCLASS64) ||
        (identity[EI_DATA] != ELFDATA2LSB && identity[EI_DATA] != ELFDATA2MSB))
        return QString("its ELF header is damaged: it has no known word size or byte order");
    // The machine lies at the same place for either word size, in the file's own byte order.
    const ElfW(Ehdr)& program = programHeader();
    const bool sameOrder = identity[EI_DATA] == program.e_ident[EI_DATA];
    const ElfW(Half) machine = sameOrder ? header.e_machine : qbswap(header.e_machine);
    if (identity[EI_CLASS] != program.e_ident[EI_CLASS] || !sameOrder || machine != program.e_machine)
        return QString("it is built for another architecture: %1, where this program is %2")
            .arg(architecture(identity, machine), architecture(program.e_ident, program.e_machine));
    if (header.e_type != ET_DYN)
        return QString("it is no shared object: its ELF type is %1, not %2").arg(header.e_type).arg(ET_DYN);
    if (header.e_phentsize != sizeof(ElfW(Phdr)))
        return QString("its ELF header is damaged: program headers of %1 bytes, not %2")
            .arg(header.e_phentsize)
            .arg(sizeof(ElfW(Phdr)));
    if (!within(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr)), fileSize))
        return QString("it is cut short: its program headers end past its %1 bytes").arg(fileSize);
    for (ElfW(Half) index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment;
        if (!read(header.e_phoff + index * sizeof(segment), segment))
            return "it cannot be read: " + errorText(errno);
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, segment.p_filesz, fileSize))
            return QString("it is cut short: a loadable segment ends at byte %1 of its %2")
                .arg(segment.p_offset + segment.p_filesz)
                .arg(fileSize);
    }
    if (header.e_shnum > 0 &&
        (header.e_shentsize != sizeof(ElfW(Shdr)) ||
         !within(header.e_shoff, quint64(header.e_shnum) * sizeof(ElfW(Shdr)), fileSize)))
        return QString("it is cut short: its section headers end past its %1 bytes").arg(fileSize);
    return std::nullopt;
}

/// The child's wait status once it has ended, or nothing when it was still running at the limit, when it is
/// killed. Where the kernel gives no process descriptor, the wait has no limit.
std::optional<int> endOf(pid_t child, std::chrono::milliseconds limit)
{
    bool late = false;
    // Called by number: Debian 12's header declares the function without C linkage.
    if (const Descriptor process{int(::syscall(SYS_pidfd_open, child, 0))}; process.number >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        pollfd ended{process.number, POLLIN, 0};
        int ready = 0;
        do {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            ready = ::poll(&ended, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        late = ready == 0;
        if (late)
            ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return late ? std::nullopt : std::optional(status);
}

/// Why the module cannot be loaded, as its loading in a process of its own showed, or nothing when it loaded
/// there with the function. A module damaged where no header tells, in its dynamic section, its relocations
/// or its code, can crash the loader or make its initialiser loop.
std::optional<QString> failureOnTrial(const QString& path, const char* function,
                                      std::chrono::milliseconds limit)
{
    QByteArray probe = QFile::encodeName(moduleFolder() + "/" MODULE_PROBE);
    QByteArray file = QFile::encodeName(path);
    QByteArray name(function);
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return "it cannot be tried: " + errorText(errno);
    const Descriptor said{channel[0]};
    // Once the probe has ended, what it said is in the pipe; a process that it left behind may hold the pipe
    // open, and must not make the read wait.
    ::fcntl(said.number, F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    char* arguments[] = {probe.data(), file.data(), name.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, probe.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (spawned != 0)
        return QString("it cannot be tried: %1: %2").arg(QFile::decodeName(probe), errorText(spawned));
    const std::optional<int> status = endOf(child, limit);
    // The loader's words are a line at most, which the pipe holds until now.
    QByteArray words;
    char piece[512];
    for (ssize_t count; (count = ::read(said.number, piece, sizeof(piece))) > 0;)
        words.append(piece, count);
    if (!status)
        return QString("it is damaged: its loading, tried in a process of its own, had not ended after %1 ms")
            .arg(limit.count());
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == modules::probeLoaded)
        return std::nullopt;
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == modules::probeRefused)
        return words.isEmpty() ? QString("it has no function %1").arg(function)
                               : QString::fromLocal8Bit(words);
    if (WIFSIGNALED(*status))
        return QString("it is damaged: its loading, tried in a process of its own, ended that process with "
                       "SIG%1 (%2)")
            .arg(sigabbrev_np(WTERMSIG(*status)), sigdescr_np(WTERMSIG(*status)));
    // The loader ends a process with 127 where it finds the module inconsistent, and says why on the standard
    // error, which is the program's.
    return QString("its loading, tried in a process of its own, ended that process with exit code %1")
        .arg(WEXITSTATUS(*status));
}

} // namespace

QString moduleFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" MODULE_FOLDER);
}

QFunctionPointer moduleFunction(const QString& folder, const char* module, const char* function,
                                std::chrono::milliseconds trialLimit)
{
    // By path, so that a module of another installation is never taken.
    const QString path = folder + "/lib" + module + ".so";
    std::optional<QString> why = damage(path);
    if (!why)
        why = failureOnTrial(path, function, trialLimit);
    if (why) {
        qWarning("The program's module %s cannot be used: %s", qPrintable(path), qPrintable(*why));
        return nullptr;
    }
    // A module that loads stays loaded, as what it made may outlive any caller.
    void* const library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("The program's module %s cannot be used: %s", qPrintable(path), dlerror());
        return nullptr;
    }
    dlerror();
    const auto found = reinterpret_cast<QFunctionPointer>(dlsym(library, function));
    if (!found) {
        const char* const words = dlerror();
        qWarning("The program's module %s cannot be used: %s", qPrintable(path),
                 words ? words : qPrintable(QString("it has no function %1").arg(function)));
        dlclose(library);
    }
    return found;
}

} // namespace platform
