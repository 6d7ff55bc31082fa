/*
 * Stores typed values in slots of fixed length, either directly in a file (Wertdatei) or in a copy
 * of its bytes in memory (Wertabbild). Both go through SchlitzLesen and SchlitzFüllen, so they
 * share one slot format and one set of rules for damaged or oversized values. A slot is built in a
 * buffer first and copied to its place once the value is known to fit. The Mandantenliste uses the
 * same kind of record file with its own layout without tags. Text is UTF-8 in memory and
 * Windows-1252 in the slot.
 */
#include "engines/wertdatei.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {
namespace {

// These numbers stand in the files, so changing one would make slots already written read as empty
// or as another type.
constexpr std::int16_t kTagLeer = 0;
constexpr std::int16_t kTagGanzzahl = 2;
constexpr std::int16_t kTagText = 8;

std::int16_t Int16Lesen(const char* p) {
    std::int16_t w;
    std::memcpy(&w, p, 2);
    return w;
}
// Lengths are read unsigned: damaged bytes FF FF give 65535 rather than -1, so the comparison with
// the bytes present can reject them.
std::uint16_t Uint16Lesen(const char* p) {
    std::uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
}
void Int16Schreiben(char* p, std::int16_t w) { std::memcpy(p, &w, 2); }

void ZuLangMelden(const std::string& was, const std::string& datei, std::size_t höchstens) {
    Meldung(was + " ist zu lang für die Datei \"" + datei + "\" und wird nicht gespeichert (höchstens " +
                std::to_string(höchstens) + " Zeichen).",
            "OK", Schaltflächen::OK, Symbol::Ausruf);
}

}  // namespace

// --- Wert -------------------------------------------------------------------

Wert::Wert(int zahl) {
    // Checked before the cast, which would turn 32768 into -32768.
    if (zahl < -32768 || zahl > 32767) Fehler(Fehlerart::Überlauf, "Überlauf");
    wert_ = static_cast<std::int16_t>(zahl);
}

// With the default, an empty field comes back as the integer 0, whose Text() is "0". A "0" typed
// into the field is stored as text, so IstGanzzahl() tells the two apart.
Wert Feldwert(const std::string& text, std::int16_t leer) {
    return text.empty() ? Wert(leer) : Wert(text);
}

std::string Wert::Text() const {
    if (IstGanzzahl()) return std::to_string(std::get<std::int16_t>(wert_));
    if (IstText()) return std::get<std::string>(wert_);
    return {};
}

std::int16_t Wert::Ganzzahl() const {
    if (IstGanzzahl()) return std::get<std::int16_t>(wert_);
    // This is the empty value; an empty text is a different state and goes through ZahlLesen
    // below.
    if (IstLeer()) return 0;
    const auto zahl = ZahlLesen(std::get<std::string>(wert_));
    if (!zahl) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return Ganzzahl16(*zahl);
}

// The method bears the name of the type, so inside the class the type has to be written
// voru::ZahlOderText.
ZahlOderText Wert::ZahlOderText() const {
    if (IstGanzzahl()) return voru::ZahlOderText(static_cast<int>(std::get<std::int16_t>(wert_)));
    if (IstText()) return voru::ZahlOderText(std::get<std::string>(wert_));
    return {};
}

// --- Wertdatei --------------------------------------------------------------

Wertdatei::Wertdatei(const std::string& name, std::size_t schlitzlänge) : datei_(name, schlitzlänge) {}

