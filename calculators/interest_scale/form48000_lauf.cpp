// The statement run behind the tab "Zinsstaffel berechnen": checks the
// inputs, writes the crediting dates, merges payments, conditions and
// crediting dates into "Lösungsdatei" and has the engine complete it.
//
// Every step that fails stops the run with one message: a statement is never
// computed or shown from a partial or stale work file.

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "calculators/common/fehlerfalle.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/staffel.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

const char* const kKeineZahlungen = "Es existieren keine Zahlungsdaten. Eine Berechnung ist nicht möglich";
const char* const kKeineZinsen =
    "Es existieren keine Zinsdaten. Eine Berechnung ist nicht möglich. Geben Sie im Register Zinssätze die "
    "Zinsdaten ein und beenden Sie die Eingabe durch Drücken des Buttons <Eingabe übernehmen>.";

void Hinweis(const char* text) { Meldung(text, "OK", Schaltflächen::OK); }

Datum DatumAusText(const std::string& text) {
    const auto d = DatumLesen(text);
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + text);
    return *d;
}

// The engine computes in floating point, where the run-time reports an
// overflow: a balance that outgrows it (a high rate over centuries) comes back
// infinite. Such a statement is removed, so that no view, chart, report or
// rate is built from it, and the run takes the failure path. The records are
// the ones the engine has just written to the file.
void StaffelEndlichPrüfen(const char* sätze, long anzahl) {
    bool endlich = true;
    for (long t = 1; t <= anzahl && endlich; ++t) {
        const Staffelfelder s(sätze + static_cast<std::size_t>(t - 1) * Staffelsatz::kLänge);
        for (const double wert : {s.Zinsen(), s.KumZinsen(), s.Zinsgutschrift(), s.Kontostand()})
            endlich = endlich && std::isfinite(wert);
    }
    if (!endlich) {
        DateiLöschen(kLösungsdatei);
        Fehler(Fehlerart::Überlauf, "Überlauf: " + std::string(kLösungsdatei));
    }
}

}  // namespace

void Form48000::Zinsstaffelberechnung() {
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    if (!Zahlungen.ZahlungenSortieren() || !ZinsdatenSortieren()) return;
    rechenok2();
    if (Eingabefehler == 1) {
        MauszeigerSetzen(Mauszeiger::Normal);
        return;
    }
    Grid.Visible(false);
    Frame.NachVorn(4);
    // The statement is about to be rebuilt: no figure of the last one may
    // stand beside the new one.
    EffektivzinsVergessen();
    for (void (Form48000::*schritt)() :
         {&Form48000::zinsdatumszahlungsreihe, &Form48000::dateienmischen, &Form48000::rechnenok}) {
        (this->*schritt)();
        if (Eingabefehler == 1) {
            MauszeigerSetzen(Mauszeiger::Normal);
            return;
        }
    }
    MauszeigerSetzen(Mauszeiger::Sanduhr);
    berechnet_.reset();
    if (!Geschützt([&] {
            long anzahl = 0;
            std::unique_ptr<char[]> sätze =
                Staffelberechnung(kLösungsdatei, static_cast<std::int16_t>(Combo3.ListIndex()), anzahl);
            StaffelEndlichPrüfen(sätze.get(), anzahl);
            // The view below shows them without reading the file again.
            berechnet_.emplace(std::move(sätze), anzahl);
        }))
        return;

    switch (Combo4.ListIndex()) {
        case 0:
            Lösungsanzeige2();
            Gesamtzahlungssumme.Caption(Formatieren(Zahlungssumme, "###,#0.00"));
            EV.Caption(Formatieren(Endstand, "###,#0.00"));
            Zinssumme = Endstand - Zahlungssumme;
            Geszins.Caption(Formatieren(Zinssumme, "###,#0.00"));
            break;
        case 1: Lösungsanzeige(); break;
        case 2: Lösungsanzeige3(); break;
        case 3: Lösungsanzeige4(); break;
        default: break;
    }
    berechnet_.reset();  // a later view reads the file
    if (TabStrip1.Anzahl() < 6) {
        ezins.Caption("");
        Label26.Visible(false);
        ezins.Visible(false);
        Label28.Visible(false);
    }
    MauszeigerSetzen(Mauszeiger::Normal);
    ezins.Caption("");
}

