// The payment list and the payment series of the payments pane.

#include <QApplication>

#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"

namespace voru::test {
namespace {

// Drives the payments pane through its fields and buttons and checks the outcome in three places:
// the records in the file "Zinsstaffel1", the lines of List1 and the messages collected in
// anzeige_. Tests either type a payment as a user would or append records straight to the file and
// rebuild the list from it. A single payment is written by Speichern at once, while a series or a
// payment with stages first goes to the preview in Frame3 and is written by Command3 or dropped by
// Command4. The form, its fields, the file and the collected messages persist within a test, so
// later steps build on what earlier ones left.
class ZahlungenTest : public ZinsstaffelTest {
protected:
    void SetUp() override {
        ZinsstaffelTest::SetUp();
        f_ = &Laden();
        z_ = &f_->Zahlungen;
    }

    // Types into a field as the user does: the field gets the focus (which
    // selects its text), then every key passes its filter.
    static void Eingeben(Textfeld& feld, const std::string& text) {
        // The focus has to arrive before the first key: it selects the old text, so typing
        // replaces it instead of adding to it. An empty text sends no key and leaves the old
        // content standing.
        feld.SetFocus();
        QCoreApplication::processEvents();
        feld.Tippen(text);
    }
    // Leaves the field that has the focus for another one.
    void Weiter() {
        // Moving the focus to the save button does not click it; it only lets the field being left
        // do its work, such as completing a date or computing the end date of a series.
        f_->Zahlungen.Speichern.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void Zahlung(const std::string& datum, const std::string& betrag, const std::string& text = {}) {
        Eingeben(z_->Begdatum, datum);
        Eingeben(z_->Betrag, betrag);
        Eingeben(z_->Beschreibung, text);
        // The focus leaves the description before the click, as it would for a user, so the save
        // finds no field still being edited.
        Weiter();
        z_->Speichern.Klicken();
    }
    void Fünf() {
        std::vector<Staffelsatz> s;
        for (int i = 1; i <= 5; ++i) s.push_back(Zahlungssatz("0" + std::to_string(i) + ".01.2020", i, "Nr" + std::to_string(i)));
        SätzeAnhängen("Zinsstaffel1", s);
        // The records went into the file past the pane, so the list is emptied and rebuilt from
        // the file; otherwise its lines would not match the records.
        z_->List1.Clear();
        z_->NeuSchreiben();
    }

    // Both are set anew in SetUp. z_ points to a member of the form behind f_, so it is valid only
    // as long as that form.
    Form48000* f_ = nullptr;
    Zahlungsbereich* z_ = nullptr;
};

TEST_F(ZahlungenTest, EingetippteZahlungWirdÜbernommen) {
    Zahlung("15.3.23", "1234,5", "Miete");
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Satzart, 1);
    EXPECT_EQ(s[0].Datum, "15.03.2023");
    // The key puts year, month and day in that order, so comparing keys as text orders them by
    // date. Its eight digits are padded with two blanks to ten characters.
    EXPECT_EQ(s[0].Sortdatum, "20230315  ");
    EXPECT_EQ(s[0].Betrag, 1234.5);
    EXPECT_EQ(Beschnitten(s[0].Vorgang), "Miete");
    ASSERT_EQ(z_->List1.ListCount(), 1);
    const std::string zeile = z_->List1.List(0);
    // The line has fixed columns, counted from 0: the date in 0 to 9, three blanks, the amount
    // right-aligned up to 32, four blanks, then 25 characters of description. "Miete" has 5
    // letters, so 20 blanks follow.
    EXPECT_EQ(zeile.substr(0, 13), "15.03.2023   ");
    EXPECT_EQ(zeile.substr(25, 8), "1.234,50") << "the amount ends at position 32";
    EXPECT_EQ(zeile.substr(33, 4 + 25), "    Miete" + std::string(20, ' ')) << "the rebuilt line pads the description";
    EXPECT_EQ(z_->List1.ListIndex(), -1);
    EXPECT_EQ(z_->Begdatum.Text(), "");
    // After a successful save the series fields return to one payment at an interval of one month,
    // so the next entry does not become a series by accident.
    EXPECT_EQ(z_->Ratzahl.Text(), "1");
    EXPECT_EQ(z_->Abstand.Text(), "1");
    EXPECT_EQ(z_->Combo5.ListIndex(), kEinheitMonate);
    EXPECT_FALSE(z_->Frame3.Visible()) << "a single payment needs no preview";
}

// One rejected entry. BetragDanach is the amount field's text after the attempt, since leaving the
// field or saving may rewrite it. FokusDatum tells whether the focus must end on the date or on
// the stage count; it is not looked at for the case that reports kFehlermeldungText. Meldungen
// must not be empty, because its first entry decides this.
struct Prüffall {
    const char* Name;
    const char* Datum;
    const char* Betrag;
    bool Stufen;  // stages ticked with no number of stages
    std::vector<std::string> Meldungen;
    const char* BetragDanach;
    bool FokusDatum;
};

TEST_F(ZahlungenTest, EingabeprüfungWeistAb) {
    const std::vector<Prüffall> fälle = {
        {"amount 0", "15.03.2023", "0", false, {kUnvollständigText}, "0", true},
        {"amount empty", "15.03.2023", "", false, {kUnvollständigText}, "0", true},
        {"date empty", "", "5", false, {kUnvollständigText}, "5", true},
        {"stages without count", "15.03.2023", "007,50", true, {kDynamisierungText}, "7,5", false},
        {"amount no number", "15.03.2023", "-", false, {kFehlermeldungText}, "-", false},
    };
    for (const auto& fall : fälle) {
        anzeige_.Leeren();
        // The cases share one form, so each sets the tick, the stage count, the date and the
        // amount again before it starts.
        z_->Check1.Value(fall.Stufen ? 1 : 0);
        z_->Stufen.Text("");
        z_->Begdatum.Text(fall.Datum);
        z_->Begdatum.SetFocus();
        QCoreApplication::processEvents();
        // The amount field holds the focus while its text is set, so that Weiter really leaves it
        // and its rewriting runs: an empty amount becomes "0" and "007,50" becomes "7,5", but "-"
        // is no number and stays.
        z_->Betrag.SetFocus();
        QCoreApplication::processEvents();
        z_->Betrag.Text(fall.Betrag);
        Weiter();
        z_->Speichern.Klicken();
        QCoreApplication::processEvents();
        EXPECT_EQ(anzeige_.Texte(), fall.Meldungen) << fall.Name;
        EXPECT_EQ(z_->Betrag.Text(), fall.BetragDanach) << fall.Name;
        if (fall.Meldungen[0] != kFehlermeldungText) {
            EXPECT_EQ(QApplication::focusWidget(), fall.FokusDatum ? static_cast<QWidget*>(&z_->Begdatum)
                                                                   : static_cast<QWidget*>(&z_->Stufen))
                << fall.Name;
        }
        // The file is not emptied between cases, so a record written by one case would also fail
        // the checks of those after it.
        EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 0) << fall.Name << ": nothing written";
        EXPECT_FALSE(z_->Frame3.Visible()) << fall.Name;
    }
    // The rewritten amount is stored once the entry is accepted.
    anzeige_.Leeren();
    // The tick has to go first: with stages ticked and no count, the entry would be rejected as in
    // the fourth case.
    z_->Check1.Value(0);
    z_->Begdatum.Text("15.03.2023");
    z_->Betrag.Text("007,50");
    z_->Speichern.Klicken();
    ASSERT_EQ(Sätze("Zinsstaffel1").size(), 1u);
    EXPECT_EQ(Sätze("Zinsstaffel1")[0].Betrag, 7.5);
}

TEST_F(ZahlungenTest, BearbeitenOhneZeileZeigtDenHinweis) {
    Fünf();
    // The list was just rebuilt and no line has been made current, so there is no record to load.
    z_->Bearbeiten.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    EXPECT_EQ(anzeige_.Meldungen()[0].Text, kMarkierenText);
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Datensatz markieren !");
    EXPECT_EQ(anzeige_.Meldungen()[0].Knöpfe, Schaltflächen::OK);
    EXPECT_EQ(z_->Begdatum.Text(), "");
}

// Bearbeiten remembers which record it loaded, and übernehmen writes to that one, whatever line is
// current by then. Afterwards the remembered record is forgotten.
TEST_F(ZahlungenTest, ÄnderungGehtInDenGeladenenSatz) {
    Fünf();
    z_->List1.ListIndex(1);
    z_->Bearbeiten.Klicken();
    EXPECT_EQ(z_->Begdatum.Text(), "02.01.2020");
    EXPECT_EQ(z_->Betrag.Text(), "2");
    EXPECT_EQ(z_->Beschreibung.Text(), "Nr2");
    // Another line becomes current before the change is taken over.
    z_->List1.ListIndex(3);
    z_->Betrag.Text("222");
    z_->übernehmen.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    const auto s = Sätze("Zinsstaffel1");
    EXPECT_EQ(s[1].Betrag, 222) << "the record Bearbeiten loaded";
    EXPECT_EQ(s[3].Betrag, 4) << "not the current line's";
    // The changed line is rebuilt in place with the amount still right-aligned: "222,00" has six
    // characters, so two blanks fill the eight.
    EXPECT_EQ(z_->List1.List(1).substr(25, 8), "  222,00");
    EXPECT_EQ(z_->List1.ListCount(), 5);
    EXPECT_EQ(z_->Begdatum.Text(), "");
    EXPECT_EQ(QApplication::focusWidget(), &z_->Begdatum);

    // Without a record loaded there is nothing to take over.
    anzeige_.Leeren();
    // An amount alone is not enough: the takeover above has already released the loaded record.
    z_->Betrag.Text("5");
    z_->übernehmen.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kMarkierenText});
}