namespace {

// One slot's value from its bytes, of which the file held `vorhanden`.
Wert SchlitzLesen(const char* puffer, std::size_t vorhanden) {
    if (vorhanden < 2) return {};
    switch (Int16Lesen(puffer)) {
        case kTagGanzzahl:
            if (vorhanden < 4) return {};
            return Wert(Int16Lesen(puffer + 2));
        case kTagText: {
            if (vorhanden < 4) return {};
            const std::size_t n = Uint16Lesen(puffer + 2);
            // A text of 10 characters needs 14 bytes; when the file ends after 12 of them, the
            // slot reads as empty rather than as a shortened text.
            if (4 + n > vorhanden) return {};  // beyond the slot or cut off by the file's end
            return Wert(AusWindows1252(std::string_view(puffer + 4, n)));
        }
        default: return {};  // empty, or a tag this program never writes
    }
}

// Tag and length take 4 bytes, so a slot of 500 takes a text of 496. The comparison keeps the
// unsigned subtraction from wrapping for shorter slots, and the cap of 32767 keeps the length
// within the 16-bit integer that SchlitzFüllen writes.
std::size_t Textplatz(std::size_t länge) {
    const std::size_t platz = länge > 4 ? länge - 4 : 0;
    return platz < 32767 ? platz : 32767;
}

// A slot's bytes for the value (the rest zero); false, said with a message,
// when the value does not fit.
bool SchlitzFüllen(const Wert& wert, std::size_t länge, const std::string& datei, char* puffer) {
    // The callers store the whole slot, zeros included, so the tail of a longer earlier text does
    // not survive.
    std::memset(puffer, 0, länge);
    if (wert.IstText()) {
        const std::string bytes = NachWindows1252(wert.Text());
        // The limit applies to the converted bytes: "ä" takes two bytes in UTF-8 but one in the
        // slot.
        if (bytes.size() > Textplatz(länge)) {
            ZuLangMelden("Der Wert", datei, Textplatz(länge));
            return false;
        }
        Int16Schreiben(puffer, kTagText);
        Int16Schreiben(puffer + 2, static_cast<std::int16_t>(bytes.size()));
        std::memcpy(puffer + 4, bytes.data(), bytes.size());
    } else if (wert.IstGanzzahl()) {
        if (länge < 4) {
            ZuLangMelden("Der Wert", datei, 0);
            return false;
        }
        Int16Schreiben(puffer, kTagGanzzahl);
        Int16Schreiben(puffer + 2, wert.Ganzzahl());
    } else {
        if (länge < 2) {
            ZuLangMelden("Der Wert", datei, 0);
            return false;
        }
        Int16Schreiben(puffer, kTagLeer);
    }
    return true;
}

}  // namespace

std::size_t Wertdatei::HöchsteTextlänge() const { return Textplatz(datei_.Satzlänge()); }

Wert Wertdatei::Lesen(long slot) {
    std::vector<char> puffer(datei_.Satzlänge());
    const std::size_t vorhanden = datei_.Lesen(slot, puffer.data());
    return SchlitzLesen(puffer.data(), vorhanden);
}

bool Wertdatei::Schreiben(long slot, const Wert& wert) {
    std::vector<char> puffer(datei_.Satzlänge());
    // The value is checked and encoded before the file is touched, which is why a refusal leaves
    // the slot as it was.
    if (!SchlitzFüllen(wert, puffer.size(), datei_.Name(), puffer.data())) return false;
    datei_.Schreiben(slot, puffer.data());
    datei_.Sichern();
    return true;
}

// --- Wertabbild -------------------------------------------------------------

Wertabbild::Wertabbild(std::string name, std::size_t schlitzlänge, std::string bytes)
    : name_(std::move(name)), länge_(schlitzlänge), bytes_(std::move(bytes)) {
    // A length of zero would put every slot at byte 0. The message takes name_ because name has
    // already been moved from.
    if (länge_ == 0) Fehler(Fehlerart::UnzulässigerAufruf, "Unzulässige Satzlänge: " + name_);
}

// Slot 3 of length 500 starts at byte 1000. The number is checked first because slot 0 would wrap
// to a huge offset.
std::size_t Wertabbild::Versatz(long slot) const {
    if (slot < 1 || slot > kHöchsteSatzanzahl) Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
    return static_cast<std::size_t>(slot - 1) * länge_;
}

