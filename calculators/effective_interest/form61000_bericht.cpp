// The report of the result shown last (present or final value, derivation of
// the effective rate, rate-sensitivity analysis, the plan in either view) and
// the print of the notes, composed in the report component of pane 6 and sent
// from there to the printer, a PDF, RTF or HTML file or the clipboard.

#include <algorithm>
#include <string>
#include <vector>

#include "calculators/common/berichtsausgabe.h"
#include "calculators/common/fehlerfalle.h"
#include "calculators/effective_interest/form61000.h"
#include "engines/laufzeit.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"
#include "platform/bericht.h"
#include "platform/richtext.h"

namespace voru {

namespace {

// The caption row of a report and the width of its heading block.
struct Berichtsart {
    const char* Kopfformat;
    const char* Tabellenformat;  // of the caption row; nullptr: none
    const char* Titel;
};

const Berichtsart& ArtZu(int ansicht) {
    static const Berichtsart arten[] = {
        {"<9.0in", nullptr, ""},
        {"<10.2in", "^+1.0in|^1.6in|^1.6in^|0.6in|^0.6in|^1.6in|^1.6in|^1.6in",
         "Datum|Zahlung|kumulierte Zahlungen|Jahre|Tage|Divisor|Barwert|kumulierter Barwert"},
        {"<10.2in", "^+1.0in|^1.6in|^1.6in^|0.6in|^0.6in|^1.6in|^1.6in|^1.6in",
         "Datum|Zahlung|kumulierte Zahlungen|Jahre|Tage|Faktor|Vermögensendwert|kum.Verm-Endwerte"},
        {"<9.0in", "^+1.0in|^1.6in|^1.6in^|^1.6in|^1.6in|^1.6in",
         "Datum|Zahlung|Faktor|Vermögensendwert|kum.Verm-Endwerte|kum.Zahlungen"},
        {"<9.4in", "^+1.0in|^1.6in|^1.6in^|^1.6in|^1.6in|^1.0in|^1.0in", nullptr},
        // The plan's caption rows carry the caption mark too: without it they
        // stood unshaded at the margin, 0.3 in left of their columns.
        {"<7.4in", "^+1.0in|^1.6in^|^1.6in|^1.6in|^1.6in", "Datum|Auszahlungen|Zahlungen|Zinsen|Kontostand"},
        {"<7.4in", "^+1.0in|^1.6in^|^1.6in|^1.6in|^1.6in", "Datum|Vorgang|Zahlung|Zinsen|Kontostand"},
    };
    return arten[ansicht >= 1 && ansicht <= 6 ? ansicht : 0];
}

// A rate text as the mask shows it; a text that is no number stays as it is.
std::string Zinsmaske(const std::string& text) {
    const auto zahl = ZahlLesen(text);
    return (zahl ? Formatieren(*zahl, "###,#0.000000") : text) + " %";
}

// The new-page handler repeats the caption row only while a table is laid out.
struct KopfWiederholung {
    bool& Wert;
    explicit KopfWiederholung(bool& w) : Wert(w) { Wert = true; }
    ~KopfWiederholung() { Wert = false; }
};

}  // namespace

void Form61000::BerichteVerbinden() {
    VP.BeiNeuerSeite([this] { VP_NewPage(); });
    for (Schaltfläche* k : {&Drucken, &Drucken1, &Command19})
        QObject::connect(k, &Schaltfläche::Click, [this] { Drucken1_Click(); });
    QObject::connect(&Command14, &Schaltfläche::Click, [this] {
        Ansichtsnummer = 4;
        Drucken1_Click();
    });
    QObject::connect(&Command9, &Schaltfläche::Click, [this] { Command9_Click(); });
    QObject::connect(&Command6, &Schaltfläche::Click, [this] { Command6_Click(); });
    QObject::connect(&Command7, &Schaltfläche::Click, [this] { Command7_Click(); });
}

std::vector<std::string> Form61000::Kopfzeilen() const {
    const std::string projekt = Projekt.Caption();
    switch (Ansichtsnummer) {
        case 1: return {"Barwert       " + projekt, "Voru : " + Zinsmaske(Abzins2.Text())};
        case 2: return {"Vermögensendwert       " + projekt, "Voru : " + Zinsmaske(Abzins2.Text())};
        case 3:
            return {"Effektivzinssatz       " + projekt, "Voru : " + Zinsmaske(Effektivzinstext),
                    "Berechnung nach " + Combo1.Text()};
        case 4: return {"Amortisationsdauer(Dynamische)     " + projekt};
        case 5:
        case 6:
            return {"Tilgungstabelle  : " + projekt, "Zinstermine      : " + Combo4.Text(),
                    "Nominalzins      : " + nomzins.Caption(), "Effektivzinssatz : " + effzinssatz.Caption()};
        default: return {};
    }
}

const Tabelle* Form61000::Berichtsraster(int& zeilen, int& spalten) const {
    switch (Ansichtsnummer) {
        case 1:
        case 2: zeilen = Barwertzeilen, spalten = Barwertspalten; return &Grid3;
        case 3: zeilen = Herleitungszeilen, spalten = Herleitungsspalten; return &Grid;
        case 4: zeilen = Grid4.Rows(), spalten = Grid4.Cols(); return &Grid4;
        case 5:
        case 6: zeilen = Planzeilen, spalten = Planspalten; return &grid5;
        default: zeilen = spalten = 0; return nullptr;
    }
}

void Form61000::Drucken1_Click() { Geschützt([&] { BerichtErstellen(); }); }

bool Form61000::BerichtErstellen() {
    notizenGezeigt_ = false;
    Frame.NachVorn(6);
    Ausgabe.Vorbereiten(Combo18.ListIndex(), Datenordner);
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    VP.StartDoc();
    VP.RandLinks(500);
    VP.RandRechts(500);

    // The heading block: the result's title and key values.
    const std::vector<std::string> kopf = Kopfzeilen();
    VP.StartTable();
    VP.AddTable(ArtZu(Ansichtsnummer).Kopfformat, "", "");
    VP.Spaltenanzahl(1);
    VP.Zeilenanzahl(5);
    for (std::size_t i = 0; i < kopf.size(); ++i) VP.Zelltext(static_cast<int>(i + 1), 1, kopf[i]);
    VP.Fett(true);
    VP.Schriftname("Arial");
    VP.Schriftgröße(10);
    VP.Rahmen(RahmenAusCode(9));
    VP.EndTable();

    Tabellenkopf();

    // The result grid as it was filled last: every row its view counted.
    VP.StartTable();
    VP.Zoom(75);
    int zeilen = 0, spalten = 0;
    const Tabelle* raster = Berichtsraster(zeilen, spalten);
    const int körper = std::max(zeilen - 1, 0);
    VP.Zeilenanzahl(körper);
    VP.Spaltenanzahl(std::max(spalten, 0));
    if (raster) {
        const int r = std::min(körper, raster->Rows() - 1), c = std::min(spalten, raster->Cols());
        for (int i = 1; i <= r; ++i)
            for (int j = 1; j <= c; ++j) VP.Zelltext(i, j, raster->TextMatrix(i, j - 1));
    }
    {
        KopfWiederholung wiederholen(KopfWiederholen);
        VP.Rahmen(RahmenAusCode(9));
        VP.Spaltenbreite(Länge::Zoll(1.6));
        VP.Spaltenbreite(Länge::Zoll(1.0), Zellbereich::Zellen(0, 1, körper, 1));
        if (Ansichtsnummer == 1 || Ansichtsnummer == 2)
            VP.Spaltenbreite(Länge::Zoll(0.6), Zellbereich::Zellen(0, 4, körper, 5));
        if (Ansichtsnummer == 4) VP.Spaltenbreite(Länge::Zoll(1.0), Zellbereich::Zellen(0, 6, körper, 7));
        VP.Einzug(Länge::Zoll(0.3));
        VP.Zellenausrichtung(AusrichtungAusCode(8));
        VP.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(1, 1, körper, 1));
        VP.Zellenausrichtung(AusrichtungAusCode(7), Zellbereich::Zellen(0, 1, 0, std::max(spalten, 1)));
        VP.EndTable();
    }
    VP.EndDoc();
    MauszeigerSetzen(Mauszeiger::Normal);
    return Ausgabe.Abschließen();
}

