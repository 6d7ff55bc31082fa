/*
 * Runs a calculator window laid out by an Einfachbeschreibung; the arithmetic itself comes from
 * the derived class through Rechnen(). Form_Load fills the fields and the two choices from the
 * settings file, and the click handlers keep the chosen payment values together with their report
 * texts. "Berechnen" fills empty fields, runs the checks, calls Rechnen() and shows its texts;
 * "Drucken" writes what the controls then show as a report file. "Zurück" saves the inputs and
 * leaves, while closing through the frame leaves without saving. Both files are written under a
 * temporary name and then renamed over the old one.
 */
#include "calculators/savings_plan/einfachrechner.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/rechnerrahmen.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/wertdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

// One option button: the value that goes to the kernel and the settings file, the text beside the
// button, and the text for the report. A button's index is its place in the table plus one. Files
// keep Wert and not the index, but IntervallIndex names the yearly button by the fixed index 6, so
// that entry must stay sixth.
struct Wahl {
    std::int16_t Wert;
    const char* Caption;
    const char* Berichtstext;
};

// The buttons of the two groups, by index from 1.
const std::array<Wahl, 6> kIntervalle = {{
    {12, "monatlich", "Monatlich"},
    {6, "alle 2 Monate", "Alle 2 Monate"},
    {4, "vierteljährlich", "Vierteljährlich"},
    {3, "alle 4 Monate", "Alle 4 Monate"},
    {2, "halbjährlich", "Halbjährlich"},
    {1, "jährlich", "Jährlich"},
}};
const std::array<Wahl, 2> kFälligkeiten = {{
    {1, "1. Zahlung sofort fällig", "1. Zahlung sofort fällig"},
    {2, "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig", "1. Zahlung nach Ablauf 1. Zahlungsintervall fällig"},
}};

const char* const kBerichtsdatei = "RTF2.RTF";
const char* const kBetragsmaske = "###,0.00";
// The second text of a report line starts in this column (counted from 1).
constexpr std::size_t kZweiteSpalte = 50;

// Layout in pixels: labels left of the fields, the buttons at the right, the
// two frames across the window below the fields, the results at the bottom.
constexpr int kRand = 12;
constexpr int kLabelBreite = 250;
// Labels end at 12 + 250 = 262, which leaves 6 pixels before the fields; these end at 268 + 140 =
// 408, well short of the buttons.
constexpr int kFeldLinks = 268;
constexpr int kFeldBreite = 140;
constexpr int kZeile = 30;
constexpr int kFensterBreite = 600;
// With the button width of 120 the right edge falls at 588, one kRand inside the window width of
// 600.
constexpr int kKnopfLinks = 468;
// Room for two rows of buttons: the second starts at 32 + 24 = 56 and is 20 high, so it ends at
// 76, ten pixels above the frame's lower edge.
constexpr int kIntervallHöhe = 86;
constexpr int kFälligkeitHöhe = 60;

// These four functions stack the window from top to bottom, each building on the one before. Three
// fields give 104, then 112 for the first frame, 206 for the second and 278 for the results. The
// command buttons reach down to 82 + 27 = 109 and the frames span the window, so a description
// needs at least three fields to keep them apart.
int FelderUnten(std::size_t felder) { return 14 + kZeile * static_cast<int>(felder); }
int IntervallOben(std::size_t felder) { return FelderUnten(felder) + 8; }
int FälligkeitOben(std::size_t felder) { return IntervallOben(felder) + kIntervallHöhe + 8; }
int ErgebnisOben(std::size_t felder) { return FälligkeitOben(felder) + kFälligkeitHöhe + 12; }

Bezeichnung& Text(QWidget* eltern, const std::string& caption, int links, int oben, int breite) {
    auto* b = new Bezeichnung(eltern, caption);
    b->Position(links, oben, breite, 21);
    return *b;
}

