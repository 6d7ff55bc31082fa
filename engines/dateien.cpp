#include "engines/dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engines/laufzeit.h"
#include "engines/meldung.h"

namespace voru {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProtokollKopf = "voru-dateisatz 1\n";
constexpr const char* kProtokollEnde = "ende\n";

fs::path MitEndung(const fs::path& pfad, const char* endung) {
    fs::path p = pfad;
    p += endung;
    return p;
}

bool Vorhanden(const fs::path& pfad) {
    std::error_code f;
    return fs::exists(fs::symlink_status(pfad, f));
}

std::string Text(const fs::path& pfad) { return pfad.string(); }

// --- Steps that a test can fail or interrupt ---------------------------------

std::function<int(int)>& Probe() {
    static std::function<int(int)> probe;
    return probe;
}
int& Schrittzahl() {
    static int zahl = 0;
    return zahl;
}
struct Absturz {};
int Probieren() {
    const int f = Probe() ? Probe()(++Schrittzahl()) : 0;
    if (f == kDateisatzAbsturz) throw Absturz{};
    return f;
}
const char* const kAbsturzGrund = "Das Ersetzen wurde abgebrochen.";

// 0 or the error number.
int Umbenennen(const fs::path& von, const fs::path& nach) {
    if (const int f = Probieren()) return f;
    return ::rename(von.c_str(), nach.c_str()) == 0 ? 0 : errno;
}

int Entfernen(const fs::path& pfad) {
    if (const int f = Probieren()) return f;
    return ::unlink(pfad.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// --- Whole files, with the system's reason -----------------------------------

// Makes the renames in the folder last across a crash of the machine.
void OrdnerSichern(const fs::path& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a new file in full and, unless told otherwise, hands it to the disk;
// 0 or the error number. Whatever stood under the name before (a left-over
// file, a link) goes first, so that nothing is written through it.
int GanzSchreiben(const fs::path& pfad, std::string_view bytes, bool sichern = true) {
    if (::unlink(pfad.c_str()) != 0 && errno != ENOENT) return errno;
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int fehler = 0;
    std::size_t pos = 0;
    while (pos < bytes.size() && !fehler) {
        const ssize_t n = ::write(fd, bytes.data() + pos, bytes.size() - pos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fehler = n < 0 ? errno : EIO;
        else pos += static_cast<std::size_t>(n);
    }
    if (!fehler && sichern && ::fsync(fd) != 0 && errno != EINVAL) fehler = errno;
    if (::close(fd) != 0 && !fehler && errno != EINTR) fehler = errno;
    if (fehler) ::unlink(pfad.c_str());
    return fehler;
}

// The whole file; 0 or the error number.
int GanzLesen(const fs::path& pfad, std::string& bytes) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int fehler = 0;
    if (::fstat(fd, &info) != 0) fehler = errno;
    else if (S_ISDIR(info.st_mode)) fehler = EISDIR;
    bytes.clear();
    char puffer[65536];
    while (!fehler) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fehler = errno;
        if (n <= 0) break;
        bytes.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return fehler;
}

// --- The journal -------------------------------------------------------------

fs::path Ordnerpfad(const fs::path& ziel) {
    const fs::path ordner = ziel.parent_path();
    return ordner.empty() ? fs::path(".") : ordner;
}

bool GleicherOrdner(const fs::path& a, const fs::path& b) {
    std::error_code f1, f2;
    const fs::path x = fs::absolute(a, f1).lexically_normal(), y = fs::absolute(b, f2).lexically_normal();
    const auto ohneSchrägstrich = [](fs::path p) { return p.has_filename() ? p : p.parent_path(); };
    return !f1 && !f2 && ohneSchrägstrich(x) == ohneSchrägstrich(y);
}

// The names of the targets, one a line with their length before them, so that
// any name is read back exactly.
std::string Protokolltext(const std::vector<std::string>& namen) {
    std::string text = kProtokollKopf;
    for (const std::string& n : namen) text += std::to_string(n.size()) + " " + n + "\n";
    return text + kProtokollEnde;
}

// The names, or nothing for a journal that is not whole or names anything but
// a file of its own folder.
std::optional<std::vector<std::string>> ProtokollLesen(const std::string& text) {
    const std::string kopf = kProtokollKopf, ende = kProtokollEnde;
    if (text.compare(0, kopf.size(), kopf) != 0) return std::nullopt;
    std::vector<std::string> namen;
    std::size_t pos = kopf.size();
    while (text.compare(pos, std::string::npos, ende) != 0) {
        const std::size_t blank = text.find(' ', pos);
        if (blank == std::string::npos || blank == pos || blank - pos > 9) return std::nullopt;
        std::size_t länge = 0;
        for (std::size_t i = pos; i < blank; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            länge = länge * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        if (blank + 1 + länge >= text.size() || text[blank + 1 + länge] != '\n') return std::nullopt;
        std::string name = text.substr(blank + 1, länge);
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
            name.find('\0') != std::string::npos)
            return std::nullopt;
        namen.push_back(std::move(name));
        pos = blank + 2 + länge;
    }
    return namen;
}

std::string Ersetzungsfehler(const fs::path& ziel, int fehler) {
    return Systemfehlertext(Dateivorgang(Text(ziel), "ersetzt"), fehler);
}

// Without a journal in force no new content was taken over: what a crash left
// under the temporary names of new contents (the draft of a journal among them)
// is no saved data and goes. The set-aside names are left alone.
void NeueInhalteEntfernen(const fs::path& ordner) {
    std::error_code f;
    for (fs::directory_iterator it(ordner, f), ende; !f && it != ende; it.increment(f)) {
        const std::string name = it->path().filename().string();
        if (EndetAuf(name, kNeuEndung) && !it->is_directory(f)) ::unlink(it->path().c_str());
    }
}

}  // namespace

namespace {
bool Wiederherstellen(const fs::path& ordner, std::string& grund, bool ohneProtokollAufräumen);
}  // namespace

void DateisatzProbeSetzen(std::function<int(int)> probe) {
    Probe() = std::move(probe);
    Schrittzahl() = 0;
}

bool DateisatzWiederherstellen(const std::string& ordner, std::string& grund) {
    try {
        return Wiederherstellen(ordner.empty() ? fs::path(".") : fs::path(ordner), grund, true);
    } catch (const Absturz&) {
        grund = kAbsturzGrund;
        return false;
    }
}

bool LesenVorbereiten(const std::string& datei, std::string& grund) {
    const fs::path ordner = Ordnerpfad(fs::path(datei));
    // The usual case costs one look: no journal, nothing to finish.
    if (!Vorhanden(ordner / kDateisatzProtokoll)) return true;
    try {
        return Wiederherstellen(ordner, grund, false);
    } catch (const Absturz&) {
        grund = kAbsturzGrund;
        return false;
    }
}

namespace {

bool Wiederherstellen(const fs::path& o, std::string& grund, bool ohneProtokollAufräumen) {
    const fs::path protokoll = o / kDateisatzProtokoll;
    std::string text;
    if (const int f = GanzLesen(protokoll, text)) {
        if (f == ENOENT && ohneProtokollAufräumen) NeueInhalteEntfernen(o);
        if (f == ENOENT || f == ENOTDIR) return true;
        grund = Systemfehlertext(Dateivorgang(Text(protokoll), "gelesen"), f);
        return false;
    }
    // A journal is written aside and renamed into place whole, so only a hand
    // from outside can have spoilt it: it then tells nothing and goes.
    if (const auto namen = ProtokollLesen(text)) {
        for (const std::string& name : *namen) {
            const fs::path ziel = o / name, neu = MitEndung(ziel, kNeuEndung);
            if (!Vorhanden(neu)) continue;  // already in place
            if (const int f = Umbenennen(neu, ziel)) {
                grund = Ersetzungsfehler(ziel, f);
                return false;
            }
        }
        for (const std::string& name : *namen) Entfernen(MitEndung(o / name, kAltEndung));
    }
    if (const int f = Entfernen(protokoll)) {
        grund = Systemfehlertext(Dateivorgang(Text(protokoll), "entfernt"), f);
        return false;
    }
    OrdnerSichern(o);
    return true;
}

}  // namespace

Dateisatz::~Dateisatz() {
    for (const Eintrag& e : einträge_) ::unlink(e.Neu.c_str());
}

bool Dateisatz::Schreiben(const std::string& ziel, std::string_view bytes) {
    const fs::path z(ziel);
    const std::string was = Dateivorgang(ziel, "geschrieben");
    std::error_code f;
    if (!z.has_filename() || fs::is_directory(z, f)) {
        grund_ = Systemfehlertext(was, EISDIR);
        return false;
    }
    const fs::path ordner = Ordnerpfad(z);
    if (!ordner_) {
        if (!DateisatzWiederherstellen(ordner.string(), grund_)) return false;
        ordner_ = ordner;
    } else if (!GleicherOrdner(*ordner_, ordner)) {
        grund_ = was + ": Die Dateien eines Satzes müssen in einem Ordner liegen.";
        return false;
    }
    Eintrag e{z, MitEndung(z, kNeuEndung), MitEndung(z, kAltEndung)};
    if (const int fehler = GanzSchreiben(e.Neu, bytes, gesichert_)) {
        grund_ = Systemfehlertext(was, fehler);
        return false;
    }
    for (const Eintrag& da : einträge_)
        if (da.Ziel == e.Ziel) return true;  // written again: the newer content counts
    einträge_.push_back(std::move(e));
    return true;
}

bool Dateisatz::Kopieren(const std::string& quelle, const std::string& ziel) {
    std::string bytes;
    if (!LesenVorbereiten(quelle, grund_)) return false;
    if (const int fehler = GanzLesen(fs::path(quelle), bytes)) {
        grund_ = Systemfehlertext(Dateivorgang(quelle, "gelesen"), fehler);
        return false;
    }
    return Schreiben(ziel, bytes);
}

// Puts the old targets back after a failure: the first `ersetzt` new contents
// go back to their temporary names, the set-aside contents to their names, and
// the journal goes. A step of this that fails leaves the journal, and with it
// the new set to be finished by the next recovery: its new contents stay.
bool Dateisatz::Zurücklegen(std::size_t ersetzt) {
    const fs::path protokoll = *ordner_ / kDateisatzProtokoll;
    bool gut = true;
    for (std::size_t j = 0; j < ersetzt && gut; ++j) gut = Umbenennen(einträge_[j].Ziel, einträge_[j].Neu) == 0;
    for (Eintrag& e : einträge_) {
        if (!gut || !e.AltVorhanden) continue;
        gut = Umbenennen(e.Alt, e.Ziel) == 0;
        if (gut) e.AltVorhanden = false;
    }
    gut = gut && Entfernen(protokoll) == 0;
    if (!gut) {
        einträge_.clear();
        grund_ += " Die neuen Dateien werden beim nächsten Öffnen oder Speichern vollständig übernommen.";
    }
    return gut;
}

bool Dateisatz::Übernehmen() {
    try {
        return Ersetzen();
    } catch (const Absturz&) {
        einträge_.clear();  // left as they lie
        grund_ = kAbsturzGrund;
        return false;
    }
}

bool Dateisatz::Ersetzen() {
    if (einträge_.empty()) return true;
    const fs::path protokoll = *ordner_ / kDateisatzProtokoll;
    const fs::path entwurf = MitEndung(protokoll, kNeuEndung);

    // The journal in force marks the new set as saved.
    std::vector<std::string> namen;
    for (const Eintrag& e : einträge_) namen.push_back(e.Ziel.filename().string());
    if (const int f = GanzSchreiben(entwurf, Protokolltext(namen), gesichert_)) {
        grund_ = Systemfehlertext(Dateivorgang(Text(protokoll), "geschrieben"), f);
        return false;
    }
    if (const int f = Umbenennen(entwurf, protokoll)) {
        ::unlink(entwurf.c_str());
        grund_ = Systemfehlertext(Dateivorgang(Text(protokoll), "geschrieben"), f);
        return false;
    }
    if (gesichert_) OrdnerSichern(*ordner_);

    for (Eintrag& e : einträge_) {
        if (!Vorhanden(e.Ziel)) continue;
        if (const int f = Umbenennen(e.Ziel, e.Alt)) {
            grund_ = Ersetzungsfehler(e.Ziel, f);
            Zurücklegen(0);
            return false;
        }
        e.AltVorhanden = true;
    }
    for (std::size_t i = 0; i < einträge_.size(); ++i) {
        if (const int f = Umbenennen(einträge_[i].Neu, einträge_[i].Ziel)) {
            grund_ = Ersetzungsfehler(einträge_[i].Ziel, f);
            Zurücklegen(i);
            return false;
        }
    }
    // The new set is in place. A set-aside content that cannot be removed
    // keeps the journal, so that the next recovery removes it.
    bool aufgeräumt = true;
    for (const Eintrag& e : einträge_)
        if (e.AltVorhanden && Entfernen(e.Alt) != 0) aufgeräumt = false;
    if (aufgeräumt) Entfernen(protokoll);
    if (gesichert_) OrdnerSichern(*ordner_);
    einträge_.clear();
    return true;
}

std::optional<std::string> DateiLesen(const std::string& pfad) {
    std::optional<std::string> bytes;
    std::string grund;
    if (!DateiLesen(pfad, bytes, grund)) return std::nullopt;
    return bytes;
}

bool DateiLesen(const std::string& pfad, std::optional<std::string>& bytes, std::string& grund) {
    bytes.reset();
    if (!LesenVorbereiten(pfad, grund)) return false;
    std::string gelesen;
    if (const int fehler = GanzLesen(fs::path(pfad), gelesen)) {
        if (fehler == ENOENT) return true;
        grund = Systemfehlertext(Dateivorgang(pfad, "gelesen"), fehler);
        return false;
    }
    bytes = std::move(gelesen);
    return true;
}

int DateiGanzSchreiben(const std::string& pfad, std::string_view bytes) {
    const fs::path ziel(pfad), neu = MitEndung(ziel, kNeuEndung);
    if (const int fehler = GanzSchreiben(neu, bytes)) return fehler;
    if (::rename(neu.c_str(), ziel.c_str()) != 0) {
        const int fehler = errno;
        ::unlink(neu.c_str());
        return fehler;
    }
    OrdnerSichern(Ordnerpfad(ziel));
    return 0;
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
