/*
 * Supplies the fixed texts and addresses that the windows put into labels, captions and browser or
 * mail calls. All of it is constant-initialised, so even static initialisers elsewhere may read
 * it. The include is needed for linkage: a const at namespace scope stays local to its file unless
 * an earlier extern declaration, here the header's, says otherwise.
 */
#include "frame/einstellungen.h"

namespace voru::Einstellungen {

const char* const Herstellerzeile = "Dolvenar - Hersteller von Finanzsoftware";
const char* const Autorenzeile = "Programm: Entwicklungsgruppe Dolvenar";
// Form1 puts "© " in front when it fills Fußzeile at start-up, so the sign must not be repeated
// here.
const char* const Zuschreibung = "Dolvenar Finanzsoftware, Entwicklungsgruppe Dolvenar";

// Goes to the browser call as it stands, so it carries the scheme. The captions show
// Herstelleradresse from the header; change both together.
const char* const Herstellerseite = "https://www.example.org/";
const char* const Seminarseite = "https://www.example.org/seminare/";
// Form1 counts the connection as up when the text fetched from here has at least 2 characters; an
// empty or one-character file would read as offline.
const char* const Verbindungsprobe = "https://www.example.org/online.txt";
const char* const Shopmail = "shop@example.org";
const char* const Autorenmail = "autor@example.org";
const char* const Verlagsadresse = "www.example.com";
const char* const Verlagsseite = "https://www.example.com/";
const char* const Verlagsmail = "support@example.com";

const char* const Produktfamilie =
    "Ravelstan gehört zur Programmreihe von Dolvenar Finanzsoftware. Zur Reihe gehören weitere "
    "Programme für Kredit-, Anlage- und Tilgungsrechnungen.";
const char* const Autorenseite = "Informationen über den Autor und seine Programme finden Sie auf seiner Internetseite:";
const char* const Fehlerbitte =
    "Sollten Sie in einem unserer Programme einen Fehler finden, teilen Sie ihn uns bitte per E-Mail mit.";
const char* const Korrekturzusage = "Fehler werden umgehend behoben; Sie erhalten dann eine berichtigte Fassung.";
const char* const Autorenberuf = "Finanzmathematik";
// The order matters: Impressum sets entry 1 in bold. The size must match its label array Angaben.
const std::array<const char*, 6> Autorenangaben = {
    "Software-Entwicklung und Beratung",
    "Entwicklungsgruppe Dolvenar",
    "Musterstraße 1",
    "12345 Musterstadt",
    "Telefon: 01234 567890 (werktags von 9 bis 16 Uhr)",
    "Seminare, Gutachten und Beratung zur Finanzmathematik - bundesweit",
};

const char* const Verlagsüberschrift = "Ravelstan - Impressum";
const char* const Verlagsname = "Tavlo Verlag (Beispielausgabe)";
// Shown in rows 20 apart from 84 down. An eighth line would start at 84 + 7 × 20 = 224 and run
// into the hotline heading at 234.
const std::array<const char*, 7> Verlagsangaben = {
    "Beispielweg 2",
    "54321 Beispielstadt",
    "Vertreten durch die Geschäftsführung",
    "Registergericht: Amtsgericht Beispielstadt, HRB 00000",
    "Umsatzsteuer-Identifikationsnummer: DE000000000",
    "Telefon: 05432 10000",
    "Telefax: 05432 10001",
};
const char* const Hotlineüberschrift = "Service-Hotline";
const char* const Hotlinetext =
    "Bei Fragen zur Bedienung des Programms hilft Ihnen unsere Service-Hotline gern weiter.";
const char* const Programmautor = "Programmautor: Entwicklungsgruppe Dolvenar";

// Too many lines fail to compile, but too few leave null pointers at the end, so change the count
// with the text.
const std::array<const char*, 42> Lizenztext = {
    " Nutzungsvereinbarung für Ravelstan",
    " ",
    " 1. Gegenstand",
    " Diese Vereinbarung regelt die Nutzung des Programms Ravelstan",
    " (im Folgenden: das Programm) einschließlich der Hilfedatei und",
    " der Beispieltexte.",
    " ",
    " 2. Nutzungsrecht",
    " Sie dürfen das Programm auf einem Rechner installieren und für",
    " eigene Berechnungen nutzen. Eine Nutzung auf mehreren Rechnern",
    " zugleich bedarf einer gesonderten Vereinbarung.",
    " ",
    " 3. Weitergabe",
    " Das Programm darf nur vollständig und unverändert weitergegeben",
    " werden. Eine Vermietung oder ein Verkauf ist nicht gestattet.",
    " ",
    " 4. Veränderungen",
    " Das Programm darf nicht verändert, zurückentwickelt oder in",
    " andere Programme eingebaut werden, soweit das Gesetz es nicht",
    " ausdrücklich erlaubt.",
    " ",
    " 5. Ergebnisse",
    " Die Berechnungen werden mit Sorgfalt ausgeführt. Sie ersetzen",
    " keine Beratung. Prüfen Sie Ergebnisse, auf die Sie sich",
    " verlassen, bitte mit einem zweiten Verfahren.",
    " ",
    " 6. Haftung",
    " Für Schäden aus der Nutzung wird nur bei Vorsatz und grober",
    " Fahrlässigkeit gehaftet, soweit das Gesetz nichts anderes",
    " vorschreibt.",
    " ",
    " 7. Daten",
    " Das Programm speichert Ihre Eingaben nur in seinem Datenordner",
    " und in Dateien, die Sie selbst wählen; es überträgt sie nicht.",
    " ",
    " 8. Schlussbestimmungen",
    " Sollte eine Bestimmung unwirksam sein, bleiben die übrigen",
    " Bestimmungen wirksam.",
    " ",
    " Mit der Nutzung des Programms erkennen Sie diese",
    " Vereinbarung an.",
    " Dolvenar Finanzsoftware",
};

}  // namespace voru::Einstellungen