TEST_F(ZahlungenTest, ÄnderungNachDemSortierenÜberschreibtNichts) {
    Fünf();
    z_->List1.ListIndex(0);
    z_->Bearbeiten.Klicken();
    z_->Begdatum.Text("31.12.2020");
    // The file is sorted meanwhile: record 1 now holds another payment.
    SätzeAnhängen("Zinsstaffel1", {Zahlungssatz("01.01.2019", 9, "früh")});
    z_->ZahlungenSortieren();
    // Taken after the sort, which itself rewrites the file. The payment of 01.01.2019 is now
    // record 1 and the loaded one has moved to record 2, so writing to the old number would
    // destroy the wrong payment.
    const std::string vorher = DateiInhalt("Zinsstaffel1");
    z_->übernehmen.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kMarkierenText});
    EXPECT_EQ(DateiInhalt("Zinsstaffel1"), vorher);
}

TEST_F(ZahlungenTest, VerwerfenLeertNurDieFelder) {
    Fünf();
    z_->List1.ListIndex(2);
    z_->Bearbeiten.Klicken();
    const std::string vorher = DateiInhalt("Zinsstaffel1");
    z_->verwerfen.Klicken();
    // The joined text is empty only if all three fields are.
    EXPECT_EQ(z_->Begdatum.Text() + z_->Betrag.Text() + z_->Beschreibung.Text(), "");
    EXPECT_EQ(DateiInhalt("Zinsstaffel1"), vorher);
    EXPECT_EQ(QApplication::focusWidget(), &z_->Begdatum);
}

