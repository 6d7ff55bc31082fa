#include "engines/gemeinsam.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/zahlen.h"

namespace voru {

const char* const kFehlermeldungText =
    "Bitte überprüfen Sie Ihre Angaben. Diese sind offenbar unvollständig oder nicht in sich "
    "schlüssig und lassen daher die gewünschte Berechnung nicht zu.";

std::string ProgrammOrdner() {
    std::error_code fehler;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (fehler) return std::filesystem::current_path(fehler).string();
    return exe.parent_path().string();
}

std::string Datenpfad() {
    std::string ordner;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        ordner = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        ordner = std::string(home) + "/.local/share";
    }
    if (ordner.empty()) ordner = ProgrammOrdner();
    while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
    return ordner + "/Dolvenar";
}

void DateiLöschen(const std::string& Datei) {
    // Files only: a folder of that name (empty or not) stays.
    std::error_code fehler;
    const std::filesystem::path pfad(Datei);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(pfad, fehler))) return;
    std::filesystem::remove(pfad, fehler);
}

void Runden(double& Wert, std::int16_t Stellen) {
    // The small powers of ten are exact doubles, the same that pow gives.
    static constexpr double kZehnerpotenzen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double t = Stellen >= 0 && Stellen < 9 ? kZehnerpotenzen[Stellen] : std::pow(10.0, Stellen);
    Wert = std::floor(Wert * t + 0.5) / t;
}

std::optional<std::int64_t> Centbetrag(double Betrag) {
    // 2^63, exactly representable: the first count beyond the range.
    constexpr double kGrenze = 9223372036854775808.0;
    const double c = std::floor(Betrag * 100 + 0.5);
    if (!(c >= -kGrenze && c < kGrenze)) return std::nullopt;
    return static_cast<std::int64_t>(c);
}

void DatumAlsZahl(const std::string& Datum, double& Zahl) {
    const std::string text = Teil(Datum, 7, 4) + Teil(Datum, 4, 2) + Teil(Datum, 1, 2);
    // Read as far as the characters form a number; 0 when they hold no digits.
    Zahl = Val(text);
}

void Fehlermeldung() { Meldung(kFehlermeldungText, "", Schaltflächen::OK, Symbol::Keins); }

}  // namespace voru
