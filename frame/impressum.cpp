/*
 * Builds two information windows from the constants in Einstellungen and connects their buttons to
 * the browser and the mail program. The constructors do the layout and the wiring; loading then
 * adds the screen position and the icon. A click passes a fixed address to a helper that also
 * reports the failure. Closing through the window frame takes its own path: it closes the open
 * files, then shows the main window or ends the program.
 */
#include "frame/impressum.h"

#include "engines/gemeinsam.h"
#include "engines/globale.h"
#include "engines/laufzeit.h"
#include "frame/einstellungen.h"
#include "frame/form1.h"
#include "platform/anwendung.h"
#include "platform/desktop.h"

namespace voru {

namespace {

// For captions only; the click handlers pass the bare address to the mail call, without this
// prefix.
std::string Mailcaption(const char* adresse) { return std::string("email:     ") + adresse; }

// A missing browser or mail program is said as such (the desktop's failure
// text), not as an input error.
void SeiteÖffnen(const char* adresse) {
    // The click handlers run as Qt slots, and an exception must not escape from a slot into Qt's
    // event handling, so it ends here.
    try {
        WebseiteÖffnen(adresse);
    } catch (const std::exception& e) {
        Fehlerfalle(e);
    }
}

void MailÖffnen(const char* adresse) {
    try {
        MailadresseÖffnen(adresse);
    } catch (const std::exception& e) {
        Fehlerfalle(e);
    }
}

// Loading an information window: top-left corner, the program's icon (a
// missing icon leaves the window without one).
void Vorbereiten(Fenster& fenster) {
    fenster.NachLinksOben();
    // Only Laufzeitfehler is absorbed; another exception type still reaches the caller.
    // Symboldatei gets its full path in Form1's load, which therefore has to run first.
    try {
        fenster.IconLaden(Symboldatei);
    } catch (const Laufzeitfehler&) {
    }
}

// Closing an imprint window through its frame: back to the main window, or
// the end of the program under the command-line rule.
void DurchRahmenSchließen() {
    // Comes before the branch so that the files are closed on both ways out.
    AlleDateienSchließen();
    if (Anwendung::ZurückZumHauptfenster()) {
        Fenster::Instanz<Form1>().Zeigen();
    } else {
        Anwendung::Beenden();
    }
}

}  // namespace

// Each frame is declared before the widgets placed in it. Members are built in that order, so the
// parent exists first, and destroyed in reverse, so a frame has no children left to delete when it
// goes.
Impressum::Impressum()
    : Frame2(this),
      Label1(&Frame2, Einstellungen::Produktfamilie),
      Label2(&Frame2, Einstellungen::Autorenseite),
      Command1(&Frame2, Einstellungen::Herstelleradresse),
      Frame3(this),
      Label3(&Frame3, Einstellungen::Fehlerbitte),
      Label4(&Frame3, Einstellungen::Korrekturzusage),
      Command3(&Frame3, Mailcaption(Einstellungen::Shopmail)),
      Frame1(this, Einstellungen::Autorenberuf),
      Command4(&Frame1, Mailcaption(Einstellungen::Autorenmail)),
      Command2(this, "Zurück") {
    Caption("Produktinformation");
    ClientGröße(Twips(8985), Twips(7860));

    // Positions inside a frame count from the frame's corner: Label1 at (16, 18) in Frame2 at (8,
    // 8) lies at (24, 26) in the window.
    Frame2.Position(8, 8, 583, 132);
    Label1.Position(16, 18, 551, 34);
    Label2.Position(16, 60, 551, 20);
    Command1.Position(16, 88, 240, 25);

    Frame3.Position(8, 148, 583, 124);
    Label3.Position(16, 18, 551, 34);
    Label4.Position(16, 56, 551, 20);
    Command3.Position(16, 86, 320, 25);

    Frame1.Position(8, 280, 583, 200);
    Frame1.FontBold(true);
    // The bound comes from the text array, so Angaben needs at least as many labels. Six rows
    // start at 22 to 122 and end at 140, just above the mail button at 150.
    for (std::size_t i = 0; i < Einstellungen::Autorenangaben.size(); ++i) {
        Angaben[i].setParent(&Frame1);
        Angaben[i].Caption(Einstellungen::Autorenangaben[i]);
        Angaben[i].Position(16, 22 + static_cast<int>(i) * 20, 551, 18);
    }
    Angaben[1].FontBold(true);  // the name
    Command4.Position(16, 150, 320, 25);

    Command2.Position(8, 490, 89, 25);

    // The button is also the context object, so the connection ends with it, before the window
    // that the lambda points to is gone.
    QObject::connect(&Command1, &Schaltfläche::Click, &Command1, [this] { Command1_Click(); });
    QObject::connect(&Command3, &Schaltfläche::Click, &Command3, [this] { Command3_Click(); });
    QObject::connect(&Command4, &Schaltfläche::Click, &Command4, [this] { Command4_Click(); });
    QObject::connect(&Command2, &Schaltfläche::Click, &Command2, [this] { Command2_Click(); });
    EscapeSchließt([this] { Command2_Click(); });
}

void Impressum::Form_Load() { Vorbereiten(*this); }

void Impressum::Command1_Click() { SeiteÖffnen(Einstellungen::Herstellerseite); }
void Impressum::Command3_Click() { MailÖffnen(Einstellungen::Shopmail); }
void Impressum::Command4_Click() { MailÖffnen(Einstellungen::Autorenmail); }
void Impressum::Command2_Click() { Entladen(); }

// Cancel stays untouched, so closing is not refused here. Other modes need no action.
void Impressum::Form_QueryUnload(bool& /*Cancel*/, Entlademodus modus) {
    if (modus == Entlademodus::Rahmen) DurchRahmenSchließen();
}

ImpressumTavlo::ImpressumTavlo()
    : Überschrift(this, Einstellungen::Verlagsüberschrift),
      Text3(this),
      Hotline(this, Einstellungen::Hotlineüberschrift),
      Hotlinetext(this, Einstellungen::Hotlinetext),
      Webtitel(this, "Internet:"),
      Mailtitel(this, "E-Mail:"),
      Command1(this, Einstellungen::Verlagsadresse),
      Command2(this, Einstellungen::Verlagsmail),
      Frame1(this),
      Autor(&Frame1, Einstellungen::Programmautor),
      Pelmor(&Frame1, Einstellungen::Herstelleradresse) {
    Caption("Impressum");
    ClientGröße(Twips(7680), Twips(7425));

    Überschrift.Position(24, 16, 464, 24);
    Überschrift.Schrift("MS Sans Serif", 12, true);
    Text3.Position(24, 52, 464, 22);
    Text3.Text(Einstellungen::Verlagsname);
    Text3.Locked(true);
    Text3.FokusMarkieren(false);
    // These labels belong to the window itself, not to a frame. The last row starts at 84 + 6 × 20
    // = 204 and ends at 222, clear of the heading at 234.
    for (std::size_t i = 0; i < Einstellungen::Verlagsangaben.size(); ++i) {
        Angaben[i].setParent(this);
        Angaben[i].Caption(Einstellungen::Verlagsangaben[i]);
        Angaben[i].Position(24, 84 + static_cast<int>(i) * 20, 464, 18);
    }
    Hotline.Position(24, 234, 464, 20);
    Hotline.FontBold(true);
    Hotlinetext.Position(24, 256, 464, 34);
    // Placed 4 lower than its button, so that 18 high text sits centred beside a 25 high button;
    // the mail row repeats this 32 further down.
    Webtitel.Position(24, 302, 80, 18);
    Command1.Position(104, 298, 200, 25);
    Mailtitel.Position(24, 334, 80, 18);
    Command2.Position(104, 330, 200, 25);

    Frame1.Position(16, 380, 480, 96);
    Autor.Position(16, 18, 448, 20);
    Autor.Schrift("Arial", 9);
    Pelmor.Position(16, 50, 200, 25);

    QObject::connect(&Command1, &Schaltfläche::Click, &Command1, [this] { Command1_Click(); });
    QObject::connect(&Command2, &Schaltfläche::Click, &Command2, [this] { Command2_Click(); });
    QObject::connect(&Pelmor, &Schaltfläche::Click, &Pelmor, [this] { Pelmor_Click(); });
    // No "Zurück" here: Escape only closes it, as "Zurück" closes the maker's imprint.
    EscapeSchließt();
}

void ImpressumTavlo::Form_Load() { Vorbereiten(*this); }

void ImpressumTavlo::Command1_Click() { SeiteÖffnen(Einstellungen::Verlagsseite); }
// Command2 sends mail here, while in Impressum the same name closes the window.
void ImpressumTavlo::Command2_Click() { MailÖffnen(Einstellungen::Verlagsmail); }
void ImpressumTavlo::Pelmor_Click() { SeiteÖffnen(Einstellungen::Herstellerseite); }

void ImpressumTavlo::Form_QueryUnload(bool& /*Cancel*/, Entlademodus modus) {
    if (modus == Entlademodus::Rahmen) DurchRahmenSchließen();
}

}  // namespace voru
