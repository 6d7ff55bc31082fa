// The inputs of the data page: their check before a calculation and the
// month-end option of the instalment dates.

#include "calculators/savings_plan/sparplanfenster.h"
#include "calculators/common/zahlungsdaten.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

// The text is parsed at each call. Fehler must not return for an unreadable text, because the
// result is dereferenced right after it.
double Feldzahl(const Textfeld& feld) {
    const auto z = ZahlLesen(feld.Text());
    if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + feld.Text());
    return *z;
}

// The date becomes a day number, so the checks below can compare two dates with plain < and <=.
long Feldtag(const Textfeld& feld) {
    const auto d = DatumLesen(feld.Text());
    if (!d) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich: " + feld.Text());
    return Tageszahl(*d);
}

namespace {

double Zahl(const Textfeld& feld) { return Feldzahl(feld); }
long Tag(const Textfeld& feld) { return Feldtag(feld); }

int Jahr(const Textfeld& feld) { return AusTageszahl(Tag(feld)).Jahr; }

}  // namespace

// Reporting does not end the check: each caller has to return itself. Berechnen sees the failure
// only through Eingabefehler, which stays 1 until the next check resets it.
void Sparplanfenster::Prüfungsfehler(const std::string& text, QWidget& feld) {
    Meldung(text, "OK", Schaltflächen::OK);
    Eingabefehler = 1;
    feld.setFocus(Qt::OtherFocusReason);
    TabStrip1.Auswählen(1);
}

// The first failed rule is reported and ends the check. The order matters: the tests for missing
// texts come before the conversions, since Tag and Zahl raise a type error instead of naming the
// field to fill in.
void Sparplanfenster::Eingabeprüfung() {
    Eingabefehler = 0;
    Abschalten(ezins, art_.Effektivzinsanzeige, art_.PrüfungZeigtEffzins);
    Abschalten(Label12, art_.Effektivzinsanzeige, art_.PrüfungZeigtEffzins);
    // The 0 is written into the window itself, so Planwerte later reads the same value that was
    // checked here.
    for (Feld f : art_.Nullfelder) {
        auto& feld = dynamic_cast<Textfeld&>(Element(f));
        if (feld.Text().empty()) feld.Text("0");
    }
    if (Zeichenanzahl(ratdatum1.Text()) < 3) {
        Prüfungsfehler("Bitte das 1. Spardatum eingeben.", ratdatum1);
        return;
    }
    // Without an initial capital the start date follows the first instalment. This must happen
    // before the date checks, which then see equal dates and pass the first comparison.
    if (art_.AnfdatumNachRatdatum && art_.MitAnfVermögen && Zahl(AnfVermögen) == 0) Anfdatum.Text(ratdatum1.Text());
    // A window with its own steps uses them in place of everything below; no finding means the
    // inputs pass.
    if (art_.Prüfschritte) {
        if (const auto befund = art_.Prüfschritte(*this)) Prüfungsfehler(befund->Text, Element(befund->Element));
        return;
    }
    if (Zeichenanzahl(Anfdatum.Text()) < 3) {
        Prüfungsfehler("Bitte das Anfangsdatum eingeben", Anfdatum);
        return;
    }
    if (Enddatum.Text().empty()) {
        Prüfungsfehler("Bitte das Enddatum eingeben", Enddatum);
        return;
    }
    if (art_.MitZinssatz && Voru.Text().empty()) {
        Prüfungsfehler("Bitte den Zinssatz eingeben", Voru);
        return;
    }
    if (art_.MitVwert && !art_.ZielLeerText.empty() && Vwert.Text().empty()) {
        Prüfungsfehler(art_.ZielLeerText, Vwert);
        return;
    }
    // The first instalment may fall on the start day itself, but the end date must be at least one
    // day later.
    const long anfang = Tag(Anfdatum);
    if (Tag(ratdatum1) < anfang) {
        Prüfungsfehler("Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.", ratdatum1);
        return;
    }
    if (Tag(Enddatum) <= anfang) {
        Prüfungsfehler("Das Enddatum muss nach dem Anfangsdatum liegen.", Enddatum);
        return;
    }
    // Calendar years are subtracted, not elapsed time: 01.01.2000 to 31.12.2150 gives 150 and
    // passes, while 31.12.2000 to 01.01.2151 gives 151 and is refused.
    if (Jahr(Enddatum) - Jahr(Anfdatum) > 150) {
        Prüfungsfehler("Zwischen End- und Anfangsdatum dürfen nur bis zu 150 Jahre liegen.", Enddatum);
        return;
    }
    if (art_.ZielUndAnfangNullPrüfen && Zahl(Vwert) == 0 && Zahl(AnfVermögen) == 0) {
        Prüfungsfehler("Die Differenz zwischen Anfangs- und Endvermögen ist für die Berechnung zu gering.", Vwert);
        return;
    }
    const bool dyn = Check2.Value() == 1;
    if (dyn && Zahl(Anzahl) == 0) {
        Prüfungsfehler("Sie haben Dynamisierung gewählt. Die Anzahl der Zahlungen,nach denen eine Anpassung der "
                       "Sparrate erfolgt, muss grösser als '0' sein.",
                       Anzahl);
        return;
    }
    if (dyn && Check3.Value() == 1 && Zahl(DynAnz) == 0) {
        Prüfungsfehler("Sie haben Dynamisierung gewählt. Die Anzahl der Dynamisierungsstufen muss bei einer "
                       "Begrenzug größer als '0' sein. ",
                       DynAnz);
        return;
    }
    // Each limit is read only while its box is ticked, so an unused field cannot raise a type
    // error. Equality is refused too: a rate of 100 with a maximum of 100 fails.
    if (!art_.SparratengrenzenPrüfen || !dyn) return;
    if (Check4.Value() == 1 && Zahl(Betrag) >= Zahl(MaxSparrate)) {
        Prüfungsfehler("Der maximale Sparbetrag muss größer sein als der Anfangssparbetrag", MaxSparrate);
        return;
    }
    if (Check5.Value() == 1 && Zahl(Betrag) <= Zahl(MinSparrate)) {
        Prüfungsfehler("Der minimale Sparbetrag muss kleiner sein als der Anfangssparbetrag", MinSparrate);
        return;
    }
}

