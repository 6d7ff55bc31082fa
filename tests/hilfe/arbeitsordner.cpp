/*
 * Moves the process into a new temporary folder for the object's lifetime, then back again, and
 * reads and writes whole files unchanged.
 */
#include "hilfe/arbeitsordner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engines/laufzeit.h"

namespace voru::test {

Arbeitsordner::Arbeitsordner() : vorher_(std::filesystem::current_path()) {
    std::string muster = (std::filesystem::temp_directory_path() / "voru-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so afterwards muster holds the real folder
    // name.
    if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp failed");
    pfad_ = muster;
    std::filesystem::current_path(pfad_);
}

Arbeitsordner::~Arbeitsordner() {
    // Files are closed and the folder left before it is deleted; the error_code overloads keep the
    // destructor from throwing.
    AlleDateienSchließen();
    std::error_code fehler;
    std::filesystem::current_path(vorher_, fehler);
    std::filesystem::remove_all(pfad_, fehler);
}

std::string DateiInhalt(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

void DateiSchreiben(const std::filesystem::path& datei, const std::string& bytes) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace voru::test
