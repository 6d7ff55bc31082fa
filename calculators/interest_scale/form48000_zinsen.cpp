// The rate conditions of the interest-scale calculator: each condition is
// valid from its date on, kept as a condition-change record in
// "ZinsstaffelVoru" sorted by date and shown as one line of List2.

#include "calculators/common/fehlerfalle.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/satzdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"

namespace voru {

namespace {

// Rounds a value field to a 32-bit rate, as the records keep them.
float Zinswert(const Textfeld& feld) {
    const std::string t = feld.Text();
    // A blank field counts as zero. Text that is no number raises the type error instead, which
    // the Geschützt block of the caller has to catch.
    if (Beschneiden(t).empty()) return 0.0f;
    const auto z = ZahlLesen(t);
    if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return static_cast<float>(*z);
}

// Reads an amount by the rules of Zinswert but keeps it a double: as a float, 1234567.89 would
// come back as 1234567.875.
double Linienwert(const Textfeld& feld) {
    const std::string t = feld.Text();
    if (Beschneiden(t).empty()) return 0.0;
    const auto z = ZahlLesen(t);
    if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
    return *z;
}

// A text wider than its column is kept whole, so the line grows and later columns shift, but no
// digit is lost.
std::string Rechtsbündig(const std::string& text, std::size_t breite) {
    const std::size_t n = Zeichenanzahl(text);
    return n < breite ? Leerzeichen(breite - n) + text : text;
}

// The line of a condition, 110 characters for a ten-character date.
std::string Zinszeile(const std::string& datum, double gut1, double gut2, double gutlinie, double kred1,
                      double kred2, double kredlinie) {
    // The widths add up as 10+3, 8+5, 8+4, 18+4, 8+6, 8+6 and 18+4, together 110. Four decimals in
    // 8 characters leave room for rates up to 999.0000, the limit Zinsfeld_Change enforces.
    const char* zins = "###,#0.0000";
    const char* linie = "###,#0.00";
    return datum + "   " + Rechtsbündig(Formatieren(gut1, zins), 8) + " %   " +
           Rechtsbündig(Formatieren(gut2, zins), 8) + " %  " + Rechtsbündig(Formatieren(gutlinie, linie), 18) +
           "    " + Rechtsbündig(Formatieren(kred1, zins), 8) + " %    " +
           Rechtsbündig(Formatieren(kred2, zins), 8) + " %    " + Rechtsbündig(Formatieren(kredlinie, linie), 18) +
           "    ";
}

}  // namespace

void Form48000::ZinsfelderLeeren() {
    for (Textfeld* f : {&Gültigdatum, &Gutzins1, &Gutzins2, &Kreditzins1, &Kreditzins2, &Guthabenlinie, &Kreditlinie})
        f->Text("");
}

void Form48000::Zinsfeld_Change(Textfeld& feld) {
    const std::string t = feld.Text();
    if (t.empty()) return;
    // A text that is no number yet (a lone comma) is no value above the limit.
    const auto wert = ZahlLesen(t);
    if (!wert || *wert <= 999) return;
    feld.Text("");
    Meldung("Maximaler Eingabewert = 999 ", "OK", Schaltflächen::OK);
}

void Form48000::Option1_Click(int Index) { Zweitzinsbasis = static_cast<std::int16_t>(Index); }

// Empties the input fields once the line is built, so a caller that still needs their values must
// read them first.
void Form48000::ZinszeileAnzeigen() {
    List2.AddItem(Zinszeile(Gültigdatum.Text(), Zinswert(Gutzins1), Zinswert(Gutzins2), Linienwert(Guthabenlinie),
                            Zinswert(Kreditzins1), Zinswert(Kreditzins2), Linienwert(Kreditlinie)));
    ZinsfelderLeeren();
}

// Appends to List2 without clearing it; callers empty the list beforehand, or the conditions would
// appear twice.
void Form48000::NeuSchreiben2() {
    Geschützt([&] {
        const long n = SatzzeilenAnfügen(List2, kZinsdatei, [&](const Staffelsatz& s) {
            // A stored basis of 0 is read as 1, here and in Bearbeiten2_Click. After the listing
            // the member holds the basis of the last record shown.
            Zweitzinsbasis = s.BasisZinssatz2 == 0 ? std::int16_t{1} : s.BasisZinssatz2;
            return Zinszeile(s.Datum, s.Guthabenzins1, s.Guthabenzins2, s.Guthabenlinie, s.Kreditzins1,
                             s.Kreditzins2, s.Kreditlinie);
        });
        // Every line passes through the rate fields, which it leaves empty.
        if (n > 0) ZinsfelderLeeren();
    });
}

// Übernahme stays 0 unless the end of the block is reached, so a duplicate date, a missing date or
// an unreadable amount all count as a refusal. The rates are not parsed here; Zinssatz does that
// before anything is written.
void Form48000::ZinseingabePrüfen(std::int16_t& Übernahme) {
    Übernahme = 0;
    Geschützt([&] {
        // Only a new condition is checked for its date. When one is being changed, the file still
        // holds the old record, which would be found as its own duplicate.
        if (Änderungsmodus == 0) {
            Satzdatei datei(kZinsdatei, Staffelsatz::kLänge);
            const long n = datei.Anzahl();
            for (long i = 1; i <= n; ++i) {
                if (StaffelsatzLesen(datei, i).Datum == Gültigdatum.Text()) {
                    datei.Schließen();
                    Meldung("Das Datum existiert bereits.", "OK", Schaltflächen::OK);
                    Gültigdatum.SetFocus();
                    return;
                }
            }
            datei.Schließen();
        }
        // An empty date also becomes "0", which the next check then reports as incomplete; empty
        // rates and lines are accepted as zero.
        for (Textfeld* f :
             {&Gutzins1, &Gutzins2, &Kreditzins1, &Kreditzins2, &Guthabenlinie, &Kreditlinie, &Gültigdatum})
            if (f->Text().empty()) f->Text("0");
        if (Val(Gültigdatum.Text()) == 0) {
            Meldung(kUnvollständigText, "OK", Schaltflächen::OK);
            Gültigdatum.SetFocus();
            return;
        }
        // Both messages are warnings and do not prevent the takeover. With both lines at zero only
        // the first one appears.
        if (Linienwert(Guthabenlinie) == 0) {
            Meldung("Achtung !: Die Guthabenlinie beträgt ´0´ . Somit kommt allein der Guthabenzins2 zur Anwendung.",
                    "OK", Schaltflächen::OK);
        } else if (Linienwert(Kreditlinie) == 0) {
            Meldung("Achtung !: Die Kreditlinie beträgt ´0´. Somit kommt allein der Kreditzins2 zur Anwendung.",
                    "OK", Schaltflächen::OK);
        }
        Übernahme = 1;
    });
}

// Fields without an input on the form come from the template: a blank record for a new condition,
// the loaded one for a change. The date and its sort key are taken from the same text, so they
// cannot disagree.
Staffelsatz Form48000::Zinssatz(const Staffelsatz& vorlage) const {
    Staffelsatz s = vorlage;
    s.Satzart = kSatzartKonditionen;
    s.Datum = Gültigdatum.Text();
    s.Sortdatum = Sortschlüssel(Gültigdatum.Text());
    s.Guthabenzins1 = Zinswert(Gutzins1);
    s.Guthabenzins2 = Zinswert(Gutzins2);
    s.Guthabenlinie = Linienwert(Guthabenlinie);
    s.Kreditzins1 = Zinswert(Kreditzins1);
    s.Kreditzins2 = Zinswert(Kreditzins2);
    s.Kreditlinie = Linienwert(Kreditlinie);
    s.BasisZinssatz2 = Zweitzinsbasis;
    return s;
}

void Form48000::speichern2_Click() {
    Änderungsmodus = 0;
    std::int16_t übernahme = 0;
    ZinseingabePrüfen(übernahme);
    if (übernahme == 0) return;
    const bool gut = Geschützt([&] {
        Satzdatei datei(kZinsdatei, Staffelsatz::kLänge);
        // Records are numbered from 1, so the new one goes behind the last: with three conditions
        // it becomes record 4. Sorting moves it to its place by date afterwards.
        const long neu = datei.Anzahl() + 1;
        if (neu > kHöchsteSatzanzahl) Fehler(Fehlerart::Überlauf, "Überlauf: " + std::string(kZinsdatei));
        // The record must be built before ZinszeileAnzeigen, which clears the fields it is read
        // from. Unreadable rates also fail here, before the file is touched.
        const Staffelsatz s = Zinssatz(Staffelsatz{});
        ZinszeileAnzeigen();
        StaffelsatzSchreiben(datei, neu, s);
        datei.Schließen();
    });
    if (!gut) return;
    ZinsdatenSortieren();
    Gültigdatum.SetFocus();
}

void Form48000::Bearbeiten2_Click() {
    const int index = List2.ListIndex();
    if (!Markiert2(index)) return;
    Geschützt([&] {
        Satzdatei datei(kZinsdatei, Staffelsatz::kLänge);
        GeladenerSatz g = GeladenerSatz::Laden(datei, index + 1);
        datei.Schließen();
        const Staffelsatz s = Staffelsatz::Lesen(g.Inhalt.data());
        Gültigdatum.Text(s.Datum);
        Gutzins1.Text(ZahlText(s.Guthabenzins1));
        Gutzins2.Text(ZahlText(s.Guthabenzins2));
        Guthabenlinie.Text(ZahlText(s.Guthabenlinie));
        Kreditzins1.Text(ZahlText(s.Kreditzins1));
        Kreditzins2.Text(ZahlText(s.Kreditzins2));
        Kreditlinie.Text(ZahlText(s.Kreditlinie));
        Zweitzinsbasis = s.BasisZinssatz2 == 0 ? std::int16_t{1} : s.BasisZinssatz2;
        // Kept with its record number and bytes, so that Änderungen_Click can tell whether the
        // file still holds the same condition there.
        zinsGeladen_ = std::move(g);
        Option1(Zweitzinsbasis).Value(true);
        // While a loaded condition is being edited it can be overwritten or discarded, but not
        // added a second time.
        speichern2.Visible(false);
    });
}

void Form48000::Änderungen_Click() {
    speichern2.Visible(true);
    Änderungsmodus = 1;
    // The condition "Bearbeiten" loaded is the one to overwrite.
    if (!Markiert2(zinsGeladen_ ? static_cast<int>(zinsGeladen_->Satz) - 1 : -1)) return;
    std::int16_t übernahme = 0;
    ZinseingabePrüfen(übernahme);
    if (übernahme == 0) return;
    // Geschützt reports errors only; leaving the block early because the record has changed is
    // none, so success needs its own flag.
    bool geschrieben = false;
    Geschützt([&] {
        Satzdatei datei(kZinsdatei, Staffelsatz::kLänge);
        if (!zinsGeladen_->Unverändert(datei)) {
            // Sorted, shortened or replaced since it was loaded.
            datei.Schließen();
            zinsGeladen_.reset();
            Markiert2(-1);
            return;
        }
        const long satz = zinsGeladen_->Satz;
        // Starting from the loaded bytes preserves whatever the form does not show.
        StaffelsatzSchreiben(datei, satz, Zinssatz(Staffelsatz::Lesen(zinsGeladen_->Inhalt.data())));
        datei.Schließen();
        zinsGeladen_.reset();
        if (satz - 1 < List2.ListCount()) List2.RemoveItem(static_cast<int>(satz) - 1);
        geschrieben = true;
    });
    if (!geschrieben) return;
    ZinsdatenSortieren();
    Gültigdatum.SetFocus();
}

void Form48000::verwerfen2_Click() {
    speichern2.Visible(true);
    zinsGeladen_.reset();
    ZinsfelderLeeren();
}

void Form48000::Markiert3() {
    if (Meldung("Es ist kein einzelner Datensatz markiert. Sollen alle Datensätze gelöscht werden ?",
                "Datensatz markieren !", Schaltflächen::JaNein) == Antwort::Ja) {
        DateiLöschen(kZinsdatei);
        // The remembered record number points to nothing once the file is gone.
        zinsGeladen_.reset();
        List2.Clear();
        NeuSchreiben2();
    }
}

void Form48000::Löschen2_Click() {
    const int index = List2.ListIndex();
    if (index < 0) {
        Markiert3();
        return;
    }
    if (Meldung("Soll die markierte Zahlungsreihe wirklich gelöscht werden ?", "Datensatz löschen ?",
                Schaltflächen::JaNein) != Antwort::Ja)
        return;
    Geschützt([&] {
        std::vector<bool> markiert(static_cast<std::size_t>(List2.ListCount()));
        for (int i = 0; i < List2.ListCount(); ++i) markiert[static_cast<std::size_t>(i)] = List2.Selected(i);
        MarkierteEntfernen(kZinsdatei, markiert);
        zinsGeladen_.reset();
        List2.Clear();
        NeuSchreiben2();
    });
}

// A false result stops the statement run in Zinsstaffelberechnung. For a file without records the
// list is left as it is.
bool Form48000::ZinsdatenSortieren() {
    return Geschützt([&] {
        StaffeldateiSortieren(kZinsdatei);
        if (Satzanzahl(kZinsdatei) > 0) {
            List2.Clear();
            NeuSchreiben2();
        }
    });
}

}  // namespace voru