Schaltfläche& Knopf(QWidget* eltern, const std::string& caption, int oben) {
    auto* k = new Schaltfläche(eltern, caption);
    k->Position(kKnopfLinks, oben, 120, 27);
    return *k;
}

Rahmen& Neuer_Rahmen(QWidget* eltern, int oben, int höhe) {
    auto* r = new Rahmen(eltern);
    r->Position(kRand, oben, kFensterBreite - 2 * kRand, höhe);
    return *r;
}

// A file of the data folder that could not be read or written is the
// machine's failure: the failure names the file and the system's reason.
template <class F>
void Dateiarbeit(const std::string& was, F&& arbeit) {
    // Cleared first, so that a reason left by an earlier call is not reported for this failure. If
    // the failing work sets none, EIO stands in for it.
    errno = 0;
    try {
        arbeit();
    } catch (const Laufzeitfehler& e) {
        // Only access failures are turned into a system failure with the file's name; other
        // run-time errors pass on unchanged.
        if (e.Art != Fehlerart::Zugriffsfehler) throw;
        Systemfehler(was, errno != 0 ? errno : EIO);
    }
}

// Puts the file `neu` in place of `ziel`; on failure `neu` is removed and the
// old `ziel` stays.
void Ersetzen(const std::string& neu, const std::string& ziel, const std::string& was) {
    // The overload with an error code does not throw, which leaves the chance to remove the
    // temporary file before the failure is raised.
    std::error_code fehler;
    std::filesystem::rename(neu, ziel, fehler);
    if (fehler) {
        DateiLöschen(neu);
        Systemfehler(was, fehler.value());
    }
}

// Writes the bytes beside the target and renames the result over it, so a failed write never
// leaves a half-written target. Binary mode keeps the line ends exactly as the caller put them in.
void DateiSchreiben(const std::string& ziel, const std::string& bytes, const std::string& was) {
    const std::string neu = ziel + kNeuEndung;
    std::FILE* datei = std::fopen(neu.c_str(), "wb");
    // Systemfehler has to leave the function by throwing, because the lines below use the handle
    // without another test.
    if (!datei) Systemfehler(was, errno);
    errno = 0;
    bool gut = std::fwrite(bytes.data(), 1, bytes.size(), datei) == bytes.size();
    int grund = errno;
    // Buffered bytes may reach the disk only on closing, so a failing fclose counts as a failed
    // write. Its reason is taken only when fwrite succeeded; otherwise the first reason is kept.
    if (std::fclose(datei) != 0) {
        if (gut) grund = errno;
        gut = false;
    }
    if (!gut) {
        DateiLöschen(neu);
        Systemfehler(was, grund != 0 ? grund : EIO);
    }
    Ersetzen(neu, ziel, was);
}

// Pads the first text to 49 characters so that the second starts in column 50: a label of 10
// characters gets 39 spaces. A first text of 49 characters or more gets none, and the second
// follows it directly.
std::string Zweispaltig(const std::string& erster, const std::string& zweiter) {
    const std::size_t länge = Zeichenanzahl(erster);
    return erster + Leerzeichen(länge < kZweiteSpalte - 1 ? kZweiteSpalte - 1 - länge : 0) + zweiter;
}

}  // namespace

int IntervallIndex(std::int16_t Zahlungen) {
    // Zero is the value for "no choice" and selects the yearly button. Otherwise the table
    // decides: 12 gives index 1, 4 gives index 3, and 5, which has no button, gives 0.
    if (Zahlungen == 0) return 6;
    for (std::size_t i = 0; i < kIntervalle.size(); ++i)
        if (kIntervalle[i].Wert == Zahlungen) return static_cast<int>(i) + 1;
    return 0;
}

int FälligkeitIndex(std::int16_t Zahlweise) {
    // Zero selects the first button here as well, so a choice that was reset always has a button
    // to show.
    if (Zahlweise == 0) return 1;
    for (std::size_t i = 0; i < kFälligkeiten.size(); ++i)
        if (kFälligkeiten[i].Wert == Zahlweise) return static_cast<int>(i) + 1;
    return 0;
}

