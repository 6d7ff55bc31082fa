/*
 * Carries failures from where they are thrown to the message the user sees, and keeps the list of
 * open-file objects. A failure travels as a Laufzeitfehler whose Fehlerart later decides which
 * text appears. Each OffeneDatei enters the list on construction and leaves it on destruction.
 * Fehlerfalle ends the path: it closes the listed files first, then reports.
 */
#include "engines/laufzeit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engines/gemeinsam.h"
#include "engines/meldung.h"

namespace voru {
namespace {
// The list is created on first use, so even an OffeneDatei built during static initialisation
// finds it ready, and it outlives that object.
std::vector<OffeneDatei*>& Register() {
    static std::vector<OffeneDatei*> offen;
    return offen;
}
}  // namespace

void Fehler(Fehlerart art, const std::string& text) { throw Laufzeitfehler(art, text); }

std::string Systemgrund(int fehlernummer) {
    switch (fehlernummer) {
        case ENOSPC: return "Kein Speicherplatz auf dem Datenträger";
        case EDQUOT: return "Der zugeteilte Speicherplatz ist erschöpft";
        case EACCES:
        case EPERM: return "Keine Berechtigung";
        case EROFS: return "Der Datenträger ist schreibgeschützt";
        case ENOENT: return "Die Datei oder der Ordner ist nicht vorhanden";
        case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner";
        case EISDIR: return "An dieser Stelle steht ein Ordner";
        case EEXIST: return "An dieser Stelle steht bereits eine Datei";
        case ENAMETOOLONG: return "Der Name ist zu lang";
        case EMFILE:
        case ENFILE: return "Zu viele Dateien sind geöffnet";
        case EIO: return "Ein- oder Ausgabefehler des Datenträgers";
        case EFBIG: return "Die Datei ist zu groß";
        case ENOTEMPTY: return "Der Ordner ist nicht leer";
        case EBUSY: return "Die Datei wird gerade verwendet";
        default: break;
    }
    // Other codes keep their number: on Linux 32 gives "Systemfehler 32 (Broken pipe)".
    return "Systemfehler " + std::to_string(fehlernummer) + " (" + std::strerror(fehlernummer) + ")";
}

std::string Systemfehlertext(const std::string& was, int fehlernummer) {
    return was + ": " + Systemgrund(fehlernummer) + ".";
}

void Systemfehler(const std::string& was, int fehlernummer) {
    throw Laufzeitfehler(Fehlerart::Systemfehler, Systemfehlertext(was, fehlernummer));
}

std::string Dateivorgang(const std::string& datei, const std::string& tätigkeit) {
    return "Die Datei „" + datei + "“ kann nicht " + tätigkeit + " werden";
}

void SystemfehlerMelden(const std::string& text) { Meldung(text, "Fehler", Schaltflächen::OK, Symbol::Kritisch); }

OffeneDatei::OffeneDatei() { Register().push_back(this); }

OffeneDatei::~OffeneDatei() {
    auto& offen = Register();
    offen.erase(std::remove(offen.begin(), offen.end(), this), offen.end());
}

void AlleDateienSchließen() {
    // Copy first: closing may unregister.
    auto offen = Register();
    // The try sits inside the loop so that one failing file does not leave the later ones open.
    for (auto* datei : offen) {
        try {
            datei->Schließen();
        } catch (const std::exception&) {
            // Closed all the same; see the declaration.
        }
    }
}

int AnzahlOffenerDateien() { return static_cast<int>(Register().size()); }

void Fehlerfalle(const std::exception& e) {
    AlleDateienSchließen();
    // Null for other exceptions such as std::bad_alloc, which therefore end in the common
    // input-error message.
    const auto* lf = dynamic_cast<const Laufzeitfehler*>(&e);
    // Checked after closing, so an already reported failure still releases its files.
    if (lf && lf->Gemeldet) return;
    if (lf && lf->Art == Fehlerart::Systemfehler)
        SystemfehlerMelden(lf->what());
    else
        Fehlermeldung();
}

}  // namespace voru