bool Form48000::EingabedateienPrüfen() {
    if (Satzanzahl(kZahlungsdatei) == 0) {
        Hinweis(kKeineZahlungen);
        Eingabefehler = 1;
        TabStrip1.Auswählen(1);
        return false;
    }
    if (Satzanzahl(kZinsdatei) == 0) {
        Hinweis(kKeineZinsen);
        Eingabefehler = 1;
        TabStrip1.Auswählen(2);
        return false;
    }
    return true;
}

void Form48000::rechenok2() {
    Eingabefehler = 0;
    const bool gut = Geschützt([&] {
        if (Kontodatum.Text().empty()) {
            Hinweis("Das Kontoschluss/-berechnungsdatum fehlt");
            Eingabefehler = 1;
            TabStrip1.Auswählen(3);
            Kontodatum.SetFocus();
            return;
        }
        EingabedateienPrüfen();
        AlleDateienSchließen();
    });
    if (!gut) Eingabefehler = 1;
}

// A statement too large for a record file is no fault of a single input:
// its own message, and the closing date where most often it is changed.
static void Überlaufmelden(Form48000& f, const Staffelüberlauf& e) {
    AlleDateienSchließen();
    MauszeigerSetzen(Mauszeiger::Normal);
    Hinweis(e.what());
    f.Eingabefehler = 1;
    f.TabStrip1.Auswählen(3);
    f.Kontodatum.SetFocus();
}

void Form48000::zinsdatumszahlungsreihe() {
    const bool gut = Geschützt([&] {
        DateiLöschen(kTermindatei);
        const Datum k = DatumAusText(Kontodatum.Text());
        // The payments are sorted: the first one is the earliest.
        std::optional<std::string> erstesDatum;
        {
            Satzdatei zahlungen(kZahlungsdatei, Staffelsatz::kLänge);
            if (zahlungen.Anzahl() > 0) erstesDatum = StaffelsatzLesen(zahlungen, 1).Datum;
            zahlungen.Schließen();
        }
        if (!erstesDatum) {
            Hinweis(kKeineZahlungen);
            Eingabefehler = 1;
            TabStrip1.Auswählen(1);
            AlleDateienSchließen();
            return;
        }
        const Datum d0 = DatumAusText(*erstesDatum);
        try {
            ZinstermineSchreiben(kTermindatei, Zinstermine(d0, Combo1.ListIndex(), k));
        } catch (const Staffelüberlauf& e) {
            Überlaufmelden(*this, e);
            return;
        }
        AlleDateienSchließen();
    });
    if (!gut) Eingabefehler = 1;
}

void Form48000::dateienmischen() {
    const bool gut = Geschützt([&] {
        const Datum k = DatumAusText(Kontodatum.Text());
        if (!EingabedateienPrüfen()) return;
        try {
            DateienMischen(kZahlungsdatei, kZinsdatei, kTermindatei, kLösungsdatei, k);
        } catch (const Staffelüberlauf& e) {
            Überlaufmelden(*this, e);
            return;
        }
        AlleDateienSchließen();
    });
    if (!gut) Eingabefehler = 1;
}

void Form48000::rechnenok() {
    Eingabefehler = 0;
    const bool gut = Geschützt([&] {
        Satzdatei datei(kLösungsdatei, Staffelsatz::kLänge);
        const long n = datei.Anzahl();
        const std::int16_t art = StaffelsatzLesen(datei, 1).Satzart;
        // A closing date after the first condition but before the first
        // payment leaves conditions and the closing record only: a statement
        // of nothing, which the message of a single record describes as well.
        bool zahlung = false;
        for (long t = 1; t <= n && !zahlung; ++t) zahlung = StaffelsatzLesen(datei, t).Satzart == kSatzartZahlung;
        datei.Schließen();
        if (n == 1 || (n > 1 && !zahlung)) {
            Hinweis("Das Datum für den Kontoabschluss liegt vor dem ersten Zahlungsdatum.");
            Eingabefehler = 1;
            TabStrip1.Auswählen(3);
            Kontodatum.SetFocus();
        } else if (art != kSatzartKonditionen) {
            Hinweis(
                "Eine Berechnung ist nicht möglich, da für die erste Zahlung keine gültigen Zinssätze existieren, "
                "bzw. die Gültigkeit der Zinskonditionen erst nach dem ersten Zahlungsdatum beginnt.");
            Eingabefehler = 1;
            TabStrip1.Auswählen(2);
        }
    });
    if (!gut) Eingabefehler = 1;
}

}  // namespace voru