void Form61000::Tabellenkopf() {
    Geschützt([&] {
        const int tab = TabStrip1.Ausgewählt();
        const std::string titel = tab == 3 ? "kumulierter Barwert" : tab == 4 ? "kumulierter Vermögensendwert" : "";
        VP.Ausrichtung(Seitenausrichtung::Querformat);
        VP.Fett(true);
        VP.Schriftname("Arial");
        VP.Schriftgröße(10);
        const Berichtsart& art = ArtZu(Ansichtsnummer);
        if (art.Tabellenformat) {
            const std::string texte =
                art.Titel ? std::string(art.Titel)
                          : "Voru|kumulierte Zahlungen| " + titel +
                                " |Statische Amortisation|Dynamische Amortisation|Jahre|Tage";
            VP.AddTable(art.Tabellenformat, "", texte);
        }
        VP.Fett(false);
    });
}

void Form61000::VP_NewPage() {
    VP.Ausrichtung(Seitenausrichtung::Querformat);
    if (KopfWiederholen) Tabellenkopf();
}

void Form61000::Command9_Click() {
    // RTF and HTML are composed again into their working file: the notes when
    // the preview shows them, the result report otherwise.
    Ausgabe.Ausgeben(Combo18.ListIndex(), Datenordner,
                     [this] { return notizenGezeigt_ ? NotizenErstellen(Combo18.ListIndex()) : BerichtErstellen(); });
}

void Form61000::Exportieren() { Ausgabe.Exportieren(Combo18.ListIndex(), Datenordner); }

void Form61000::Command6_Click() {
    Geschützt([&] { NotizenErstellen(kZielDrucker); });
}

bool Form61000::NotizenErstellen(int ziel) {
    Ausgabe.Vorbereiten(ziel, Datenordner);
    VP.Zoom(100);
    VP.Ausrichtung(Seitenausrichtung::Hochformat);
    VP.StartDoc();
    VP.RandLinks(1500);
    VP.RandRechts(1440);
    VP.Textdokument(*RTZinsstaffel.Druckdokument());
    VP.EndDoc();
    Frame.NachVorn(6);
    notizenGezeigt_ = true;
    return Ausgabe.Abschließen();
}

void Form61000::Command7_Click() { NotizenInZwischenablage(RTZinsstaffel); }

}  // namespace voru
