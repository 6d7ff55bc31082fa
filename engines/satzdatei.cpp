#include "engines/satzdatei.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/types.h>

#include "engines/windows1252.h"

namespace voru {

static_assert(std::endian::native == std::endian::little,
              "record files are little-endian; this build assumes a little-endian machine");

Satzdatei::Satzdatei(const std::string& name, std::size_t satzlänge)
    : länge_(satzlänge), name_(name) {
    if (länge_ == 0) Fehler(Fehlerart::UnzulässigerAufruf, "Unzulässige Satzlänge: " + name);
    datei_ = std::fopen(name.c_str(), "r+b");
    // A folder of that name would open for reading and read as garbage.
    if (!datei_ && errno == EISDIR) Fehler(Fehlerart::Zugriffsfehler, "Pfad/Datei-Zugriffsfehler: " + name);
    if (!datei_) {
        std::error_code fehler;
        if (!std::filesystem::exists(std::filesystem::path(name), fehler) && !fehler)
            datei_ = std::fopen(name.c_str(), "w+b");
        else
            datei_ = std::fopen(name.c_str(), "rb");  // write-protected: reading still works
    }
    if (!datei_) Fehler(Fehlerart::Zugriffsfehler, "Pfad/Datei-Zugriffsfehler: " + name);
}

Satzdatei::~Satzdatei() { Schließen(); }

void Satzdatei::Schließen() {
    if (datei_) {
        std::fclose(datei_);
        datei_ = nullptr;
    }
}

long Satzdatei::Anzahl() {
    if (!datei_) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    std::fflush(datei_);
    if (std::fseek(datei_, 0, SEEK_END) != 0) Fehler(Fehlerart::Zugriffsfehler, name_);
    const long größe = std::ftell(datei_);
    if (größe < 0) Fehler(Fehlerart::Zugriffsfehler, name_);
    const double anzahl = std::nearbyint(static_cast<double>(größe) / static_cast<double>(länge_));
    if (anzahl > kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: " + name_);
    return static_cast<long>(anzahl);
}

void Satzdatei::Prüfen(long n) const {
    if (!datei_) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    if (n < 1 || n > kHöchsteSatzanzahl) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
}

namespace {
off_t Versatz(long n, std::size_t länge) {
    return static_cast<off_t>(n - 1) * static_cast<off_t>(länge);
}
}  // namespace

std::size_t Satzdatei::Lesen(long n, char* puffer) {
    Prüfen(n);
    std::memset(puffer, 0, länge_);
    if (fseeko(datei_, Versatz(n, länge_), SEEK_SET) != 0) return 0;
    const std::size_t gelesen = std::fread(puffer, 1, länge_, datei_);  // a short read leaves the rest zero
    std::clearerr(datei_);
    return gelesen;
}

void Satzdatei::Schreiben(long n, const char* puffer) {
    Prüfen(n);
    if (fseeko(datei_, Versatz(n, länge_), SEEK_SET) != 0 || std::fwrite(puffer, 1, länge_, datei_) != länge_) {
        std::clearerr(datei_);
        Fehler(Fehlerart::Zugriffsfehler, "Schreibfehler: " + name_);
    }
}

void Satzdatei::Sichern() {
    if (!datei_) Fehler(Fehlerart::Zugriffsfehler, "Datei nicht geöffnet: " + name_);
    if (std::fflush(datei_) != 0) {
        std::clearerr(datei_);
        Fehler(Fehlerart::Zugriffsfehler, "Schreibfehler: " + name_);
    }
}

void Satzschreiber::Roh(const void* quelle, std::size_t n) {
    if (pos_ + n > puffer_.size()) Fehler(Fehlerart::UnzulässigerAufruf, "Satz zu kurz");
    std::memcpy(puffer_.data() + pos_, quelle, n);
    pos_ += n;
}
Satzschreiber& Satzschreiber::Int16(std::int16_t wert) { Roh(&wert, 2); return *this; }
Satzschreiber& Satzschreiber::Int32(std::int32_t wert) { Roh(&wert, 4); return *this; }
Satzschreiber& Satzschreiber::Float32(float wert) { Roh(&wert, 4); return *this; }
Satzschreiber& Satzschreiber::Float64(double wert) { Roh(&wert, 8); return *this; }
Satzschreiber& Satzschreiber::Text(std::string_view utf8, std::size_t breite) {
    std::string bytes = NachWindows1252(utf8);
    bytes.resize(breite, ' ');
    Roh(bytes.data(), breite);
    return *this;
}
Satzschreiber& Satzschreiber::Leer(std::size_t anzahl) {
    const std::vector<char> null(anzahl, '\0');
    Roh(null.data(), anzahl);
    return *this;
}

void Satzleser::Roh(void* ziel, std::size_t n) {
    if (pos_ + n > länge_) Fehler(Fehlerart::UnzulässigerAufruf, "Satz zu kurz");
    std::memcpy(ziel, daten_ + pos_, n);
    pos_ += n;
}
std::int16_t Satzleser::Int16() { std::int16_t w; Roh(&w, 2); return w; }
std::int32_t Satzleser::Int32() { std::int32_t w; Roh(&w, 4); return w; }
float Satzleser::Float32() { float w; Roh(&w, 4); return w; }
double Satzleser::Float64() { double w; Roh(&w, 8); return w; }
std::string Satzleser::Text(std::size_t breite) {
    std::string bytes(breite, '\0');
    Roh(bytes.data(), breite);
    return AusWindows1252(bytes);
}
void Satzleser::Überspringen(std::size_t anzahl) {
    if (pos_ + anzahl > länge_) Fehler(Fehlerart::UnzulässigerAufruf, "Satz zu kurz");
    pos_ += anzahl;
}

}  // namespace voru
