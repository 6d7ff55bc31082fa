/*
 * Sets up the window that finds how long a savings plan must run to reach a target balance, and
 * writes its plain-text report. Beschreibung starts from the description of Form90000, overrides
 * what differs and hands the base window its callbacks for checking, searching, changing views and
 * opening the simple calculator. A search goes to Anspardauersuche, and Suchausgang turns its
 * outcome into the form the base window takes. Drucken_Click later collects input fields, result
 * labels and grid rows as lines, passes them through List3 and writes them to disk. It reads the
 * grid as it stands, so its button is enabled only in view 0.
 */
#include "calculators/savings_plan/form96000.h"

#include <cerrno>
#include <cmath>
#include <fstream>

#include "calculators/savings_plan/form8b.h"
#include "calculators/savings_plan/form90000.h"
#include "calculators/common/fehlerfalle.h"
#include "calculators/common/rechnerrahmen.h"
#include "engines/berichtszeile.h"
#include "engines/eingabe.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"

namespace voru {

namespace {

// The checks after the initial-capital date, in their order.
std::optional<Prüfbefund> Prüfen(Sparplanfenster& f) {
    // The first check that fails supplies the message and the field at fault, so the comparisons
    // further down run only once the start date, target and rate have been filled in.
    if (Zeichenanzahl(f.Anfdatum.Text()) < 3) return Prüfbefund{"Bitte das Anfangsdatum eingeben", Feld::Anfdatum};
    if (f.Vwert.Text().empty()) return Prüfbefund{"Bitte das Endvermögen eingeben", Feld::Vwert};
    if (f.Voru.Text().empty()) return Prüfbefund{"Bitte den Zinssatz eingeben", Feld::Voru};
    // Equal dates pass: a first instalment on the very day of the initial capital is accepted, one
    // a day earlier is not.
    if (Feldtag(f.ratdatum1) < Feldtag(f.Anfdatum))
        return Prüfbefund{"Das Datum der 1. Sparrate darf nicht vor dem Datum für das Anfangsvermögen liegen.",
                          Feld::ratdatum1};
    // Equality passes here too: 5000 against a target of 5000 goes on to the search, 5001 against
    // 5000 is refused.
    if (Feldzahl(f.AnfVermögen) > Feldzahl(f.Vwert))
        return Prüfbefund{"Das Endvermögen darf nicht kleiner als das Anfangsvermögen sein.", Feld::Vwert};
    return std::nullopt;
}

// Maps the outcome of the duration search to the base window's result. A solution leaves the
// result as constructed. Abbruch has no break because Fehler is relied on not to return; if it
// did, control would run on into the refusal case.
Suchergebnis Suchausgang(const Dauerergebnis& d) {
    Suchergebnis e;
    switch (d.Ausgang) {
        case Dauerergebnis::Art::Lösung: break;
        // A search that finds no day ends as a failed run does: the common
        // input-error message and tab 1.
        case Dauerergebnis::Art::Abbruch: Fehler(Fehlerart::UnzulässigerAufruf, "Anspardauer: " + d.Grund);
        case Dauerergebnis::Art::Verweigert:
            // The reason for the refusal travels along with the outcome, so the caller can tell
            // which refusal it was.
            e.Ausgang = Suchergebnis::Art::Verweigert;
            e.Verweigerung = d.Verweigerung;
            break;
    }
    return e;
}

const char* const kBerichtsdatei = "RTF2.RTF";
const char* const kKurzformkopf =
    "Datum              Vorgang        Zahlungsbetrag               Zinsen           Kontostand";

// A text right-aligned in its part; a longer one does not fit.
std::string Rechtsbündig(const std::string& text, std::size_t breite) {
    // Counts characters, not bytes, so an umlaut takes one column. The width test must precede the
    // subtraction: both numbers are unsigned, and a negative difference would wrap to a huge count
    // of blanks. A text of 8 characters in a part of 18 gets 10 blanks in front.
    const std::size_t länge = Zeichenanzahl(text);
    if (länge > breite) Fehler(Fehlerart::Überlauf, "Überlauf: „" + text + "“ passt nicht in die Spalte");
    return Leerzeichen(breite - länge) + text;
}

// A label and its value: the label padded to 60, the value right-aligned in 30.
std::string Zeile(const std::string& label, std::string wert, std::int16_t format) {
    // The line comes back through the last argument. Callers pass format 1 for the typed amounts
    // and the nominal rate, and 0 for texts, dates and values that already carry a unit or come
    // from a result label.
    std::string zeile;
    ZeileFormatieren(60, 30, label, wert, 2, format, zeile);
    return zeile;
}

}  // namespace

// Missing cells read as empty, so a short row still gets its full width. Cell 0 is not padded: the
// columns line up only while the first cells are equally long. With a date of 10 characters a row
// is 10 + 1 + 91 + 16 = 118 characters long.
std::string Kurzformzeile(const std::vector<std::string>& zellen) {
    static constexpr std::size_t kBreiten[] = {15, 18, 18, 18, 22};
    static constexpr std::size_t kLücken[] = {4, 3, 3, 3, 3};
    const auto zelle = [&](std::size_t i) { return i < zellen.size() ? zellen[i] : std::string(); };
    std::string zeile = zelle(0) + " ";
    for (std::size_t i = 0; i < 5; ++i) zeile += Rechtsbündig(zelle(i + 1), kBreiten[i]) + Leerzeichen(kLücken[i]);
    return zeile;
}

std::string Ergebnistext(const std::string& caption, const std::vector<std::string>& zeilen,
                         const std::string& fußzeile) {
    // Past the end of the lines every line reads as empty.
    const auto zeileAus = [&](std::size_t i) { return i < zeilen.size() ? zeilen[i] : std::string(); };
    std::string text = "\r\n\r\n" + caption + "\r\n\r\n\r\n";
    for (std::size_t i = 0;; ++i) {
        const std::string zeile = zeileAus(i);
        text += zeile + "\r\n";
        // Reading past the end as empty guarantees that the loop stops, at the latest at the index
        // just after the last line. The first empty line of the closing three has been written by
        // then. Two empty lines followed by text, as before "Ergebnisse :", do not stop it, but
        // three in a row inside the list would cut off the rest.
        if (zeile.empty() && zeileAus(i + 1).empty() && zeileAus(i + 2).empty()) break;
    }
    return text + " \r\n \r\n" + fußzeile + "\r\n";
}

Sparplanart Form96000::Beschreibung() {
    // Whatever is not overridden below stays as Form90000 sets it, so a change there reaches this
    // window too.
    Sparplanart a = Form90000::Beschreibung();
    a.Caption = "Anspardauer beim Ratensparen";
    a.MitVwert = true;
    a.MitZinsänderungen = false;
    a.DeltaMitEinheit = true;
    a.BeträgeDezimal = true;
    a.DeltaBeschriftung = "Veränderung des Zahlungsbetrages";

    constexpr int kFeld = 2520, kText = 1332, kHoch = 288, kListe = 315;
    a.Datenseite = {
        {Feld::Combo3, {kFeld, 360, 2652, kListe}, "Mandant"},
        {Feld::AnfVermögen, {kFeld, 720, kText, kHoch}, "Anfangsvermögen"},
        {Feld::Anfdatum, {kFeld, 1080, kText, kHoch}, "am Datum"},
        {Feld::Command1, {3840, 1080, 252, 372}, ""},
        {Feld::ratdatum1, {kFeld, 1440, kText, kHoch}, "Datum nächste Sparrate"},
        {Feld::Command2, {3840, 1440, 252, 372}, ""},
        {Feld::Check1, {4320, 1500, 3852, 252}, ""},
        {Feld::Betrag, {kFeld, 1800, kText, kHoch}, "Höhe der Sparrate"},
        {Feld::Combo1, {kFeld, 2160, 1932, kListe}, "Zahlungsweise"},
        {Feld::Check2, {240, 2520, 3612, 252}, ""},
        // In the dynamisation group, beside Delta.
        {Feld::Command6, {4440, 570, 492, 330}, ""},
        {Feld::Voru, {kFeld, 3960, kText, kHoch}, "Nominalzinssatz"},
        {Feld::Combo2, {kFeld, 4320, 4692, kListe}, "Verzinsungsmethode"},
        {Feld::Combo4, {kFeld, 4680, 1572, kListe}, "Zinsverrechnung"},
        {Feld::Vwert, {kFeld, 5040, kText, kHoch}, "Endvermögen"},
        {Feld::Speichern, {7320, 4680, 1332, 372}, ""},
        {Feld::Ende, {7320, 5040, 1332, 372}, ""},
    };
    // The group fills the gap in the column of fields: it ends at 2760 + 1020 = 3780, above the
    // row of Voru at 3960. Making it taller means moving the rows below.
    a.Frameb = {120, 2760, 6252, 1020};
    // The calendar keeps its date for a field without a whole date.
    a.KalenderAufHeute = false;
    a.Seiten.BereichOben = 400;
    a.Seiten.BereichHöhe = 7600;
    // The calendar buttons and Check1 follow Ende.
    a.Tabfolge = {Feld::Combo3, Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1, Feld::Betrag,
                  Feld::Combo1, Feld::Check2,      Feld::Anzahl,   Feld::Delta,     Feld::Command6,
                  Feld::Voru,   Feld::Combo2,      Feld::Combo4,   Feld::Vwert,     Feld::Speichern,
                  Feld::Ende};
    a.Dynamisierungsgruppe = Abschaltung::Sperren;
    a.Monatsendoption = Abschaltung::Sperren;
    a.Effektivzinsanzeige = Abschaltung::Sperren;

    a.Mandantenliste = "Anspdauerdatenneu";
    a.Datenpräfix = "Anspdauerneu";
    a.Notizpräfix = "AnspdauerdatenneuR";
    a.Schlitze = {Feld::AnfVermögen, Feld::Anfdatum, Feld::ratdatum1, Feld::Betrag, Feld::Combo1,
                  Feld::Voru,        Feld::Combo2,   Feld::Combo4,    Feld::Vwert,  Feld::Combo5,
                  Feld::Check1,      Feld::Check2,   Feld::Anzahl,    Feld::Delta,  Feld::Command6};
    a.Nullfelder = {Feld::AnfVermögen, Feld::Betrag, Feld::Delta, Feld::Anzahl};
    a.Prüfschritte = Prüfen;
    // The effective rate waits for its button; a new method does not
    // recompute it.
    a.EffzinsNachBerechnung = false;
    a.EffzinsMerken = false;

    // The views: the yield window's (the credited interest of the detail
    // views as plain numbers, its "Detailansicht 3" report widths and caption
    // row), every payment row "Zahlung", 25 pixels.
    a.KurzformOhneKonditionen = true;
    // Replaces the whole set of view values, so the single overrides, here and for the report,
    // have to come after it.
    a.Ansichten = Ansichtswerte::Suchfenster();
    a.Ansichten.Rasterzugabe = 25;
    a.Ansichten.Zahlungstext = "Zahlung";
    a.Ansichten.Diagrammtitel = "Zahlungen + Zinsen";
    // "Drucken 2" reads the Kurzform grid only.
    a.NachAnsicht = [](Sparplanfenster& f, int ansicht) {
        // The callback gets the base type, but Drucken belongs to this class. While the base
        // constructor is still running the cast yields null, so the button is not touched before
        // it exists.
        if (auto* d = dynamic_cast<Form96000*>(&f)) d->Drucken.Enabled(ansicht == 0);
    };
    // The report: 20 input rows of 0.3 in, values 30 characters wide; the
    // statement's rows 0.3 in high at least.
    a.Ansichten.Eingabenwertbreite = 30;
    a.Ansichten.Eingabenreihen = 20;
    a.Ansichten.EingabenZeilenhöhe = 0.3;
    a.Ansichten.StaffelZeilenhöhe = 0.3;
    a.Ansichten.DiagrammdruckMitSanduhr = false;
    // The reference's input list without its heading, Delta2, limits and end
    // date; Delta with its unit; the target after the crediting period.
    std::vector<Eingabenzeile> liste;
    // Works on a copy of each row and leaves the inherited list alone until the loop over it has
    // ended.
    for (Eingabenzeile z : a.Eingabenliste) {
        if (z.Wert == Eingabenwert::Keiner || z.Wann == Eingabenbedingung::Stufenbegrenzung ||
            z.Wann == Eingabenbedingung::Höchstbegrenzung || z.Wann == Eingabenbedingung::Mindestbegrenzung)
            continue;
        if (z.Wert == Eingabenwert::Feld && (z.Quelle == Feld::Delta2 || z.Quelle == Feld::Enddatum)) continue;
        // The rebuilt row keeps the condition of the old one, so it still appears in the same
        // cases. Its new kind, FeldUndEinheit, adds the unit.
        if (z.Wert == Eingabenwert::Feld && z.Quelle == Feld::Delta)
            z = {"Veränderung des Zahlungsbetrages", Eingabenwert::FeldUndEinheit, Feld::Delta, "", 0, z.Wann};
        liste.push_back(z);
        if (z.Wert == Eingabenwert::Feld && z.Quelle == Feld::Combo4)
            liste.push_back({"Endvermögen", Eingabenwert::Feld, Feld::Vwert, "", 1, Eingabenbedingung::Immer});
    }
    a.Eingabenliste = liste;

    // The work file names are captured by value because the callback outlives this function's
    // local description. The evaluation callback is left unused: Anspardauersuche takes just the
    // plan and the files.
    a.Suche = [dateien = a.Dateien](Sparplan& plan, const Auswertung&) {
        return Suchausgang(Anspardauersuche(plan, dateien));
    };
    // The simple saving-duration calculator of the fourth tab returns here.
    a.EinfachrechnerÖffnen = [] {
        // Assigned before each opening, so a return target set earlier by another window is
        // replaced.
        Form8b::Rückkehr() = [] { Fenster::Instanz<Form96000>().Zeigen(); };
        Form8b::Öffnen();
    };
    return a;
}

// The base is built first, so Datumsfeld and Frame(2) exist when the members bind to them.
// Kalenderfeld is another name for the base's field, not a copy.
Form96000::Form96000()
    : Sparplanfenster(Beschreibung()), Kalenderfeld(Datumsfeld), Drucken(*new Schaltfläche(&Frame(2), "Drucken 2")) {
    Command8.Caption("Drucken 1");
    Drucken.Position(Twips(7560), Twips(4920), Twips(852), Twips(372));
    QObject::connect(&Drucken, &Schaltfläche::Click, [this] { Drucken_Click(); });
    // Both date fields share LetzteTaste. KeyPress stores the key before the text changes, so the
    // Change handler formats with the key that caused the change. The pointer is captured by value
    // since the loop variable is gone when the handlers run.
    for (Textfeld* feld : {&Anfdatum, &ratdatum1}) {
        QObject::connect(feld, &Textfeld::KeyPress,
                         [this](std::int16_t& KeyAscii, Folgeaktion&) { LetzteTaste = KeyAscii; });
        QObject::connect(feld, &Textfeld::Change, [this, feld] { DatumFormatieren(*feld, LetzteTaste); });
    }
}

}  // namespace voru