TEST_F(ZahlungenTest, MarkierteZahlungenLöschen) {
    Fünf();
    z_->List1.Selected(1, true);
    z_->List1.Selected(3, true);
    anzeige_.Antworten({Antwort::Nein});
    z_->Löschen.Klicken();
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 5) << "No keeps everything";
    anzeige_.Antworten({Antwort::Ja});
    // The lines are not marked again: answering No has kept both marks.
    z_->Löschen.Klicken();
    ASSERT_EQ(anzeige_.Meldungen().size(), 2u);
    EXPECT_EQ(anzeige_.Meldungen()[1].Text, "Sollen die markierten Zahlungsreihen wirklich gelöscht werden ?");
    EXPECT_EQ(anzeige_.Meldungen()[1].Titel, "Datensatz löschen ?");
    EXPECT_EQ(anzeige_.Meldungen()[1].Knöpfe, Schaltflächen::JaNein);
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Betrag, 1);
    EXPECT_EQ(s[1].Betrag, 3);
    EXPECT_EQ(s[2].Betrag, 5);
    ASSERT_EQ(z_->List1.ListCount(), 3);
    EXPECT_EQ(z_->List1.List(1).substr(0, 10), "03.01.2020");
    EXPECT_EQ(z_->List1.SelCount(), 0);
    // No file of this name may be left behind by the deletion.
    EXPECT_FALSE(std::filesystem::exists("DatenKopieren"));
}

