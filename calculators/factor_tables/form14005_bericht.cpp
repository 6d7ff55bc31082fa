// The two printed reports of the tables window, composed in the report
// component of the preview pane: the factor table (landscape, its caption row
// repeated on every page) and the single value (portrait); and the output
// targets of the preview.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calculators/common/fehlerfalle.h"
#include "calculators/factor_tables/form14005.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"

namespace voru {

namespace {

constexpr int kRand = 500;  // twips, left and right
constexpr const char* kTitelformat = "<5.8in";
// Every table of both reports gets this border.
constexpr Tabellenrahmen kRahmen = Tabellenrahmen::Gitter;

// Sets a flag for as long as it lives.
struct Flagge {
    bool& Wert;
    explicit Flagge(bool& w) : Wert(w) { Wert = true; }
    ~Flagge() { Wert = false; }
};

// A field's text as a number in the standard number text (" 5.5"); a text
// that is no number stays as it is.
std::string Standardtext(const std::string& text) {
    const auto wert = ZahlLesen(text);
    return wert ? StrText(*wert) : text;
}

void Titelschrift(Bericht& vp) {
    vp.Schriftname("Arial");
    vp.Schriftgröße(10);
    vp.Fett(true);
}

// A block of one left-aligned column 5.8 in wide in bold Arial 10: the rows
// given hold their texts, the others stay empty.
void Textblock(Bericht& vp, int zeilen, const std::vector<std::pair<int, std::string>>& texte) {
    vp.StartTable();
    vp.AddTable(kTitelformat, "", "");
    vp.Spaltenanzahl(1);
    vp.Zeilenanzahl(zeilen);
    for (const auto& [zeile, text] : texte) vp.Zelltext(zeile, 1, text);
    Titelschrift(vp);
    vp.Rahmen(kRahmen);
    vp.EndTable();
}

}  // namespace

void Form14005::Command8_Click() {
    Geschützt([&] { TabellenberichtErstellen(); });
}

bool Form14005::TabellenberichtErstellen() {
    Frame.NachVorn(3);
    Ausgabe.Vorbereiten(Combo18.ListIndex(), Datenordner);
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    VP.StartDoc();
    VP.RandLinks(kRand);
    VP.RandRechts(kRand);

    // Title block: the list selections and the explanation as they are now.
    std::vector<std::pair<int, std::string>> titel = {{1, Combo1.Text()}, {5, Erklärung.Caption()}};
    if (Combo3.Enabled()) titel.push_back({3, "Zahlungsweise: " + Combo3.Text() + " " + Combo4.Text()});
    Textblock(VP, 7, titel);

    Tabellenkopf();

    // The body: the table as last computed, the year column and at most five
    // rates.
    VP.StartTable();
    VP.Zoom(75);
    const int zeilen = std::clamp(Druckzeilen - 1, 0, Grid.Rows() - 1);
    const int spalten = std::clamp(Druckspalten, 0, Grid.Cols());
    VP.Spaltenanzahl(spalten);
    VP.Zeilenanzahl(zeilen);
    for (int r = 1; r <= zeilen; ++r)
        for (int c = 1; c <= spalten; ++c) VP.Zelltext(r, c, Grid.TextMatrix(r, c - 1));
    {
        Flagge imDruck(TabelleImDruck);
        VP.Spaltenbreite(Länge::Zoll(1.6));
        VP.Spaltenbreite(Länge::Zoll(1.0), Zellbereich::Zellen(1, 1, zeilen, 1));
        VP.Zeilenhöhe(Länge::Zoll(0.3));
        VP.Zellenausrichtung(Zellausrichtung::Rechts);
        VP.Zellenausrichtung(Zellausrichtung::Zentriert, Zellbereich::Zellen(1, 1, zeilen, 1));
        VP.Rahmen(kRahmen);
        VP.EndTable();
    }
    VP.EndDoc();
    return Ausgabe.Abschließen();
}

void Form14005::Tabellenkopf() {
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    Titelschrift(VP);
    if (Druckspalten >= 2 && Druckspalten <= 6 && Grid.Cols() >= Druckspalten) {
        std::string format = "^+1.0in", körper = Grid.TextMatrix(0, 0);
        for (int s = 1; s < Druckspalten; ++s) {
            format += "|^1.6in";
            körper += " | " + Grid.TextMatrix(0, s) + " %";
        }
        VP.AddTable(format, "", körper);
    }
    VP.Fett(false);
}

void Form14005::VP_NewPage() {
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    if (TabelleImDruck) Tabellenkopf();
}

void Form14005::Command4_Click() {
    Prüffehler = 0;
    EinzelwertPrüfung();
    if (Prüffehler == 1) return;
    Geschützt([&] {
        Frame.NachVorn(3);
        Ausgabe.Vorbereiten(Combo18.ListIndex(), Datenordner);
        VP.Ausrichtung(Seitenausrichtung::Hochformat);
        VP.StartDoc();
        VP.RandLinks(kRand);
        VP.RandRechts(kRand);
        VP.Zoom(100);
        std::vector<std::pair<int, std::string>> zeilen = {
            {1, Combo7.Text()},
            {3, "Voru  : " + Standardtext(Voru2.Text()) + " %"},
            {4, "Jahre : " + Standardtext(Jahre2.Text())},
            {5, "Betrag: " + Standardtext(Betrag2.Text()) + " €"},
            {8, Erklärung3.Caption()}};
        if (Combo6.Enabled()) zeilen.push_back({6, "Zahlungsweise: " + Combo6.Text() + " " + Combo5.Text()});
        Textblock(VP, 10, zeilen);
        VP.EndDoc();
        Ausgabe.Abschließen();
    });
}

void Form14005::Command9_Click() {
    Ausgabe.Ausgeben(Combo18.ListIndex(), Datenordner, [this] { return TabellenberichtErstellen(); });
}

void Form14005::Exportieren() { Ausgabe.Exportieren(Combo18.ListIndex(), Datenordner); }

void Form14005::Command10_Click() { TabStrip1.Auswählen(1); }

}  // namespace voru
