#include "engines/dateien.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engines/meldung.h"

namespace voru {

namespace fs = std::filesystem;

namespace {

std::string NichtGeschrieben(const fs::path& pfad) {
    return "Die Datei \"" + pfad.string() + "\" konnte nicht geschrieben werden.";
}

fs::path MitEndung(const fs::path& pfad, const char* endung) {
    fs::path p = pfad;
    p += endung;
    return p;
}

bool Vorhanden(const fs::path& pfad) {
    std::error_code f;
    return fs::exists(fs::symlink_status(pfad, f));
}

}  // namespace

Dateisatz::~Dateisatz() {
    std::error_code f;
    for (const Eintrag& e : einträge_) fs::remove(e.Neu, f);
}

bool Dateisatz::Schreiben(const std::string& ziel, std::string_view bytes) {
    const fs::path z(ziel);
    std::error_code f;
    if (z.filename().empty() || fs::is_directory(z, f)) {
        grund_ = NichtGeschrieben(z) + " Unter diesem Namen besteht ein Ordner.";
        return false;
    }
    Eintrag e{z, MitEndung(z, kNeuEndung), MitEndung(z, kAltEndung)};
    {
        std::ofstream aus(e.Neu, std::ios::binary | std::ios::trunc);
        if (aus) {
            aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            aus.close();
        }
        if (!aus) {
            fs::remove(e.Neu, f);
            grund_ = NichtGeschrieben(z) + " Der Ordner fehlt oder ist schreibgeschützt.";
            return false;
        }
    }
    einträge_.push_back(std::move(e));
    return true;
}

bool Dateisatz::Kopieren(const std::string& quelle, const std::string& ziel) {
    const auto bytes = DateiLesen(quelle);
    if (!bytes) {
        grund_ = "Die Datei \"" + quelle + "\" wurde nicht gefunden oder konnte nicht gelesen werden.";
        return false;
    }
    return Schreiben(ziel, *bytes);
}

void Dateisatz::Zurücklegen(std::size_t bis, std::size_t ersetzt) {
    std::error_code f;
    for (std::size_t j = 0; j < ersetzt; ++j) fs::rename(einträge_[j].Ziel, einträge_[j].Neu, f);
    for (std::size_t j = 0; j < bis; ++j) {
        Eintrag& e = einträge_[j];
        if (!e.AltVorhanden) continue;
        fs::rename(e.Alt, e.Ziel, f);
        e.AltVorhanden = false;
    }
}

bool Dateisatz::Übernehmen() {
    const std::size_t n = einträge_.size();
    std::error_code f;
    for (std::size_t i = 0; i < n; ++i) {
        Eintrag& e = einträge_[i];
        if (!Vorhanden(e.Ziel)) continue;
        fs::rename(e.Ziel, e.Alt, f);
        if (f) {
            grund_ = NichtGeschrieben(e.Ziel) + " Die bisherige Datei ließ sich nicht ersetzen.";
            Zurücklegen(i, 0);
            return false;
        }
        e.AltVorhanden = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        fs::rename(einträge_[i].Neu, einträge_[i].Ziel, f);
        if (f) {
            grund_ = NichtGeschrieben(einträge_[i].Ziel);
            Zurücklegen(n, i);
            return false;
        }
    }
    for (const Eintrag& e : einträge_)
        if (e.AltVorhanden) fs::remove(e.Alt, f);
    einträge_.clear();
    return true;
}

std::optional<std::string> DateiLesen(const std::string& pfad) {
    std::error_code f;
    if (fs::is_directory(fs::path(pfad), f)) return std::nullopt;
    std::ifstream ein(fs::path(pfad), std::ios::binary);
    if (!ein) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad()) return std::nullopt;
    return bytes;
}

bool EndetAuf(std::string_view name, std::string_view endung) {
    if (name.size() < endung.size()) return false;
    const std::string_view ende = name.substr(name.size() - endung.size());
    for (std::size_t i = 0; i < endung.size(); ++i) {
        auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (klein(ende[i]) != klein(endung[i])) return false;
    }
    return true;
}

std::string Dateititel(const std::string& pfad) { return fs::path(pfad).filename().string(); }

std::string Dateiordner(const std::string& pfad) {
    const std::string ordner = fs::path(pfad).parent_path().string();
    return ordner.empty() || ordner.back() == '/' ? ordner : ordner + "/";
}

std::string OhneEndung(const std::string& name, std::string_view endung) {
    return EndetAuf(name, endung) ? name.substr(0, name.size() - endung.size()) : name;
}

std::optional<std::string> Speicherziel(const std::string& gewählt, std::string_view endung) {
    if (EndetAuf(Dateititel(gewählt), endung)) return gewählt;
    std::string ziel = gewählt + std::string(endung);
    if (Vorhanden(fs::path(ziel)) &&
        Meldung("Die Datei \"" + Dateititel(ziel) + "\" ist bereits vorhanden.\nMöchten Sie sie ersetzen?",
                "Speichern unter", Schaltflächen::JaNein, Symbol::Ausruf) != Antwort::Ja)
        return std::nullopt;
    return ziel;
}

bool OrdnerBetreten(const std::string& ordner) {
    if (ordner.empty()) return false;
    std::error_code f;
    fs::current_path(fs::path(ordner), f);
    return !f;
}

}  // namespace voru