TEST_F(ZahlungenTest, OhneMarkierungAllesLöschen) {
    Fünf();
    // One answer for each of the two clicks, used in this order.
    anzeige_.Antworten({Antwort::Nein, Antwort::Ja});
    z_->Löschen.Klicken();
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 5);
    EXPECT_EQ(anzeige_.Meldungen().back().Titel, "Datensatz markieren !");
    z_->Löschen.Klicken();
    EXPECT_EQ(anzeige_.Texte().back(),
              "Es ist kein einzelner Datensatz markiert. Sollen alle Datensätze gelöscht werden ?");
    // Deleting all payments leaves a file with no records rather than no file.
    EXPECT_TRUE(std::filesystem::exists("Zinsstaffel1")) << "recreated empty";
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 0);
    EXPECT_EQ(z_->List1.ListCount(), 0);
}

TEST_F(ZahlungenTest, SortierungBautDieListeNeuUndDieMarkenFolgenIhrenSätzen) {
    SätzeAnhängen("Zinsstaffel1", {Zahlungssatz("20.03.2020", 1, "März"), Zahlungssatz("10.01.2020", 2, "Jan"),
                                   Zahlungssatz("15.02.2020", 3, "Feb")});
    z_->List1.Clear();
    z_->NeuSchreiben();
    // The order in the file is March, January, February, so sorting moves this line from 0 to 2
    // and the mark has to move with it.
    z_->List1.Selected(0, true);  // the line 20.03.
    ASSERT_TRUE(z_->ZahlungenSortieren());
    ASSERT_EQ(z_->List1.ListCount(), 3);
    EXPECT_EQ(z_->List1.List(0).substr(0, 10), "10.01.2020");
    EXPECT_EQ(z_->List1.List(2).substr(0, 10), "20.03.2020");
    EXPECT_TRUE(z_->List1.Selected(2)) << "the mark stays on the payment of 20.03.";
    EXPECT_EQ(z_->List1.SelCount(), 1);

    // "Bearbeiten" on a line loads the payment that line shows.
    z_->List1.ListIndex(2);
    z_->Bearbeiten.Klicken();
    EXPECT_EQ(z_->Begdatum.Text(), "20.03.2020");
    z_->verwerfen.Klicken();

    // Deleting the marked line deletes that payment.
    anzeige_.Antworten({Antwort::Ja});
    z_->Löschen.Klicken();
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Datum, "10.01.2020");
    EXPECT_EQ(s[1].Datum, "15.02.2020");
}

TEST_F(ZahlungenTest, StatementRunSortsAndTheListFollows) {
    SätzeAnhängen("Zinsstaffel1", {Zahlungssatz("20.03.2020", 1, ""), Zahlungssatz("10.01.2020", 2, "")});
    z_->List1.Clear();
    z_->NeuSchreiben();
    // The test does not sort or rebuild the list itself; a list left in the old order would show
    // lines that no longer match the records beneath them.
    f_->TabStrip1.Auswählen(4);  // the statement run sorts the payment file first
    EXPECT_EQ(z_->List1.List(0).substr(0, 10), "10.01.2020");
}

TEST_F(ZahlungenTest, SortierenKnopf) {
    SätzeAnhängen("Zinsstaffel1", {Zahlungssatz("05.03.2021", 1, ""), Zahlungssatz("31.12.2019", 2, "")});
    // The list has not been filled from the file here, so the click must both sort the file and
    // build the lines. Ordered by the visible date text, "05.03.2021" would come first; by year it
    // comes second.
    z_->Datumsortieren.Klicken();
    ASSERT_EQ(z_->List1.ListCount(), 2);
    EXPECT_EQ(z_->List1.List(0).substr(0, 10), "31.12.2019");
}