// The initialisers read the parameter and not b_, because b_ is declared last in the class and is
// not yet bound while they run. Intervallfrage is placed inside Intervallrahmen, so the frame must
// stay declared before it. Only a reference to the description is kept: the description must
// outlive the window.
Einfachrechner::Einfachrechner(const Einfachbeschreibung& beschreibung)
    : Intervallrahmen(Neuer_Rahmen(this, IntervallOben(beschreibung.Felder.size()), kIntervallHöhe)),
      Intervallfrage(Text(&Intervallrahmen, beschreibung.Intervallfrage, 10, 6, 300)),
      Intervall(this),
      Fälligkeitsrahmen(Neuer_Rahmen(this, FälligkeitOben(beschreibung.Felder.size()), kFälligkeitHöhe)),
      Fälligkeit(this),
      Command1(Knopf(this, "Berechnen", 14)),
      Command2(Knopf(this, "Zurück", 82)),
      Command3(Knopf(this, "Drucken", 48)),
      b_(beschreibung) {
    Caption(b_.Caption);
    HelpContextID(13);

    for (std::size_t i = 0; i < b_.Felder.size(); ++i) {
        const int oben = 14 + kZeile * static_cast<int>(i);
        // The labels stand on the line of their field's text.
        Feldlabels.push_back(&Text(this, b_.Felder[i].Label, kRand, oben + 3, kLabelBreite));
        auto* feld = new Textfeld(this);
        feld->Position(kFeldLinks, oben, kFeldBreite, 21);
        feld->Filter(b_.Felder[i].Filter);
        Felder.push_back(feld);
        // Captured by value, so each handler keeps the number of its own field after the loop has
        // moved on. Fields without a limit get no handler.
        const int index = static_cast<int>(i);
        if (b_.Felder[i].Grenze > 0)
            QObject::connect(feld, &Textfeld::Change, this, [this, index] { Feld_Change(index); });
    }
    for (std::size_t i = 0; i < kIntervalle.size(); ++i) {
        // Three buttons to a row: the fourth, at i = 3, starts the second row at 10, 56.
        auto& knopf = Intervall.Hinzufügen(static_cast<int>(i) + 1, &Intervallrahmen, kIntervalle[i].Caption);
        knopf.Position(10 + 185 * static_cast<int>(i % 3), 32 + 24 * static_cast<int>(i / 3), 180, 20);
    }
    for (std::size_t i = 0; i < kFälligkeiten.size(); ++i) {
        auto& knopf = Fälligkeit.Hinzufügen(static_cast<int>(i) + 1, &Fälligkeitsrahmen, kFälligkeiten[i].Caption);
        knopf.Position(10, 8 + 24 * static_cast<int>(i), 540, 20);
    }
    int oben = ErgebnisOben(b_.Felder.size());
    for (const Einfachergebnis& e : b_.Ergebnisse) {
        Ergebnislabels.push_back(&Text(this, e.Label, kRand, oben + 4, kLabelBreite));
        auto* wert = new Bezeichnung(this);
        wert->Position(kFeldLinks, oben, kFeldBreite, 23);
        wert->setFrameShape(QFrame::Panel);
        wert->setFrameShadow(QFrame::Sunken);
        wert->Alignment(Textausrichtung::Rechts);
        wert->BackColor(b_.Ergebnisfarbe.Rot, b_.Ergebnisfarbe.Grün, b_.Ergebnisfarbe.Blau);
        Ergebnisse.push_back(wert);
        oben += kZeile;
    }
    // The height follows from the last result row: three fields and one result end at 278 + 30,
    // which makes the window 314 high.
    ClientGröße(kFensterBreite, oben + 6);

    // Tab order: the fields, the buttons of the groups, then the commands.
    QWidget* vorher = nullptr;
    // Links each control to the one passed before it, so the order of the calls below is the tab
    // order.
    const auto folgt = [&](QWidget* w) {
        if (vorher) QWidget::setTabOrder(vorher, w);
        vorher = w;
    };
    for (Textfeld* f : Felder) folgt(f);
    for (int i = 1; i <= static_cast<int>(kIntervalle.size()); ++i) folgt(&Intervall(i));
    for (int i = 1; i <= static_cast<int>(kFälligkeiten.size()); ++i) folgt(&Fälligkeit(i));
    // "Zurück" comes before "Drucken" in the tab order, although it stands below it in the window.
    folgt(&Command1);
    folgt(&Command2);
    folgt(&Command3);

    QObject::connect(&Intervall, &Optionsfeldgruppe::Click, this, [this](int i) { Intervall_Click(i); });
    QObject::connect(&Fälligkeit, &Optionsfeldgruppe::Click, this, [this](int i) { Fälligkeit_Click(i); });
    QObject::connect(&Command1, &Schaltfläche::Click, this, [this] { Command1_Click(); });
    QObject::connect(&Command2, &Schaltfläche::Click, this, [this] { Command2_Click(); });
    QObject::connect(&Command3, &Schaltfläche::Click, this, [this] { Command3_Click(); });
}