Wert Wertabbild::Lesen(long slot) const {
    const std::size_t versatz = Versatz(slot);
    std::vector<char> puffer(länge_, '\0');
    // With 1200 bytes and slots of 500, slot 3 has 200 bytes present; slot 4 starts past the end,
    // has none and reads as empty.
    const std::size_t vorhanden = bytes_.size() > versatz ? std::min(länge_, bytes_.size() - versatz) : 0;
    std::memcpy(puffer.data(), bytes_.data() + versatz, vorhanden);
    return SchlitzLesen(puffer.data(), vorhanden);
}

bool Wertabbild::Schreiben(long slot, const Wert& wert) {
    const std::size_t versatz = Versatz(slot);
    std::vector<char> puffer(länge_);
    if (!SchlitzFüllen(wert, länge_, name_, puffer.data())) return false;
    // Slots skipped by the growth are filled with zeros, which is the tag for empty: writing slot
    // 5 of length 500 into an empty image makes it 2500 bytes long, with slots 1 to 4 empty.
    if (bytes_.size() < versatz + länge_) bytes_.resize(versatz + länge_, '\0');
    std::memcpy(bytes_.data() + versatz, puffer.data(), länge_);
    return true;
}

// --- Mandantenliste ---------------------------------------------------------

namespace {
constexpr std::size_t kHöchsteNamenslänge = Mandantenliste::kHöchsteNamenslänge;

// Stops at 100 so that slot 101, which holds the index, cannot be read or overwritten as a name.
void NamensschlitzPrüfen(long slot) {
    if (slot < 1 || slot > Mandantenliste::kAnzahl)
        Fehler(Fehlerart::FalscheSatznummer, "Falsche Datensatznummer");
}
}  // namespace

Mandantenliste::Mandantenliste(const std::string& name) : datei_(name, kSchlitzlänge) {}

std::string Mandantenliste::Name(long slot) {
    NamensschlitzPrüfen(slot);
    std::vector<char> puffer(kSchlitzlänge);
    const std::size_t vorhanden = datei_.Lesen(slot, puffer.data());
    if (vorhanden < 2) return {};
    const std::size_t n = Uint16Lesen(puffer.data());
    // There is no tag here, so the text starts at byte 2 and a length reaching past the bytes read
    // gives an empty name.
    if (2 + n > vorhanden) return {};
    return AusWindows1252(std::string_view(puffer.data() + 2, n));
}

bool Mandantenliste::NameSchreiben(long slot, const std::string& name) {
    NamensschlitzPrüfen(slot);
    const std::string bytes = NachWindows1252(name);
    if (bytes.size() > kHöchsteNamenslänge) {
        ZuLangMelden("Der Name", datei_.Name(), kHöchsteNamenslänge);
        return false;
    }
    std::vector<char> puffer(kSchlitzlänge, '\0');
    Int16Schreiben(puffer.data(), static_cast<std::int16_t>(bytes.size()));
    std::memcpy(puffer.data() + 2, bytes.data(), bytes.size());
    datei_.Schreiben(slot, puffer.data());
    datei_.Sichern();
    return true;
}

std::int16_t Mandantenliste::Index() {
    std::vector<char> puffer(kSchlitzlänge);
    const std::size_t vorhanden = datei_.Lesen(kIndexSchlitz, puffer.data());
    if (vorhanden < 2) return 0;
    const std::int16_t index = Int16Lesen(puffer.data());
    // A stored 100 or -1 gives 0, so the result can be used as a data set number without another
    // check. IndexSchreiben stores its argument as given; the range is applied here, on reading.
    return index >= 0 && index < kAnzahl ? index : 0;
}

void Mandantenliste::IndexSchreiben(std::int16_t index) {
    std::vector<char> puffer(kSchlitzlänge, '\0');
    Int16Schreiben(puffer.data(), index);
    datei_.Schreiben(kIndexSchlitz, puffer.data());
    datei_.Sichern();
}

}  // namespace voru