TEST_F(ZahlungenTest, ReiheMitVorschauUndÜbernahme) {
    Eingeben(z_->Begdatum, "31.01.2023");
    Eingeben(z_->Betrag, "100");
    Eingeben(z_->Ratzahl, "4");
    Weiter();
    // Leaving the fields shows the date of the last payment: four payments one month apart from
    // 31.01. end on 30.04.
    EXPECT_EQ(z_->Datumrech.Caption(), "30.04.2023");
    z_->Speichern.Klicken();
    EXPECT_TRUE(z_->Frame3.Visible());
    EXPECT_EQ(QApplication::focusWidget(), &z_->Command3);
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 0) << "nothing is written before übernehmen";
    Tabelle& g = z_->Grid2;
    ASSERT_EQ(g.Rows(), 5);
    // Each date is derived from the first day and shortened to the length of its month. Stepping
    // from the shortened 28.02. would give 28.03. instead of 31.03. Row 0 is the heading, which
    // makes five rows for four payments.
    const std::vector<std::vector<std::string>> erwartet = {
        {"", "Datum", "Betrag"},
        {"1", "31.01.2023", "100,00"},
        {"2", "28.02.2023", "100,00"},
        {"3", "31.03.2023", "100,00"},
        {"4", "30.04.2023", "100,00"}};
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < 3; ++s) EXPECT_EQ(g.TextMatrix(z, s), erwartet[z][s]) << z << "," << s;
    // Row and Col choose the cell that CellAlignment then reports on.
    g.Row(3);
    g.Col(2);
    EXPECT_EQ(g.CellAlignment(), Ausrichtung::RechtsMitte);

    // Changing a field after the preview does not change what is written:
    // übernehmen writes the series the preview showed.
    z_->Ratzahl.Text("2");
    z_->Command3.Klicken();
    EXPECT_FALSE(z_->Frame3.Visible());
    const auto s = Sätze("Zinsstaffel1");
    ASSERT_EQ(s.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The offset skips the heading row, and column 1 holds the date.
        EXPECT_EQ(s[i].Datum, erwartet[i + 1][1]);
        EXPECT_EQ(s[i].Betrag, 100);
        EXPECT_EQ(s[i].Satzart, 1);
        // A new payment is stored with balance 0.
        EXPECT_EQ(s[i].Kontostand, 0);
    }
    EXPECT_EQ(z_->List1.ListCount(), 4);
    EXPECT_EQ(z_->Ratzahl.Text(), "1");
    EXPECT_TRUE(anzeige_.Meldungen().empty());
}

TEST_F(ZahlungenTest, VerwerfenDerVorschauSchreibtNichts) {
    z_->Begdatum.Text("01.01.2023");
    z_->Betrag.Text("10");
    z_->Ratzahl.Text("3");
    z_->Speichern.Klicken();
    // Command4 hides the preview without writing and, unlike a completed save, leaves the fields
    // as entered, so the series can be corrected and previewed again.
    z_->Command4.Klicken();
    EXPECT_FALSE(z_->Frame3.Visible());
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 0);
    EXPECT_EQ(z_->Ratzahl.Text(), "3") << "the fields stay as they are";
    EXPECT_EQ(z_->Begdatum.Text(), "01.01.2023");
}

TEST_F(ZahlungenTest, LangeVorschauIstAnsEndeGeblättert) {
    Tabelle& g = z_->Grid2;
    z_->Begdatum.Text("01.01.2023");
    z_->Betrag.Text("0,5");
    z_->Ratzahl.Text("12");
    z_->Speichern.Klicken();
    QCoreApplication::processEvents();
    ASSERT_EQ(g.Rows(), 13);
    // Row 0 is the heading, so 1 is the first payment and means the table has not moved.
    EXPECT_EQ(g.TopRow(), 1) << "twelve payments are not scrolled";
    EXPECT_EQ(g.TextMatrix(2, 2), ",50") << "no digit before the comma";
    z_->Command4.Klicken();
    z_->Ratzahl.Text("13");
    z_->Speichern.Klicken();
    QCoreApplication::processEvents();
    ASSERT_EQ(g.Rows(), 14);
    EXPECT_GT(g.TopRow(), 1) << "thirteen are scrolled towards their end";
    // Rows counts the heading, while the view numbers the body from 0 without it: 14 rows are 13
    // payments, numbered 0 to 12, and 14 - 2 gives 12.
    const int letzte = g.Rows() - 2;  // the body's last row
    EXPECT_GE(g.rowViewportPosition(letzte), 0) << "the last row is in view";
    EXPECT_LE(g.rowViewportPosition(letzte) + g.rowHeight(letzte), g.viewport()->height()) << "whole";
    // The row at the upper edge starts exactly there, so it is not cut off either.
    EXPECT_EQ(g.rowViewportPosition(g.rowAt(0)), 0) << "and so is the top row";
}