std::string Einfachrechner::Pfad(const std::string& datei) const { return Datenordner + "/" + datei; }

// ---- loading -------------------------------------------------------------------

void Einfachrechner::Form_Load() {
    // Set outside the guarded part, since the failure text below and every later Pfad() need it.
    Datenordner = Datenpfad();
    Geschützt([&] {
        if (!Anwendung::DatenordnerBetreten()) {
            std::error_code fehler;
            // Tries the change of folder again only to learn the system's reason. Should it
            // succeed this time, there is no reason to give and ENOENT is used.
            std::filesystem::current_path(Datenordner, fehler);
            Systemfehler("Der Datenordner „" + Datenordner + "“ kann nicht geöffnet werden",
                         fehler ? fehler.value() : ENOENT);
        }
        NachLinksOben();
        // The icon is only decoration: a missing one must not keep the saved
        // inputs from loading (a "Zurück" would then overwrite them).
        try {
            IconLaden(Symboldatei);
        } catch (const Laufzeitfehler&) {
        }
        EinstellungenLesen();
    });
}

void Einfachrechner::EinstellungenLesen() {
    std::vector<Wert> werte(b_.Felder.size());
    Wert zahlungen, zahlweise;
    // All slots are read before a control is touched, so a file that cannot be read leaves the
    // window's controls as they were.
    Dateiarbeit("Die Datei „" + std::string(b_.Einstellungsdatei) + "“ kann nicht gelesen werden", [&] {
        Einstellungsdatei datei(Pfad(b_.Einstellungsdatei), kEinfachSchlitzlänge);
        for (std::size_t i = 0; i < werte.size(); ++i) werte[i] = datei.Lesen(b_.Felder[i].Schlitz);
        zahlungen = datei.Lesen(kZahlungenSchlitz);
        zahlweise = datei.Lesen(kZahlweiseSchlitz);
        datei.Schließen();
    });

    // A damaged value loads its default; the file's other values still load.
    std::string ungültig;
    // Collects the names of the damaged values, separated by commas, so that one message at the
    // end covers them all.
    const auto melden = [&](const std::string& was) { ungültig += (ungültig.empty() ? "" : ", ") + was; };
    for (std::size_t i = 0; i < werte.size(); ++i) {
        std::string text = werte[i].Text();
        if (!text.empty() && !IstZahl(text)) {
            melden(Beschneiden(b_.Felder[i].Label));
            text.clear();
        }
        // Setting the text runs the field's limit.
        Felder[i]->Text(text);
    }
    // Gives nothing both for text that is no number and for a number whose conversion to 16 bits
    // fails, so the two are treated alike below.
    const auto ganzzahl = [](const Wert& w) -> std::optional<std::int16_t> {
        if (w.IstText() && !IstZahl(w.Text())) return std::nullopt;
        try {
            return w.Ganzzahl();
        } catch (const Laufzeitfehler&) {
            return std::nullopt;
        }
    };
    const auto gespeichert = ganzzahl(zahlungen);
    Zahlungen = gespeichert ? *gespeichert : 0;
    // A number that no button stands for counts as damaged too. A stored 5 is reported and
    // replaced by 0, which then selects the yearly button.
    if (!gespeichert || IntervallIndex(Zahlungen) == 0) {
        melden("Zahlweise");
        Zahlungen = 0;
    }
    const auto fällig = ganzzahl(zahlweise);
    Zahlweise = fällig ? *fällig : 0;
    if (!fällig || FälligkeitIndex(Zahlweise) == 0) {
        melden("Zahlungsmodus");
        Zahlweise = 0;
    }
    // Both indexes are at least 1 here: a value without a button was replaced by 0 above, and 0
    // maps to a button in both functions.
    Intervall(IntervallIndex(Zahlungen)).Value(true);
    Fälligkeit(FälligkeitIndex(Zahlweise)).Value(true);
    if (!ungültig.empty())
        Meldung("Die Datei „" + std::string(b_.Einstellungsdatei) + "“ enthält ungültige Werte (" + ungültig +
                    "). Dafür gelten die Vorgaben.",
                "OK", Schaltflächen::OK, Symbol::Ausruf);
}