void Sparplanfenster::MonatsletzterAnzeigen() {
    // A stored text that is no date offers no option; the input check
    // reports it when a calculation is asked for.
    bool anbieten = false;
    if (DatumLesen(ratdatum1.Text())) anbieten = MonatsletzterAnbieten(ratdatum1.Text());
    if (anbieten) {
        Abschalten(Check1, art_.Monatsendoption, true);
        return;
    }
    // The tick is removed before the option is withdrawn, because Planwerte reads the box without
    // asking whether it is on offer.
    Check1.Value(0);
    Abschalten(Check1, art_.Monatsendoption, false);
}

void Sparplanfenster::ratdatum1_LostFocus() {
    // A text shorter than ten characters, the length of 01.01.2024, leaves the option as it
    // stands.
    if (Zeichenanzahl(ratdatum1.Text()) >= 10) MonatsletzterAnzeigen();
}

// Berechnen calls this after the checks. Fields the window does not have are not read and keep the
// defaults of Sparplan; a text that cannot be converted still raises an error here.
Sparplan Sparplanfenster::Planwerte() const {
    Sparplan p;
    if (art_.MitAnfVermögen) p.Anfangsvermögen = Zahl(AnfVermögen);
    p.Anfdatum = Anfdatum.Text();
    p.Ratdatum = ratdatum1.Text();
    if (art_.MitBetrag) p.Sparrate = Zahl(Betrag);
    p.Zahlungsintervall = Zahlungsintervall;
    p.Monatsletzter = Check1.Value() == 1;
    // The dynamisation fields count only while their boxes are ticked.
    Dynamisierung& d = p.Dyn;
    d.Ein = Check2.Value() == 1;
    if (d.Ein) {
        d.Anzahl = Zahl(Anzahl);
        d.Delta = Zahl(Delta);
    }
    // Windows with a unit button take the step and its unit alone; Delta2, the number of steps and
    // the rate limits are left unread even if filled.
    if (art_.DeltaMitEinheit) {
        d.NurMitDelta = true;
        d.InEuro = Command6.Caption() == "€";
        p.ErsteRateVorgang = "Rate";
        p.RatenVorgang = "rate";
    } else if (d.Ein) {
        d.Delta2 = Zahl(Delta2);
        d.Stufenbegrenzung = Check3.Value() == 1;
        if (d.Stufenbegrenzung) d.DynAnz = Zahl(DynAnz);
        d.Höchstbegrenzung = Check4.Value() == 1;
        if (d.Höchstbegrenzung) d.MaxSparrate = Zahl(MaxSparrate);
        d.Mindestbegrenzung = Check5.Value() == 1;
        if (d.Mindestbegrenzung) d.MinSparrate = Zahl(MinSparrate);
    }
    p.Enddatum = Enddatum.Text();
    if (art_.MitVwert) p.Zielwert = Zahl(Vwert);
    // Both forms of the rate are filled from one field. Sparratenstart prefers Voru when it is set
    // and falls back to Zinssatz.
    if (art_.MitZinssatz) {
        p.Voru = Zahl(Voru);
        p.Zinssatz = Satz32(*p.Voru);
    }
    // Rows are appended as they stand in the table, so the plan inherits the order made by
    // ZinsänderungenSortieren.
    if (art_.MitZinsänderungen)
        for (int i = 1; i <= kZinsänderungszeilen; ++i)
            if (Zeichenanzahl(VoruWDAt[i]->Text()) >= 4)
                p.Änderungen.push_back({VoruWDAt[i]->Text(), Satz32(Zahl(*Zinsbetrag[i]))});
    p.Zinsverrechnung = Combo4.ListIndex();
    p.Verzinsungsmethode = static_cast<std::int16_t>(Combo2.ListIndex());
    // The list counts from 0 and the method from 1: the default entry 3 becomes method 4.
    // Effektivzins does the same shift, and both must stay in step.
    p.Effektivzinsmethode = static_cast<std::int16_t>(Combo5.ListIndex() + 1);
    return p;
}

}  // namespace voru