namespace voru {

// All lines are built before the list is filled and the file opened. A cell too wide for its
// column therefore fails while the previous report file is still intact, though List3 is already
// empty.
void Form96000::Drucken_Click() {
    Geschützt([&] {
        List3.Clear();
        // Sizes the grid to what is read below: with 12 statement rows it has 13, of which row 0
        // is skipped, and 6 columns for cells 0 to 5.
        Grid.Rows(Staffelzeilen + 1);
        Grid.Cols(6);
        // The lines go into the list in one insertion.
        std::vector<std::string> neu;
        neu.push_back("Eingabedaten :");
        neu.push_back(Zeile("Mandant", Combo3.Text(), 0));
        neu.push_back(Zeile("Anfangsvermögen", AnfVermögen.Text(), 1));
        neu.push_back(Zeile("am Datum", Anfdatum.Text(), 0));
        neu.push_back(Zeile("Datum nächste Sparrate", ratdatum1.Text(), 0));
        neu.push_back(Zeile("Höhe der Sparrate", Betrag.Text(), 1));
        neu.push_back(Zeile("Zahlungsweise", Combo1.Text(), 0));
        if (Check2.Value() == 1) {
            neu.push_back(Check2.Caption());
            neu.push_back(Zeile("Dynamisierung jeweils nach ", Anzahl.Text() + " Zahlungen", 0));
            neu.push_back(Zeile("Veränderung des Zahlungsbetrages", Delta.Text() + " " + Command6.Caption(), 0));
        }
        neu.push_back(Zeile("Nominalzinssatz", Voru.Text(), 1));
        neu.push_back(Zeile("Verzinsungsmethode", Combo2.Text(), 0));
        neu.push_back(Zeile("Zinsverrechnung", Combo4.Text(), 0));
        neu.push_back(Zeile("Endvermögen", Vwert.Text(), 1));
        neu.push_back("");
        neu.push_back("");
        neu.push_back("Ergebnisse :");
        // The effective rate is not computed together with the search, so a report may be printed
        // without one; both of its lines are then left out.
        if (ezins.isEnabled()) {
            neu.push_back(Zeile("Effektivzinssatzberechnungsmethode", Combo5.Text(), 0));
            neu.push_back(Zeile("Effektivzinssatz", ezins.Caption() + " %", 0));
        }
        neu.push_back(Zeile("Gesamtzahlungssumme", Gesamtzahlungssumme.Caption(), 0));
        neu.push_back(Zeile("Gesamtzinsen", Geszins.Caption(), 0));
        neu.push_back(Zeile("Endvermögen", EV.Caption(), 0));
        neu.push_back("");
        neu.push_back("");
        neu.push_back(kKurzformkopf);
        // One blank, not an empty text, so Ergebnistext does not count this line towards its three
        // empty ones.
        neu.push_back(" ");
        for (int r = 1; r <= Staffelzeilen; ++r) {
            std::vector<std::string> zellen;
            for (int c = 0; c < 6; ++c) zellen.push_back(Grid.TextMatrix(r, c));
            neu.push_back(Kurzformzeile(zellen));
        }
        List3.AddItems(neu);
        std::vector<std::string> zeilen;
        for (int i = 0; i < List3.ListCount(); ++i) zeilen.push_back(List3.List(i));

        // Cleared so that a value found after the write does not stem from an earlier call. Where
        // the stream fails without setting it, EIO stands in.
        errno = 0;
        // Binary mode keeps the line ends as written; text mode on Windows would turn each "\r\n"
        // into "\r\r\n".
        std::ofstream datei(kBerichtsdatei, std::ios::binary | std::ios::trunc);
        const std::string bytes = NachWindows1252(Ergebnistext(Caption(), zeilen, Fußzeile));
        datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here; the stream state is
        // therefore tested afterwards.
        datei.close();
        // A machine failure: its reason, and no result window over an older text.
        if (!datei) Systemfehler("Die Datei „" + std::string(kBerichtsdatei) + "“ kann nicht geschrieben werden",
                                 errno != 0 ? errno : EIO);
        // Without a registered display function the file is still written, and no window opens.
        if (const auto& zeigen = Rechnerrahmen::ErgebnistextZeigen()) zeigen();
    });
}

}  // namespace voru
