#pragma once
// The simple savings-plan calculators: a small window that answers the
// question of its detailed calculator with the simplified savings model of
// the kernels, keeps its inputs in a settings file of its own and prints a
// short text report through the result window. The windows are one design;
// what differs (fields, result labels and their colour, settings file, texts,
// the checks before the kernel, the kernel and the detailed calculator to go
// back to) is their description and their Rechnen().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fenster.h"
#include "platform/optionsfelder.h"
#include "platform/steuerelemente.h"
#include "platform/textfeld.h"

namespace voru {

// An input field and the label left of it.
struct Einfachfeld {
    const char* Label;  // caption of its label
    Tastenfilter Filter;
    // A value above it is cleared as soon as it stands in the field, typed or
    // loaded (0: no limit).
    double Grenze;
    // Slot of the settings file that keeps the field's text.
    long Schlitz;
};

// A result label and the label left of it.
struct Einfachergebnis {
    const char* Label;
};

// The background of the result labels.
struct Einfachfarbe {
    int Rot, Grün, Blau;
};
inline constexpr Einfachfarbe kErgebnisWeiß{255, 255, 255};
inline constexpr Einfachfarbe kErgebnisHellgelb{255, 255, 192};

// A check of "Berechnen" before the kernel: when the fields Erstes and
// Zweites (indexes into Felder) both read 0, Meldung is shown, the focus goes
// to the field Fokus and nothing is computed; the result stays as it was.
struct Einfachprüfung {
    int Erstes;
    int Zweites;
    const char* Meldung;
    int Fokus;
};

struct Einfachbeschreibung {
    const char* Caption;
    const char* Einstellungsdatei;
    // In tab order, which is also the order of the report lines.
    std::vector<Einfachfeld> Felder;
    // Fields (indexes into Felder) that "Berechnen" gives the text 0 when
    // empty, in this order.
    std::vector<int> LeerAufNull;
    // Amount fields that "Berechnen" rewrites in the form "###,0.00", in this order.
    std::vector<int> Beträge;
    // Caption of the label over the frequency buttons.
    const char* Intervallfrage;
    std::vector<Einfachergebnis> Ergebnisse;
    // The hook that shows the detailed calculator this window returns to.
    std::function<void()>& (*Rückkehr)();
    // In this order, after the empty fields have been given 0.
    std::vector<Einfachprüfung> Prüfungen = {};
    Einfachfarbe Ergebnisfarbe = kErgebnisWeiß;
};

// The settings slots of the two choices.
inline constexpr long kZahlungenSchlitz = 6;
inline constexpr long kZahlweiseSchlitz = 7;
inline constexpr std::size_t kEinfachSchlitzlänge = 100;

// Index of the frequency and timing buttons a stored value selects (0: none).
int IntervallIndex(std::int16_t Zahlungen);
int FälligkeitIndex(std::int16_t Zahlweise);

class Einfachrechner : public Fenster {
public:
    explicit Einfachrechner(const Einfachbeschreibung& beschreibung);

    // The controls by their place in the description.
    std::vector<Bezeichnung*> Feldlabels;
    std::vector<Textfeld*> Felder;
    Rahmen& Intervallrahmen;
    Bezeichnung& Intervallfrage;
    Optionsfeldgruppe Intervall;  // 1 "monatlich" … 6 "jährlich"
    Rahmen& Fälligkeitsrahmen;
    Optionsfeldgruppe Fälligkeit;  // 1 "1. Zahlung sofort fällig", 2 at the end of the period
    std::vector<Bezeichnung*> Ergebnislabels;
    std::vector<Bezeichnung*> Ergebnisse;
    Schaltfläche& Command1;  // "Berechnen"
    Schaltfläche& Command2;  // "Zurück"
    Schaltfläche& Command3;  // "Drucken"

    // ---- window values -------------------------------------------------------
    std::int16_t Zahlungen = 0;  // payments a year
    std::int16_t Zahlweise = 0;  // 1 at the start of each period, 2 at its end
    std::string Intervalltext;
    std::string Fälligkeitstext;
    std::string Datenordner;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // The click handlers of the two button groups, with the button's index.
    void Intervall_Click(int Index);
    void Fälligkeit_Click(int Index);
    // The change handler of a field with a limit.
    void Feld_Change(int feld);

    // The lines of the report as "Drucken" writes them.
    std::vector<std::string> Berichtszeilen() const;

    // Opens the window T modeless in front of its detailed calculator; a
    // window already open comes to the front with its current inputs.
    template <class T>
    static T& Öffnen() {
        T& fenster = Fenster::Instanz<T>();
        fenster.Zeigen();
        return fenster;
    }

protected:
    // The kernel on the fields' values: the texts of the result labels, or
    // nothing when the kernel failed (it has said so). A field that does not
    // read as a number for the kernel fails with a run-time error.
    virtual std::optional<std::vector<std::string>> Rechnen() = 0;
    // The field's value for the kernel: as a number (thousands dots allowed)
    // and as a 16-bit whole number.
    double Zahl(int feld) const;
    std::int16_t Ganzzahl(int feld) const;

    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, Entlademodus modus) override;

private:
    // The checks of the description; false when one stopped the calculation.
    bool Vorgeprüft();
    void EinstellungenLesen();
    bool EinstellungenSchreiben();
    // The command-line rule: back to the detailed calculator, or the end.
    void Zurückkehren();
    void Verlassen();
    std::string Pfad(const std::string& datei) const;

    const Einfachbeschreibung& b_;
};

}  // namespace voru