// ---- the controls' handlers ------------------------------------------------------

void Einfachrechner::Intervall_Click(int Index) {
    // The value and its report text change together, so the report names the same choice the
    // kernel gets. Index 3 sets 4 payments and "Vierteljährlich".
    if (Index < 1 || Index > static_cast<int>(kIntervalle.size())) return;
    Zahlungen = kIntervalle[static_cast<std::size_t>(Index - 1)].Wert;
    Intervalltext = kIntervalle[static_cast<std::size_t>(Index - 1)].Berichtstext;
}

void Einfachrechner::Fälligkeit_Click(int Index) {
    if (Index < 1 || Index > static_cast<int>(kFälligkeiten.size())) return;
    Zahlweise = kFälligkeiten[static_cast<std::size_t>(Index - 1)].Wert;
    Fälligkeitstext = kFälligkeiten[static_cast<std::size_t>(Index - 1)].Berichtstext;
}

void Einfachrechner::Feld_Change(int feld) {
    Textfeld& f = *Felder[static_cast<std::size_t>(feld)];
    const std::string text = f.Text();
    // Clearing the field below runs this handler again; the empty text ends that second call here.
    if (text.empty()) return;
    const auto wert = ZahlLesen(text);
    // A value equal to the limit stays, and so does text that does not read as a number; the
    // latter fails only when Zahl() needs it.
    if (wert && *wert > b_.Felder[static_cast<std::size_t>(feld)].Grenze) f.Text("");
}

// ---- "Berechnen" -----------------------------------------------------------------

double Einfachrechner::Zahl(int feld) const {
    const auto wert = ZahlLesen(Felder[static_cast<std::size_t>(feld)]->Text());
    // Thrown rather than answered with a default, so that Command1_Click ends the calculation and
    // clears the results.
    if (!wert) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *wert;
}

std::int16_t Einfachrechner::Ganzzahl(int feld) const { return Ganzzahl16(Zahl(feld)); }

bool Einfachrechner::Vorgeprüft() {
    for (const Einfachprüfung& p : b_.Prüfungen) {
        // The second field is read only when the first is 0, so an unreadable second field beside
        // a nonzero first one does not fail here. The first check that finds both at 0 ends the
        // loop.
        if (Zahl(p.Erstes) != 0 || Zahl(p.Zweites) != 0) continue;
        Meldung(p.Meldung, "OK", Schaltflächen::OK);
        Felder[static_cast<std::size_t>(p.Fokus)]->SetFocus();
        return false;
    }
    return true;
}

