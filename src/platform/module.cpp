#include "platform/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <optional>

namespace platform {

namespace {

/// The host's own kind of shared object, as the loader takes it.
constexpr unsigned char hostClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char hostData = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;

/// The `length` bytes from `offset` on lie within a file of `fileSize` bytes.
bool within(quint64 offset, quint64 length, quint64 fileSize)
{
    return offset <= fileSize && length <= fileSize - offset;
}

/// Why the loader must not be given the file, or nothing when it may. The loader maps each loadable segment
/// from the file as it is, and a segment that reaches past the end of a cut file ends the program with SIGBUS
/// as soon as the loader touches it, before it could say that anything is wrong.
std::optional<QString> damage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Read, not mapped: a file cut while it is mapped would end the program just as the loader's mapping
    // does.
    const auto fileSize = quint64(file.size());
    const auto read = [&](quint64 offset, auto& into) {
        return file.seek(qint64(offset)) &&
               file.read(reinterpret_cast<char*>(&into), sizeof(into)) == sizeof(into);
    };
    ElfW(Ehdr) header;
    if (!read(0, header))
        return QString("it is cut short: %1 bytes, less than an ELF header").arg(fileSize);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QString("it is no shared object: it does not start as one does");
    if (header.e_ident[EI_CLASS] != hostClass || header.e_ident[EI_DATA] != hostData ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)))
        return QString("it is a shared object of another kind than this program's");
    if (!within(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr)), fileSize))
        return QString("it is cut short: its program headers end past its %1 bytes").arg(fileSize);
    for (ElfW(Half) index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment;
        if (!read(header.e_phoff + index * sizeof(segment), segment))
            return "it cannot be read: " + file.errorString();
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

} // namespace

QString moduleFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" MODULE_FOLDER);
}

QFunctionPointer moduleFunction(const QString& folder, const char* module, const char* function)
{
    // By path, so that a module of another installation is never taken.
    const QString path = folder + "/lib" + module + ".so";
    if (const auto why = damage(path)) {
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
        const char* why = dlerror();
        qWarning("The program's module %s cannot be used: %s", qPrintable(path),
                 why ? why : qPrintable(QString("it has no function %1").arg(function)));
        dlclose(library);
    }
    return found;
}

} // namespace platform