TEST_F(ZahlungenTest, VorschauEinerEinzigenZahlungBehältDieZeilenzahl) {
    z_->Begdatum.Text("01.01.2023");
    z_->Betrag.Text("10");
    z_->Ratzahl.Text("3");
    z_->Speichern.Klicken();
    z_->Command4.Klicken();
    z_->Begdatum.Text("01.01.2023");
    z_->Betrag.Text("7");
    z_->Ratzahl.Text("1");
    // One payment without stages would be written at once; ticking the stages sends it through the
    // preview.
    z_->Check1.Value(1);
    z_->Stufen.Text("1");
    z_->Speichern.Klicken();
    Tabelle& g = z_->Grid2;
    // The table keeps the four rows of the earlier series of three, but the rows no longer needed
    // are blank. What gets written follows the new series, not the row count, so one record
    // results.
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 2), "7,00");
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    z_->Command3.Klicken();
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 1);
}

TEST_F(ZahlungenTest, MisslungeneVorschauSchreibtAuchBeimÜbernehmenNichts) {
    z_->Begdatum.Text("01.01.2023");
    z_->Betrag.Text("10");
    z_->Ratzahl.Text("2");
    z_->Check1.Value(1);
    z_->Stufen.Text("2");
    // A lone minus sign is no number, so building the series fails, but only after the second
    // payment's date has reached the table.
    z_->Delta.Text("-");
    z_->Speichern.Klicken();
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    EXPECT_TRUE(z_->Frame3.Visible()) << "the preview stays";
    EXPECT_EQ(z_->Grid2.TextMatrix(2, 1), "01.02.2023") << "with the rows built before the failure";
    z_->Command3.Klicken();
    EXPECT_EQ(Satzanzahl("Zinsstaffel1"), 0) << "no part of a failed series is written";
    EXPECT_FALSE(z_->Frame3.Visible());
    // Trying to take over the failed series adds a second message to the one from the preview.
    EXPECT_EQ(anzeige_.Meldungen().size(), 2u);
}

TEST_F(ZahlungenTest, MonatsletzterWirdAngeboten) {
    // 30.04. is the last day of its month but not a 31st, so a series could go on with the 30th or
    // with each month's last day; the box lets the user choose. From 31.01. there is nothing to
    // choose, so the box is hidden and its tick cleared, lest an unseen choice take effect.
    Eingeben(z_->Begdatum, "30.04.2023");
    Weiter();
    EXPECT_TRUE(z_->Check2.Visible());
    z_->Check2.Value(1);
    Eingeben(z_->Begdatum, "31.01.2023");
    Weiter();
    EXPECT_FALSE(z_->Check2.Visible());
    EXPECT_EQ(z_->Check2.Value(), 0);
    EXPECT_EQ(z_->DatumUnvollständig, 0);
    // The empty text sends no key; this call only focuses the field and selects its date. The
    // Taste call after it is the one key press the field receives, and leaving the field then
    // flags the date as incomplete.
    Eingeben(z_->Begdatum, "");
    z_->Begdatum.Taste(8);
    Weiter();
    EXPECT_EQ(z_->DatumUnvollständig, 1);
}

TEST_F(ZahlungenTest, StufenrahmenFolgtDemKontrollkästchen) {
    z_->Check1.Value(1);
    EXPECT_TRUE(z_->Frame2.Visible());
    z_->Stufen.Text("3");
    z_->Check1.Value(0);
    EXPECT_FALSE(z_->Frame2.Visible());
    // The count stays in the hidden field, so only the tick tells whether stages apply.
    EXPECT_EQ(z_->Stufen.Text(), "3") << "clearing only hides the stage fields";
    // The button switches between the two units, and its caption shows the current one; a second
    // click brings back the first.
    z_->Command1.Klicken();
    EXPECT_EQ(z_->Command1.Caption(), "€");
    z_->Command1.Klicken();
    EXPECT_EQ(z_->Command1.Caption(), "%");
}

}  // namespace
}  // namespace voru::test