void Einfachrechner::Command1_Click() {
    // Has to come before the checks, which read the fields with Zahl() and would fail on one left
    // empty.
    for (int i : b_.LeerAufNull)
        if (Felder[static_cast<std::size_t>(i)]->Text().empty()) Felder[static_cast<std::size_t>(i)]->Text("0");
    std::optional<std::vector<std::string>> ergebnis;
    bool angehalten = false;
    // A field that is no number for the checks or the kernel computes nothing.
    const bool gelesen = Geschützt([&] {
        angehalten = !Vorgeprüft();
        if (!angehalten) ergebnis = Rechnen();
    });
    // A check that stopped has said why; the fields and the result stay.
    if (angehalten) return;
    // A failed calculation shows no result: the one shown before belongs to
    // other inputs, and the report would print it beside these.
    for (std::size_t i = 0; i < Ergebnisse.size(); ++i)
        Ergebnisse[i]->Caption(ergebnis && i < ergebnis->size() ? (*ergebnis)[i] : std::string());
    // Reached without a run-time error, even when Rechnen() returned nothing: the amounts are then
    // still rewritten, though the results are blank. After a run-time error the fields keep what
    // was typed.
    if (!gelesen) return;
    for (int i : b_.Beträge) {
        Textfeld& feld = *Felder[static_cast<std::size_t>(i)];
        // Rewritten only after the calculation, which therefore used all digits typed. The next
        // "Berechnen" reads the text with two decimals.
        if (const auto wert = ZahlLesen(feld.Text())) feld.Text(Formatieren(*wert, kBetragsmaske));
    }
}

// ---- "Zurück" and closing ----------------------------------------------------------

bool Einfachrechner::EinstellungenSchreiben() {
    const std::string datei = b_.Einstellungsdatei;
    // Checked before anything is written, so that the file stays whole.
    const std::size_t höchstens = kEinfachSchlitzlänge - 4;
    for (std::size_t i = 0; i < Felder.size(); ++i) {
        // Measured in Windows-1252, where an umlaut takes one byte and not two as in UTF-8. The
        // slots of 100 bytes leave at most 96 for the text.
        if (NachWindows1252(Felder[i]->Text()).size() <= höchstens) continue;
        Meldung("Die Eingabe „" + Beschneiden(b_.Felder[i].Label) + "“ ist zu lang für die Datei „" + datei +
                    "“ (höchstens " + std::to_string(höchstens) +
                    " Zeichen). Es wurde nichts gespeichert; bitte kürzen Sie die Eingabe.",
                "OK", Schaltflächen::OK, Symbol::Ausruf);
        Felder[i]->SetFocus();
        // False keeps the window open, because Command2_Click leaves only after a successful save;
        // the focus is already on the field to shorten.
        return false;
    }
    // Written aside and then put in place of the old file, so that a failure
    // leaves the inputs saved last.
    return Geschützt([&] {
        const std::string was = "Die Datei „" + datei + "“ kann nicht gespeichert werden";
        const std::string ziel = Pfad(datei);
        const std::string neu = ziel + kNeuEndung;
        // A leftover temporary file has to go first: copy_file refuses an existing target, and
        // without an old settings file its stale slots would end up in the new one.
        DateiLöschen(neu);
        try {
            // The slots this window does not write keep what the file held.
            if (std::filesystem::is_regular_file(ziel)) {
                std::error_code fehler;
                std::filesystem::copy_file(ziel, neu, fehler);
                if (fehler) Systemfehler(was, fehler.value());
            }
            Dateiarbeit(was, [&] {
                Einstellungsdatei einstellungen(neu, kEinfachSchlitzlänge);
                for (std::size_t i = 0; i < Felder.size(); ++i)
                    einstellungen.Schreiben(b_.Felder[i].Schlitz, Feldwert(Felder[i]->Text()));
                einstellungen.Schreiben(kZahlungenSchlitz, Wert(Zahlungen));
                einstellungen.Schreiben(kZahlweiseSchlitz, Wert(Zahlweise));
                // Closed inside the guarded work, so that a failure on closing is reported with
                // the file's name, and before the rename below.
                einstellungen.Schließen();
            });
        } catch (...) {
            DateiLöschen(neu);
            throw;
        }
        // Outside the try block, because Ersetzen removes the temporary file itself when the
        // rename fails.
        Ersetzen(neu, ziel, was);
    });
}

