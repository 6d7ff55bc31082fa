/*
 * Mounts a small tmpfs over a folder, and fills it, empties it or switches it to read-only to
 * provoke write errors.
 */
#include "hilfe/datenträger.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace voru::test {

namespace {
constexpr const char* kFüllung = ".füllung";

std::string Optionen(std::size_t bytes) { return "size=" + std::to_string(bytes) + ",mode=0777"; }
}  // namespace

KleinerDatenträger::KleinerDatenträger(const std::filesystem::path& ordner, std::size_t bytes)
    : ordner_(ordner), bytes_(bytes) {
    std::error_code f;
    std::filesystem::create_directories(ordner_, f);
    // A refused mount only leaves bereit_ false, and the destructor then unmounts nothing.
    bereit_ = ::mount("voru-test", ordner_.c_str(), "tmpfs", 0, Optionen(bytes_).c_str()) == 0;
}

KleinerDatenträger::~KleinerDatenträger() {
    // Lazily: a window may still have the folder as its current directory.
    if (bereit_) ::umount2(ordner_.c_str(), MNT_DETACH);
}

void KleinerDatenträger::Füllen(std::size_t frei) {
    // Appending lets a repeated call carry on with the same file.
    const int fd = ::open((ordner_ / kFüllung).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    // Each size is written until it no longer fits, then halved from 4096 down to 1, so that the
    // last free byte is taken too.
    for (std::size_t größe = block.size(); größe > 0; größe /= 2)
        while (::write(fd, block.data(), größe) == static_cast<ssize_t>(größe)) {
        }
    // Whole pages are given back: the disk counts in them.
    if (frei > 0) {
        const off_t voll = ::lseek(fd, 0, SEEK_END);
        // With voll 262144 and frei 5000, rest is 257144 and is cut down to 253952, which frees
        // 8192 bytes: at least what was asked, in whole pages.
        const off_t rest = voll > static_cast<off_t>(frei) ? voll - static_cast<off_t>(frei) : 0;
        (void)::ftruncate(fd, rest - rest % 4096);
    }
    ::close(fd);
}

void KleinerDatenträger::Leeren() { ::unlink((ordner_ / kFüllung).c_str()); }

bool KleinerDatenträger::NurLesen(bool nurLesen) {
    // A remount passes the same size again, so only the write permission changes.
    const unsigned long art = MS_REMOUNT | (nurLesen ? MS_RDONLY : 0);
    return ::mount("voru-test", ordner_.c_str(), "tmpfs", art, Optionen(bytes_).c_str()) == 0;
}

}  // namespace voru::test
