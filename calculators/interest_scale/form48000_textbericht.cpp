// The plain-text report "Drucken 2": the crediting settings, the rate
// conditions, the statement as the short view shows it, the effective rate
// when one has been computed, and the totals, in fixed-width columns. The
// lines are collected in List3, written to "RTF2.RTF" and shown in the
// result text window.

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "calculators/common/fehlerfalle.h"
#include "calculators/interest_scale/form48000.h"
#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "engines/berichtszeile.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "engines/windows1252.h"
#include "engines/zahlen.h"
#include "platform/anwendung.h"

namespace voru {

namespace {

const char* const kBerichtsdatei = "RTF2.RTF";
const char* const kZinskopf =
    "Zinsdaten                Guthabenzins1         Guthabenzins2          Kreditzins1          Kreditzins2";
const char* const kStaffelkopf =
    "Datum                          Vorgang        Zahlungsbetrag               Zinsen           Kontostand";

// The text right-aligned in a column; a longer text is kept whole.
std::string Rechtsbündig(const std::string& text, std::size_t breite) {
    const std::size_t länge = Zeichenanzahl(text);
    return länge < breite ? Leerzeichen(breite - länge) + text : text;
}

// A label line: the label padded to its column, the value right-aligned in
// the next one.
std::string Zeile(std::int16_t labelbreite, std::int16_t wertbreite, const std::string& label, std::string wert) {
    std::string zeile;
    ZeileFormatieren(labelbreite, wertbreite, label, wert, 2, 0, zeile);
    return zeile;
}

// A settings line. Two day-count names are longer than the value column:
// they follow the label unpadded rather than being left out.
std::string Einstellungszeile(const std::string& label, const std::string& wert) {
    if (Zeichenanzahl(wert) <= 32) return Zeile(49, 32, label, wert);
    std::string w = wert, zeile;
    ZeileFormatieren(49, 32, label, w, 1, 0, zeile);
    return zeile;
}

std::string Zinsprozent(float zins) { return Formatieren(zins, "###,#0.0000") + " %"; }

}  // namespace

void Form48000::Drucken_Click() {
    Geschützt([&] {
        List3.Clear();
        Grid.Rows(Satzanzahl() + 1);
        Grid.Cols(6);
        Grid.Row(0);
        Grid.Col(0);
        Grid.ColSel(5);

        // The lines go into the buffer in one insertion.
        std::vector<std::string> zeilen;
        zeilen.push_back(Projekt.Caption());
        zeilen.push_back(" ");
        zeilen.push_back(Einstellungszeile("Zinsverrechnung", Combo1.Text()));
        zeilen.push_back(Einstellungszeile("Verzinsungsmethode", Combo3.Text()));
        zeilen.push_back(Einstellungszeile("Datum für Kontoabschluss/-berechnung", Kontodatum.Text()));

        zeilen.push_back("");
        zeilen.push_back("");
        zeilen.push_back(kZinskopf);
        zeilen.push_back("");
        for (const Staffelsatz& z : SätzeLesen(kZinsdatei)) {
            zeilen.push_back(Links(z.Datum, 10) + Rechtsbündig(Zinsprozent(z.Guthabenzins1), 28) +
                             Rechtsbündig(Zinsprozent(z.Guthabenzins2), 22) +
                             Rechtsbündig(Zinsprozent(z.Kreditzins1), 21) +
                             Rechtsbündig(Zinsprozent(z.Kreditzins2), 21));
        }

        zeilen.push_back("");
        zeilen.push_back("");
        zeilen.push_back(kStaffelkopf);
        zeilen.push_back(" ");
        for (int i = 1; i <= Satzanzahl(); ++i) {
            std::string zeile = Grid.TextMatrix(i, 0) + " " + Rechtsbündig(Grid.TextMatrix(i, 1), 27) + "    ";
            for (int s = 2; s <= 4; ++s) zeile += Rechtsbündig(Grid.TextMatrix(i, s), 18) + "   ";
            zeile += Rechtsbündig(Grid.TextMatrix(i, 5), 22) + "   ";
            zeilen.push_back(zeile);
        }
        zeilen.push_back("");

        if (!ezins.Caption().empty()) {
            zeilen.push_back(Zeile(40, 20, "Effektivzinssatzberechnungsmethode", Combo6.Text()));
            zeilen.push_back(Zeile(40, 20, Label26.Caption(), ezins.Caption() + " %"));
            zeilen.push_back("");
        }

        zeilen.push_back(Zeile(40, 20, "Gesamtzahlungssumme", Gesamtzahlungssumme.Caption()));
        zeilen.push_back(Zeile(40, 20, "Gesamtzinsen", Geszins.Caption()));
        zeilen.push_back(Zeile(40, 20, "", "=============="));
        zeilen.push_back(Zeile(40, 20, "Endvermögen", EV.Caption()));
        List3.AddItems(zeilen);

        // Past the end of the list every line reads as empty.
        const auto zeileAus = [&](int i) { return i < List3.ListCount() ? List3.List(i) : std::string(); };
        std::string text = "\r\n\r\n" + Caption() + "\r\n\r\n\r\n";
        for (int i = 0;; ++i) {
            const std::string zeile = zeileAus(i);
            text += zeile + "\r\n";
            if (zeile.empty() && zeileAus(i + 1).empty() && zeileAus(i + 2).empty()) break;
        }
        text += " \r\n \r\n" + Fußzeile + "\r\n";

        errno = 0;
        std::ofstream datei(kBerichtsdatei, std::ios::binary | std::ios::trunc);
        const std::string bytes = NachWindows1252(text);
        datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        datei.close();
        // A machine failure (full disk, no permission): its reason, not the
        // input-error text.
        if (!datei)
            Systemfehler(Dateivorgang(kBerichtsdatei, "geschrieben"),
                         errno != 0 ? errno : EIO);

        if (const auto& zeigen = Rechnerrahmen::ErgebnistextZeigen()) zeigen();
    });
}

}  // namespace voru
