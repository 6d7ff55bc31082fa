// The data sets of the detailed savings-plan windows: the list of 100 names
// with the current index, one value file of inputs and one notes file per
// data set. Loading checks every slot: a value that its control cannot take
// loads the slot's default, and the load says so once. Saving writes the
// inputs and the notes as one: both files are written aside and replace the
// old ones together, so a failure leaves the data set as it was saved last.

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculators/common/fehlerfalle.h"
#include "calculators/common/schlitzprüfung.h"
#include "calculators/savings_plan/sparplanfenster.h"
#include "engines/dateien.h"
#include "engines/gemeinsam.h"
#include "engines/laufzeit.h"
#include "engines/meldung.h"
#include "engines/wertdatei.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "platform/richtext.h"

namespace voru {

const char* const kNeuUnbenannt = "Neu / unbenannt";
const char* const kUngültigerDatensatzText =
    "Der Datensatz enthält ungültige Angaben; sie wurden durch Standardwerte ersetzt.";
const char* const kDatensatzFehlerText = "Der Datensatz kann nicht gespeichert werden";

namespace {

// The default of an integer slot, and whether an empty text takes it too.
std::int16_t Standardwert(Feld feld) {
    switch (feld) {
        case Feld::Combo4: return 5;
        case Feld::Combo5: return 3;
        default: return 0;
    }
}
bool LeerertextIstLeer(Feld feld) {
    switch (feld) {
        case Feld::Combo4:
        case Feld::Combo5:
        case Feld::Check3:
        case Feld::Check4:
        case Feld::Check5: return true;
        default: return false;
    }
}

// Opens a data-set file; one that cannot be opened is named with the
// system's reason, not reported as an input error.
template <class Datei, class... Argumente>
std::unique_ptr<Datei> Öffnen(const std::string& name, Argumente... argumente) {
    try {
        return std::make_unique<Datei>(name, argumente...);
    } catch (const Laufzeitfehler& e) {
        if (e.Art == Fehlerart::Systemfehler) throw;
        Systemfehler("Die Datensatzdatei „" + name + "“ kann nicht geöffnet werden", errno);
    }
}

}  // namespace

void Sparplanfenster::Schlitzladen(Mandantendatei& datei, long slot, Feld feld, bool& ungültig) {
    const Wert wert = datei.Lesen(slot);
    QWidget& w = Element(feld);
    if (auto* text = dynamic_cast<Textfeld*>(&w)) {
        std::string t = wert.Text();
        if (feld == Feld::Delta2 && (Beschneiden(t) == "%" || Beschneiden(t) == "€")) t = "0";
        // A text its field could not hold (a letter in an amount, no date in
        // a date field) loads as the empty field.
        text->Text(Ladetext(*text, t, ungültig));
        return;
    }
    // The unit of Delta: anything but "€" acts as "%" and loads as "%".
    if (auto* knopf = dynamic_cast<Schaltfläche*>(&w)) {
        const std::string t = wert.IstLeer() ? std::string() : wert.Text();
        if (!t.empty() && t != "%" && t != "€") ungültig = true;
        knopf->Caption(t == "€" ? "€" : "%");
        return;
    }
    // Lists and check boxes take a whole number within their range.
    std::int16_t zahl = Standardwert(feld);
    const bool leer = wert.IstLeer() || (LeerertextIstLeer(feld) && wert.IstText() && wert.Text().empty());
    if (!leer) {
        auto* liste = dynamic_cast<Kombinationsfeld*>(&w);
        if (const auto gelesen = Auswahlwert(wert, liste ? liste->ListCount() - 1 : 1))
            zahl = *gelesen;
        else
            ungültig = true;
    }
    if (auto* liste = dynamic_cast<Kombinationsfeld*>(&w))
        liste->ListIndex(zahl);
    else if (auto* kasten = dynamic_cast<Kontrollkästchen*>(&w))
        kasten->Value(zahl);
}

bool Sparplanfenster::Schlitzschreiben(Wertabbild& datei, long slot, Feld feld) {
    QWidget& w = Element(feld);
    if (auto* text = dynamic_cast<Textfeld*>(&w)) return datei.Schreiben(slot, Wert(text->Text()));
    if (auto* knopf = dynamic_cast<Schaltfläche*>(&w)) return datei.Schreiben(slot, Wert(knopf->Caption()));
    if (auto* liste = dynamic_cast<Kombinationsfeld*>(&w))
        return datei.Schreiben(slot, Wert(static_cast<std::int16_t>(liste->ListIndex())));
    auto& kasten = dynamic_cast<Kontrollkästchen&>(w);
    return datei.Schreiben(slot, Wert(static_cast<std::int16_t>(kasten.Value())));
}

void Sparplanfenster::Eingabenladen() {
    Effzinsberechnet = 0;
    bool ungültig = false;
    const auto datei = Öffnen<Mandantendatei>(art_.Datenpräfix + Mandantennummer, Mandantenliste::kSchlitzlänge);
    long slot = 0;
    for (Feld feld : art_.Schlitze) Schlitzladen(*datei, ++slot, feld, ungültig);
    if (art_.MitZinsänderungen) {
        const auto zeile = [&](Textfeld& feld, long schlitz) {
            feld.Text(Ladetext(feld, datei->Lesen(schlitz).Text(), ungültig));
        };
        for (int i = 1; i <= kZinsänderungszeilen; ++i) zeile(*VoruWDAt[i], slot + i);
        for (int i = 1; i <= kZinsänderungszeilen; ++i) zeile(*Zinsbetrag[i], slot + kZinsänderungszeilen + i);
    }
    datei->Schließen();
    if (art_.MitZinsänderungen) Zinsänderungsanzeige();
    if (Zeichenanzahl(ratdatum1.Text()) >= 10)
        MonatsletzterAnzeigen();
    else
        Abschalten(Check1, art_.Monatsendoption, false);
    RT.Text("");
    RTFladen();
    if (ungültig) Meldung(kUngültigerDatensatzText, "OK", Schaltflächen::OK);
}

void Sparplanfenster::RTFladen() { RT.RtfLaden(art_.Notizpräfix + StrText(static_cast<double>(Mandantenindex))); }

bool Sparplanfenster::Speicherung() {
    const std::string daten = art_.Datenpräfix + Mandantennummer;
    const std::string notiz = art_.Notizpräfix + StrText(static_cast<double>(Mandantenindex));
    const auto melden = [&](const std::string& grund) {
        SystemfehlerMelden(std::string(kDatensatzFehlerText) + " („" + Combo3.Text() + "“). " + grund);
        return false;
    };
    try {
        // The new inputs are made in memory on the file as it stands, since
        // slots the window does not write keep what the file held.
        std::optional<std::string> bisher;
        if (std::string grund; !DateiLesen(daten, bisher, grund)) return melden(grund);
        Wertabbild datei(daten, Mandantenliste::kSchlitzlänge, bisher.value_or(std::string()));
        // A value too long for its slot is named by the refusal; the save stops at the first.
        long slot = 0;
        for (Feld feld : art_.Schlitze)
            if (!Schlitzschreiben(datei, ++slot, feld)) return false;
        if (art_.MitZinsänderungen) {
            for (int i = 1; i <= kZinsänderungszeilen; ++i)
                if (!datei.Schreiben(slot + i, Wert(VoruWDAt[i]->Text()))) return false;
            for (int i = 1; i <= kZinsänderungszeilen; ++i)
                if (!datei.Schreiben(slot + kZinsänderungszeilen + i, Wert(Zinsbetrag[i]->Text()))) return false;
        }
        Dateisatz satz;
        if (!satz.Schreiben(daten, datei.Bytes()) || !satz.Schreiben(notiz, RT.RtfText()) || !satz.Übernehmen())
            return melden(satz.Grund());
        return true;
    } catch (const std::exception& e) {
        AlleDateienSchließen();
        return melden(e.what());
    }
}

void Sparplanfenster::NamenLesen() {
    const auto liste = Öffnen<Mandantenliste>(art_.Mandantenliste);
    std::vector<std::string> namen;
    for (int i = 1; i <= Mandantenliste::kAnzahl; ++i) {
        std::string name = liste->Name(i);
        if (name.empty()) name = kNeuUnbenannt;
        Mandantennamen[static_cast<std::size_t>(i)] = name;
        namen.push_back(std::move(name));
    }
    // The names go into the box in one insertion.
    Combo3.AddItems(namen);
    Mandantenindex = liste->Index();
    liste->Schließen();
    // Showing the current entry is a change of the box's text: the names are
    // written back at once.
    Combo3.setCurrentIndex(Mandantenindex);
    Combo3_Change();
    Mandantennummer = StrText(static_cast<double>(Mandantenindex + 1));
    Eingabenladen();
}

void Sparplanfenster::Namenschreiben(bool mitIndex) {
    const auto liste = Öffnen<Mandantenliste>(art_.Mandantenliste);
    for (int i = 1; i <= Mandantenliste::kAnzahl; ++i)
        liste->NameSchreiben(i, Mandantennamen[static_cast<std::size_t>(i)]);
    if (mitIndex) liste->IndexSchreiben(Mandantenindex);
    liste->Schließen();
}

void Sparplanfenster::Combo3_Change() {
    Geschützt([&] {
        const std::string name = Combo3.Text();
        const std::size_t länge = NachWindows1252(name).size();
        const std::string& bisher = Mandantennamen[static_cast<std::size_t>(Mandantenindex) + 1];
        // A name the list file cannot hold is refused: the box goes back to
        // the name stored, and the limit is said once for the edit, not at
        // every further key.
        if (länge > Mandantenliste::kHöchsteNamenslänge && name != bisher) {
            if (!nameZuLangGemeldet_)
                Meldung("Der Name eines Datensatzes darf höchstens " +
                            std::to_string(Mandantenliste::kHöchsteNamenslänge) + " Zeichen lang sein.",
                        "OK", Schaltflächen::OK, Symbol::Ausruf);
            nameZuLangGemeldet_ = true;
            Combo3.Text(bisher);  // a change again, which stores the name as it was
            return;
        }
        if (länge < Mandantenliste::kHöchsteNamenslänge) nameZuLangGemeldet_ = false;
        Mandantennamen[static_cast<std::size_t>(Mandantenindex) + 1] = name;
        Combo3.EintragErsetzen(Mandantenindex, name);
        Namenschreiben(false);
    });
}

void Sparplanfenster::Combo3_Click() {
    Geschützt([&] {
        Mandantenindex = static_cast<std::int16_t>(Combo3.ListIndex());
        nameZuLangGemeldet_ = false;
        Namenschreiben(true);
        Mandantennummer = StrText(static_cast<double>(Mandantenindex + 1));
        Eingabenladen();
    });
}

}  // namespace voru