void Einfachrechner::Zurückkehren() {
    // With a main window to go back to, the detailed calculator is shown if its hook is set;
    // without one the application ends.
    if (Anwendung::ZurückZumHauptfenster()) {
        if (const auto& zeigen = b_.Rückkehr()) zeigen();
    } else {
        Anwendung::Beenden();
    }
}

void Einfachrechner::Verlassen() {
    // Asked before Zurückkehren, which may end the application. Only when the main window remains
    // is this window hidden and unloaded here.
    const bool bleibt = Anwendung::ZurückZumHauptfenster();
    Zurückkehren();
    if (!bleibt) return;
    Verbergen();
    Entladen();
}

void Einfachrechner::Command2_Click() {
    if (EinstellungenSchreiben()) Verlassen();
}

void Einfachrechner::Form_QueryUnload(bool& /*Cancel*/, Entlademodus modus) {
    // An unload in any other mode passes without effect. Cancel is left untouched, so this handler
    // never holds up the closing.
    if (modus != Entlademodus::Rahmen) return;
    // Closed through the frame: nothing is saved.
    AlleDateienSchließen();
    Zurückkehren();
}

// ---- "Drucken" ---------------------------------------------------------------------

std::vector<std::string> Einfachrechner::Berichtszeilen() const {
    // Four lines of heading, one for each field, two for the choices, one for each result and
    // three at the end: three fields and one result make 13 lines. The texts come from the
    // controls as they stand, so amounts appear in the form "Berechnen" gave them.
    std::vector<std::string> zeilen = {"", "", Caption(), " "};
    for (std::size_t i = 0; i < Felder.size(); ++i)
        zeilen.push_back(Zweispaltig(Feldlabels[i]->Caption(), Felder[i]->Text()));
    zeilen.push_back(Zweispaltig("Zahlweise", Intervalltext));
    zeilen.push_back(Zweispaltig("Zahlungsmodus", Fälligkeitstext));
    for (std::size_t i = 0; i < Ergebnisse.size(); ++i)
        zeilen.push_back(Zweispaltig(Ergebnislabels[i]->Caption(), Ergebnisse[i]->Caption()));
    zeilen.push_back(" ");
    zeilen.push_back(" ");
    zeilen.push_back(Fußzeile);
    return zeilen;
}

void Einfachrechner::Command3_Click() {
    const bool geschrieben = Geschützt([&] {
        std::string text;
        // Every line, the last one included, ends with CR LF; the conversion to Windows-1252 then
        // takes the finished text in one go.
        for (const std::string& zeile : Berichtszeilen()) text += zeile + "\r\n";
        DateiSchreiben(Pfad(kBerichtsdatei), NachWindows1252(text),
                       std::string("Die Datei „") + kBerichtsdatei + "“ kann nicht geschrieben werden");
    });
    // An older report is not shown in place of this one.
    if (!geschrieben) return;
    // Shown only once the report has replaced the old file; with no hook set, the file is written
    // and nothing opens.
    if (const auto& zeigen = Rechnerrahmen::ErgebnistextZeigen()) zeigen();
}

}  // namespace voru
