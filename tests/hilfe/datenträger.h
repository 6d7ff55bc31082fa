#pragma once
// A small file system of its own over a folder, so that a test can make the
// disk full or read-only under the program (root writes through a read-only
// folder, but not onto a read-only disk). Mounting needs the right to mount:
// without it Bereit() is false and the test skips.

#include <cstddef>
#include <filesystem>

namespace voru::test {

class KleinerDatenträger {
public:
    // Mounts an empty disk of `bytes` (whole pages) over `ordner`, which is
    // created when missing.
    KleinerDatenträger(const std::filesystem::path& ordner, std::size_t bytes = 256 * 1024);
    ~KleinerDatenträger();
    KleinerDatenträger(const KleinerDatenträger&) = delete;
    KleinerDatenträger& operator=(const KleinerDatenträger&) = delete;

    bool Bereit() const { return bereit_; }
    // Takes the free bytes but `frei` with a file of its own; Leeren() gives
    // them back.
    void Füllen(std::size_t frei = 0);
    void Leeren();
    // Remounts the disk read-only or writable again.
    bool NurLesen(bool nurLesen);

private:
    std::filesystem::path ordner_;
    std::size_t bytes_;
    bool bereit_ = false;
};

}  // namespace voru::test
