#include "engines/satzdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engines/dateien.h"
#include "engines/windows1252.h"

namespace voru {

static_assert(std::endian::native == std::endian::little,
              "record files are little-endian; this build assumes a little-endian machine");

namespace {

// What is read from the file at a time, and how much written range is kept
// before it is handed to the system.
constexpr std::size_t kLeseblock = 256 * 1024;
constexpr std::size_t kSchreibblock = 256 * 1024;

// The reasons for which an existing file is opened for reading only.
bool Schreibgeschützt(int fehlernummer) {
    return fehlernummer == EACCES || fehlernummer == EPERM || fehlernummer == EROFS ||
           fehlernummer == ETXTBSY;
}

}  // namespace

Satzdatei::Satzdatei(const std::string& name, std::size_t satzlänge)
    : länge_(satzlänge), name_(name) {
    if (länge_ == 0) Fehler(Fehlerart::UnzulässigerAufruf, "Unzulässige Satzlänge: " + name);
    // A file of a set whose replacement a crash cut off reads as that set's
    // last save, never as a missing file to be created empty.
    if (std::string grund; !LesenVorbereiten(name, grund)) throw Laufzeitfehler(Fehlerart::Systemfehler, grund);
    datei_ = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (datei_ < 0) {
        const int fehler = errno;
        if (fehler == ENOENT) {
            datei_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (datei_ < 0) Systemfehler(Dateivorgang(name, "angelegt"), errno);
        } else if (Schreibgeschützt(fehler)) {
            datei_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            if (datei_ < 0) Systemfehler(Dateivorgang(name, "geöffnet"), errno);
            nurLesen_ = fehler;
        } else {
            Systemfehler(Dateivorgang(name, "geöffnet"), fehler);
        }
    }
    struct stat info {};
    if (::fstat(datei_, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int fehler = S_ISDIR(info.st_mode) ? EISDIR : errno;
        Freigeben();
        Systemfehler(Dateivorgang(name, "geöffnet"), fehler);
    }
    größe_ = dateilänge_ = static_cast<std::size_t>(info.st_size);
}

Satzdatei::~Satzdatei() {
    if (!Offen()) return;
    try {
        Ausschreiben();
    } catch (const std::exception&) {
        // Nobody is left to tell; see the class comment.
    }
    Freigeben();
}

void Satzdatei::Freigeben() noexcept {
    if (datei_ >= 0) ::close(datei_);
    datei_ = -1;
    abbild_.reset();
    geladen_ = platz_ = 0;
    schmutzigVon_ = schmutzigBis_ = 0;
}

void Satzdatei::Schließen() {
    if (!Offen()) return;
    try {
        Ausschreiben();
    } catch (...) {
        Freigeben();
        throw;
    }
    const int fd = datei_;
    datei_ = -1;
    Freigeben();
    if (::close(fd) != 0 && errno != EINTR) Systemfehler(Dateivorgang(name_, "geschrieben"), errno);
}

long Satzdatei::Anzahl() {
    if (!Offen()) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    Ausschreiben();
    struct stat info {};
    if (::fstat(datei_, &info) != 0) Systemfehler(Dateivorgang(name_, "gelesen"), errno);
    dateilänge_ = static_cast<std::size_t>(info.st_size);
    größe_ = std::max(größe_, dateilänge_);
    const double anzahl = std::nearbyint(static_cast<double>(größe_) / static_cast<double>(länge_));
    if (anzahl > kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: " + name_);
    return static_cast<long>(anzahl);
}

void Satzdatei::Unzulässig() const {
    if (!Offen()) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
}

// Room in the image for at least `neu` bytes, what it holds kept. Room for
// the whole file at once; a file that grows by its writes (bis beyond its
// length) gets room for the most records a file holds, so that its image is
// never copied while records are appended. The room is left as it comes:
// every byte is read from the file or zeroed before it is used, and pages are
// taken only as they are.
void Satzdatei::Raum(std::size_t bis, std::size_t neu) {
    if (platz_ >= neu) return;
    const std::size_t grenze = static_cast<std::size_t>(kHöchsteSatzanzahl) * länge_;
    const std::size_t platz = bis > größe_ ? grenze : std::max(neu, std::min(grenze, größe_ + kLeseblock));
    auto neues = std::make_unique_for_overwrite<char[]>(platz);
    if (geladen_ > 0) std::memcpy(neues.get(), abbild_.get(), geladen_);
    abbild_ = std::move(neues);
    platz_ = platz;
}

// Makes the image reach at least `bis` bytes, reading ahead a whole block.
void Satzdatei::Laden(std::size_t bis) {
    const std::size_t vorher = geladen_;
    if (bis <= vorher) return;
    const std::size_t grenze = static_cast<std::size_t>(kHöchsteSatzanzahl) * länge_;
    const std::size_t neu = std::max(bis, std::min(grenze, vorher + kLeseblock));
    Raum(bis, neu);
    std::size_t pos = vorher;
    while (pos < neu) {
        const ssize_t n = ::pread(datei_, abbild_.get() + pos, neu - pos, static_cast<off_t>(pos));
        if (n < 0) {
            if (errno == EINTR) continue;
            Systemfehler(Dateivorgang(name_, "gelesen"), errno);
        }
        if (n == 0) break;  // the end of the file: the rest is zero
        pos += static_cast<std::size_t>(n);
    }
    std::memset(abbild_.get() + pos, 0, neu - pos);
    geladen_ = neu;
}

void Satzdatei::Schreibfehler(int fehlernummer) {
    schreibfehler_ = fehlernummer;
    Systemfehler(Dateivorgang(name_, "geschrieben"), fehlernummer);
}

void Satzdatei::Ausschreiben() {
    if (schmutzigVon_ == schmutzigBis_) {
        if (schreibfehler_) Schreibfehler(schreibfehler_);
        return;
    }
    std::size_t pos = schmutzigVon_;
    const std::size_t bis = schmutzigBis_;
    schmutzigVon_ = schmutzigBis_ = 0;
    while (pos < bis) {
        const ssize_t n = ::pwrite(datei_, abbild_.get() + pos, bis - pos, static_cast<off_t>(pos));
        if (n < 0) {
            if (errno == EINTR) continue;
            Schreibfehler(errno);
        }
        if (n == 0) Schreibfehler(EIO);
        pos += static_cast<std::size_t>(n);
    }
}

std::size_t Satzdatei::Lesen(long n, char* puffer) {
    Prüfen(n);
    const std::size_t versatz = static_cast<std::size_t>(n - 1) * länge_;
    if (versatz + länge_ > geladen_) Laden(versatz + länge_);
    std::memcpy(puffer, abbild_.get() + versatz, länge_);
    // A short record at the end holds what the file has; the rest is zero.
    return größe_ > versatz ? std::min(länge_, größe_ - versatz) : 0;
}

std::unique_ptr<char[]> Satzdatei::Übergeben(long n) {
    if (!Offen()) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    if (n <= 0) {
        Schließen();
        return nullptr;
    }
    Satz(n);
    // What was written goes out from the image before the image goes.
    try {
        Ausschreiben();
    } catch (...) {
        Freigeben();
        throw;
    }
    std::unique_ptr<char[]> abbild = std::move(abbild_);
    Schließen();
    return abbild;
}

void Satzdatei::Schreiben(long n, const char* puffer) {
    Prüfen(n);
    if (nurLesen_) Systemfehler(Dateivorgang(name_, "geschrieben"), nurLesen_);
    if (schreibfehler_) Schreibfehler(schreibfehler_);
    const std::size_t versatz = static_cast<std::size_t>(n - 1) * länge_;
    const std::size_t ende = versatz + länge_;
    if (ende > geladen_) {
        if (geladen_ >= dateilänge_) {
            // Beyond what the file holds in the file system there is nothing
            // to read: the record needs room, and zeros only in a gap before it.
            Raum(ende, ende);
            if (versatz > geladen_) std::memset(abbild_.get() + geladen_, 0, versatz - geladen_);
            geladen_ = ende;
        } else {
            Laden(ende);
        }
    }
    std::memcpy(abbild_.get() + versatz, puffer, länge_);
    if (schmutzigVon_ == schmutzigBis_) {
        schmutzigVon_ = versatz;
        schmutzigBis_ = ende;
    } else {
        schmutzigVon_ = std::min(schmutzigVon_, versatz);
        schmutzigBis_ = std::max(schmutzigBis_, ende);
    }
    größe_ = std::max(größe_, ende);
    if (schmutzigBis_ - schmutzigVon_ >= kSchreibblock) Ausschreiben();
}

void Satzdatei::Sichern() {
    if (!Offen()) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    Ausschreiben();
}

Satzschreiber& Satzschreiber::Text(std::string_view utf8, std::size_t breite) {
    Platz(breite);
    const std::string bytes = NachWindows1252(utf8);
    const std::size_t n = std::min(bytes.size(), breite);
    std::memcpy(daten_ + pos_, bytes.data(), n);
    std::memset(daten_ + pos_ + n, ' ', breite - n);
    pos_ += breite;
    return *this;
}
Satzschreiber& Satzschreiber::Leer(std::size_t anzahl) {
    Platz(anzahl);
    std::memset(daten_ + pos_, 0, anzahl);
    pos_ += anzahl;
    return *this;
}

std::string Satzleser::Text(std::size_t breite) {
    Platz(breite);
    const std::string_view bytes(daten_ + pos_, breite);
    pos_ += breite;
    return AusWindows1252(bytes);
}
void Satzleser::Überspringen(std::size_t anzahl) {
    Platz(anzahl);
    pos_ += anzahl;
}

}  // namespace voru
