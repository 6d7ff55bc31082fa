// The four statement views of the results pane, their totals, the "Drucken 2"
// button that follows them, and the chart.

#include <QPixmap>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <cmath>

#include "calculators/common/staffelansichten.h"
#include "calculators/common/staffellauf.h"
#include "calculators/common/zahlungsdaten.h"
#include "calculators/interest_scale/zinsstaffel_hilfe.h"
#include "platform/bericht.h"
#include "platform/diagramm.h"

namespace voru::test {
namespace {

using AnsichtenTest = ZinsstaffelTest;

// The wording is fixed even when the statement holds no payment at all: the test for too few chart
// rows compares this text for an empty file as well.
const char* const kEineZahlung = "Es ist nur 1 Zahlung vorhanden. Eine Grafikanzeige ist daher nicht möglich.";

// Builds a condition record whose six rates and limits all differ, so a detail view that mixed up
// two columns would show a wrong text. The basis decides the caption in the third detail view: 1
// reads "Gesamtbetrag", 2 "Betrag über Limit" and 0 leaves the cell empty.
Staffelsatz Kondition(const std::string& datum, std::int16_t basis) {
    Staffelsatz s = Staffelzeile(kSatzartKonditionen, datum, 0, 0);
    s.Guthabenzins1 = 2.5f;
    s.Guthabenzins2 = 3;
    s.Guthabenlinie = 10000;
    s.Kreditzins1 = 10;
    s.Kreditzins2 = 12.5f;
    s.Kreditlinie = 5000;
    s.BasisZinssatz2 = basis;
    return s;
}

// Three condition records among two payments and a crediting of 12.50.
std::vector<Staffelsatz> Beispielstaffel() {
    // The text of blanks must come out as "Zahlung" in the views, while " Abhebung " further down
    // must appear without its outer blanks. Both cases are checked in ZelltexteJeAnsicht.
    Staffelsatz zahlung = Staffelzeile(kSatzartZahlung, "15.01.2023", 1000, 1000, "   ");
    zahlung.Tage = 60;
    zahlung.Zinsen = 4.17;
    zahlung.KumZinsen = 4.17;
    // The closing balance follows from the rows before it: 1000 - 300 + 12.50 = 712.50.
    Staffelsatz gutschrift = Staffelzeile(kSatzartZinsgutschrift, "30.06.2023", 0, 712.5);
    gutschrift.Zinsgutschrift = 12.5;
    // The order fixes the row numbers the tests use. In the detail views conditions fill rows 1, 3
    // and 5, payments rows 2 and 4, and the crediting row 6; in the short view the last three move
    // up to rows 1 to 3.
    return {Kondition("01.01.2023", 1), zahlung, Kondition("15.03.2023", 2),
            Staffelzeile(kSatzartZahlung, "15.03.2023", -300, 700, " Abhebung "), Kondition("01.06.2023", 0),
            gutschrift};
}

// What the grid must look like after one entry of Combo4 has been chosen; Index is that entry's
// list index, and the number of captions is also the number of columns.
struct Ansicht {
    int Index;
    std::vector<std::string> Köpfe;
    bool Drucken2;
    int Gitterbreite;  // twips, without the scroll bar
};

// The widths follow from the columns: 900 for the date, 2000 for "Vorgang" and 1500 for each
// further one. The short view needs 900 + 2000 + 3 * 1500 = 7400 and view 1 exactly 8900. Views 2
// and 3 would need 11900 and 22400 but stay at 8900, so their columns reach beyond the visible
// grid.
const std::vector<Ansicht> kAnsichten = {
    {0, {"Datum", "Vorgang", "Zahlungsbetrag", "Zinsen", "Kontostand"}, true, 7400},
    {1,
     {"Datum", "Vorgang", "Betrag (t)", "Zinsen bis (t+1)", "kumulierte Zinsen bis (t+1)", "Kontostand (t)"},
     false,
     8900},
    {2,
     {"Datum", "Vorgang", "Betrag (t)", "Tage bis (t+1)", "Zinsen bis (t+1)", "Zinsgutschrift (t)",
      "kumulierte Zinsen bis (t+1)", "Kontostand (t)"},
     false,
     8900},
    {3,
     {"Datum", "Vorgang", "Guthabenzins 1           bis(t+1)  %", "Guthabenzins 2           bis(t+1)  %",
      "Guthabenlinie            bis(t+1)", "Kreditzins 1             bis (t+1) %",
      "Kreditzins 2             bis (t+1) %", "Kreditlinie bis(t+1)", "Basis für Zinssatz 2", "Betrag (t)",
      "Tage bis (t+1)", "Zinsen bis (t+1)", "Zinsgutschrift (t)", "kumulierte Zinsen bis (t+1)", "Kontostand (t)"},
     false,
     8900},
};

// Checks size, captions, widths, selection and alignment of the grid for each view, and after both
// passes the totals left by the short view.
TEST_F(AnsichtenTest, JedeAnsichtMitKöpfenBreitenUndZeilen) {
    Form48000& f = Laden();
    StaffelSchreiben(Beispielstaffel());
    // The views are built twice, the short view last, as a user switches back
    // and forth: nothing of a detail view stays in the short view.
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (auto it = kAnsichten.rbegin(); it != kAnsichten.rend(); ++it) {
            const Ansicht& a = *it;
            // Setting the list index is what rebuilds the grid from the statement file, so
            // everything checked below is the result of this one call.
            f.Combo4.ListIndex(a.Index);
            const int spalten = static_cast<int>(a.Köpfe.size());
            ASSERT_EQ(f.Grid.Cols(), spalten) << a.Index;
            // One caption row plus six records makes 7, in the short view too, although it fills
            // only three of the rows.
            EXPECT_EQ(f.Grid.Rows(), 7) << a.Index << ": one row per record";
            EXPECT_EQ(f.Satzanzahl(), 6) << a.Index;
            EXPECT_EQ(f.Anzeigezeilen, 6) << a.Index;
            // For the short view this expects 7400 + 375 = 7775 twips. The tolerance of 15 twips
            // is one pixel, since the control can only take whole pixels.
            EXPECT_NEAR(f.Grid.Width(), a.Gitterbreite + 25 * 15, 15) << a.Index << ": to the pixel";
            EXPECT_TRUE(f.Grid.Visible()) << a.Index;
            EXPECT_EQ(f.Drucken.Visible(), a.Drucken2) << a.Index;
            for (int s = 0; s < spalten; ++s) {
                EXPECT_EQ(f.Grid.TextMatrix(0, s), a.Köpfe[s]) << a.Index << " caption " << s;
                EXPECT_EQ(f.Grid.ColWidth(s), s == 0 ? 900 : s == 1 ? 2000 : 1500) << a.Index << " column " << s;
            }
            // The last row filled stays selected whole, as after aligning it;
            // every filled row is right-aligned, and the rows the short view
            // leaves empty have no alignment of their own.
            const int gefüllt = a.Index == 0 ? 3 : 6;
            // The selection has to be checked before the loop below, because reading an alignment
            // means moving Row and Col to the cell in question.
            EXPECT_EQ(f.Grid.Row(), gefüllt) << a.Index;
            EXPECT_EQ(f.Grid.RowSel(), gefüllt) << a.Index;
            EXPECT_EQ(f.Grid.Col(), 0) << a.Index;
            EXPECT_EQ(f.Grid.ColSel(), spalten - 1) << a.Index;
            for (int z = 1; z <= 6; ++z)
                for (int s = 1; s < spalten; ++s) {
                    f.Grid.Row(z);
                    f.Grid.Col(s);
                    // Rows 4 to 6 were right-aligned by the detail views before. In the short view
                    // they must be back at the general alignment, or a leftover of the earlier
                    // view would show here.
                    EXPECT_EQ(f.Grid.CellAlignment(), z <= gefüllt ? Ausrichtung::RechtsMitte : Ausrichtung::Allgemein)
                        << a.Index << " row " << z << " column " << s;
                }
            // Captions are centred, unlike the data below them; one caption cell stands for the
            // row.
            f.Grid.Row(0);
            f.Grid.Col(1);
            EXPECT_EQ(f.Grid.CellAlignment(), Ausrichtung::MitteMitte) << a.Index;
        }
    // The loop runs through the views from the last to the first, so the short view was built last
    // and these totals belong to it: 1000 - 300 = 700 paid in, 712.50 at the end.
    EXPECT_EQ(f.Kurzformzeilen, 3);
    EXPECT_DOUBLE_EQ(f.Zahlungssumme, 700) << "the condition rows do not count";
    EXPECT_DOUBLE_EQ(f.Endstand, 712.5);
    // Each of the eight builds read the statement file, and none may leave it open.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

// Compares single cells of each view with the exact text, including decimal comma, thousands
// points and the places where a number has no fixed decimals.
TEST_F(AnsichtenTest, ZelltexteJeAnsicht) {
    struct Zelle {
        // Row and column count as in TextMatrix: row 0 holds the captions, so data begins at row
        // 1, while column 0 is the date.
        int Ansicht, Zeile, Spalte;
        const char* Text;
    };
    // The same amount is written differently by view. The crediting of 12.50 reads "12,50" under
    // "Zinsen" in the short view but "12,5" under "Zinsgutschrift (t)" in view 2, where none reads
    // "0". The payment's interest of 4.17 shows only in the detail views; the short view gives
    // "0,00" there, since its column takes credited interest.
    const std::vector<Zelle> zellen = {
        // Short view: no condition rows, and the rows they leave stay empty.
        {0, 1, 0, "15.01.2023"}, {0, 1, 1, "Zahlung"}, {0, 1, 2, "1.000,00"}, {0, 1, 3, "0,00"},
        {0, 1, 4, "1.000,00"}, {0, 2, 1, "Abhebung"}, {0, 2, 2, "-300,00"}, {0, 3, 1, "Zinstermin"},
        {0, 3, 2, "0,00"}, {0, 3, 3, "12,50"}, {0, 3, 4, "712,50"}, {0, 4, 0, ""}, {0, 5, 4, ""}, {0, 6, 1, ""},
        // Detail views: every record in its row.
        {1, 1, 1, "Konditionenänderung"}, {1, 2, 1, "Zahlung"}, {1, 2, 3, "4,17"}, {1, 2, 4, "4,17"},
        {1, 3, 1, "Konditionenänderung"}, {1, 4, 2, "-300,00"}, {1, 6, 1, "Zinstermin"}, {1, 6, 5, "712,50"},
        {2, 2, 3, "60"}, {2, 2, 5, "0"}, {2, 6, 5, "12,5"}, {2, 6, 7, "712,50"}, {2, 5, 1, "Konditionenänderung"},
        {3, 1, 2, "2,5"}, {3, 1, 3, "3"}, {3, 1, 4, "10000"}, {3, 1, 5, "10"}, {3, 1, 6, "12,5"}, {3, 1, 7, "5000"},
        {3, 1, 8, "Gesamtbetrag"}, {3, 3, 8, "Betrag über Limit"}, {3, 5, 8, ""}, {3, 4, 9, "-300,00"},
        {3, 2, 10, "60"}, {3, 2, 11, "4,17"}, {3, 6, 12, "12,5"}, {3, 2, 13, "4,17"}, {3, 6, 14, "712,50"},
    };
    Form48000& f = Laden();
    StaffelSchreiben(Beispielstaffel());
    // The short view comes a second time after view 3, whose six filled rows would otherwise leave
    // texts in rows 4 to 6, which the table expects to be empty.
    for (int ansicht : {0, 1, 2, 3, 0}) {
        f.Combo4.ListIndex(ansicht);
        for (const Zelle& z : zellen) {
            if (z.Ansicht != ansicht) continue;
            EXPECT_EQ(f.Grid.TextMatrix(z.Zeile, z.Spalte), z.Text)
                << "view " << z.Ansicht << " row " << z.Zeile << " column " << z.Spalte;
        }
    }
}

// The columns keep the texts of the last two numbers they wrote: row after
// row they must write what columns built afresh for each row write, also
// where a number changes and comes back, alternates with another, or turns
// from 0 to -0.
TEST(Staffelspalten, WieFürJedeZeileNeuGebaut) {
    std::vector<Staffelsatz> zeilen;
    // One amount for each of the twelve rows. The series repeats 120, leaves it for -250 and
    // returns, and passes from 0 to -0.0 and back. As 0 == -0.0 is true in C++, a kept text chosen
    // by plain comparison would be reused for the other sign.
    const double beträge[] = {120, 0, 120, 120, -250, 120, -250, 0, -0.0, 0, 1e15, 120};
    for (int i = 0; i < 12; ++i) {
        // Rows 3, 7 and 11 are creditings and the others payments, so the columns also have to
        // switch between the two record types. Every second row has an empty text and falls back
        // on the name handed to the columns.
        Staffelsatz s = Staffelzeile(i % 4 == 3 ? kSatzartZinsgutschrift : kSatzartZahlung, "02.01.2023",
                                     beträge[i], 100.0 * i, i % 2 ? "Miete" : "");
        // Gives 1, 1, 1 and then 27 down to 19: first a number that repeats, then one that differs
        // in each row.
        s.Tage = i < 3 ? 1 : 30 - i;
        s.Zinsgutschrift = i % 4 == 3 ? 12.5 : 0.0;
        s.Guthabenzins1 = i < 5 ? 2.5f : 5.1f;
        // Only row 4 departs from 2.5, so this column changes once and comes straight back, while
        // Guthabenzins1 changes in row 5 and keeps its new value.
        s.Guthabenzins2 = i == 4 ? 3.0f : 2.5f;
        s.Guthabenlinie = i < 6 ? 10000 : 1e-7;
        // Rows 0, 3, 6 and 9 hold negative zero and the rest 5000, so two values alternate for the
        // whole run.
        s.Kreditlinie = i % 3 ? 5000 : -0.0;
        s.Kreditzins1 = s.Kreditzins2 = static_cast<float>(i);
        zeilen.push_back(s);
    }
    // Each call builds a new set of columns with nothing kept from earlier rows. The short view
    // takes no crediting form, so both passes of the outer loop build the same columns for it.
    const auto spalten = [](int ansicht, Gutschriftform form) {
        return ansicht == 0 ? Kurzformspalten("Zahlung") : Detailspalten(ansicht, form, "Zahlung");
    };
    for (const Gutschriftform form : {Gutschriftform::Allgemein, Gutschriftform::Betrag}) {
        for (int ansicht = 0; ansicht <= 3; ++ansicht) {
            // This set lives through all rows and carries its kept texts along, whereas the set
            // built inside the loop sees a single row. Any difference between them comes from a
            // text kept too long.
            const std::vector<Staffelspalte> laufend = spalten(ansicht, form);
            for (std::size_t z = 0; z < zeilen.size(); ++z) {
                const std::vector<Staffelspalte> neu = spalten(ansicht, form);
                for (std::size_t k = 0; k < laufend.size(); ++k)
                    EXPECT_EQ(laufend[k].Inhalt(zeilen[z]), neu[k].Inhalt(zeilen[z]))
                        << "view " << ansicht << " row " << z << " column " << k;
            }
        }
    }
}

// A detail view reads the statement file anew but leaves the totals alone, since only the short
// view computes them.
TEST_F(AnsichtenTest, DetailansichtenLassenSummenUndKurzformStehen) {
    Form48000& f = Laden();
    StaffelSchreiben(Beispielstaffel());
    f.Combo4.ListIndex(0);
    // Replaces the statement after the short view was built. Totals taken from the new file would
    // give 50 for both the sum of payments and the final balance, so the 700 and 712.50 expected
    // below can only come from the first one.
    StaffelSchreiben({Kondition("01.01.2023", 2), Staffelzeile(kSatzartZahlung, "01.02.2023", 50, 50)});
    f.Combo4.ListIndex(2);
    EXPECT_EQ(f.Satzanzahl(), 2);
    EXPECT_EQ(f.Grid.Rows(), 3);
    EXPECT_EQ(f.Kurzformzeilen, 3);
    EXPECT_DOUBLE_EQ(f.Zahlungssumme, 700);
    EXPECT_DOUBLE_EQ(f.Endstand, 712.5);
}

// Runs the whole calculation from payment and interest files instead of a ready-made statement,
// then compares the total fields with the short view.
TEST_F(AnsichtenTest, SummenDesLaufsAusDerKurzform) {
    Form48000& f = Laden();
    SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("15.01.2023", 1000, ""), Zahlungssatz("15.03.2023", -300, "")});
    Staffelsatz k = Kondition("01.01.2023", 2);
    k.Guthabenzins1 = k.Guthabenzins2 = 2;
    k.Guthabenlinie = 1e9;
    // The second condition falls between the two quarter ends, so the run writes a condition
    // record in the middle of the statement and not just at its start.
    SätzeAnhängen(kZinsdatei, {k, Kondition("01.05.2023", 2)});
    f.Kontodatum.Text("30.06.2023");
    f.Combo1.ListIndex(2);  // "Quartalsende"
    // Opening this tab starts the calculation, so the files, the closing date and the crediting
    // interval must be set before.
    f.TabStrip1.Auswählen(4);
    // The text after the check is evaluated only when the check fails, which means a message
    // exists; front() is therefore not called on an empty list.
    ASSERT_TRUE(anzeige_.Meldungen().empty()) << anzeige_.Texte().front();
    // Two payments, two crediting dates; the two condition records leave two
    // empty rows at the bottom of the grid.
    EXPECT_EQ(f.Combo4.ListIndex(), 0);
    EXPECT_EQ(f.Kurzformzeilen, 4);
    EXPECT_EQ(f.Grid.Rows(), 7);
    EXPECT_EQ(f.Grid.TextMatrix(4, 0), "30.06.2023");
    EXPECT_EQ(f.Grid.TextMatrix(5, 0), "");
    EXPECT_EQ(f.Grid.TextMatrix(6, 0), "");
    EXPECT_EQ(f.Gesamtzahlungssumme.Caption(), "700,00");
    // No interest amount is written into the test. The final balance must match the last filled
    // row of the grid, and the total interest must be that balance less the 700 paid in.
    EXPECT_EQ(f.EV.Caption(), f.Grid.TextMatrix(4, 4));
    EXPECT_EQ(f.Geszins.Caption(), Formatieren(f.Endstand - 700, "###,#0.00"));
}

TEST_F(AnsichtenTest, Drucken2FolgtDerAnsicht) {
    Form48000& f = Laden();
    StaffelSchreiben(Beispielstaffel());
    // The short view is entered from a fresh form, from view 1 and from view 3, so the button has
    // to come back as well as go away.
    for (int ansicht : {0, 1, 0, 2, 3, 0}) {
        f.Combo4.ListIndex(ansicht);
        EXPECT_EQ(f.Drucken.Visible(), ansicht == 0) << ansicht;
    }
}

// ---- chart ---------------------------------------------------------------------

TEST_F(AnsichtenTest, GrafikMitWenigerAlsZweiZeilenMeldetSich) {
    // The number of records does not count, only the rows of the short view: the cases have 0, 1
    // and 3 records but 0, 0 and 1 such rows.
    const std::vector<std::vector<Staffelsatz>> fälle = {
        {},
        {Kondition("01.01.2023", 2)},
        {Kondition("01.01.2023", 2), Staffelzeile(kSatzartZahlung, "01.01.2023", 100, 100),
         Kondition("01.02.2023", 2)},
    };
    Form48000& f = Laden();
    for (std::size_t i = 0; i < fälle.size(); ++i) {
        StaffelSchreiben(fälle[i]);
        // Starting in a detail view shows that the click switches to the short view even when it
        // then refuses to draw the chart.
        f.Combo4.ListIndex(3);
        // Puts the results pane in front, so the check after the click can tell that no other pane
        // was brought forward.
        f.Frame.NachVorn(4);
        anzeige_.Leeren();
        f.Grafik.Klicken();
        EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kEineZahlung}) << i;
        EXPECT_EQ(anzeige_.Meldungen().at(0).Titel, "OK") << i;
        EXPECT_EQ(f.Frame.Vorderster(), 4) << i << ": the pane stays";
        EXPECT_EQ(f.Combo4.ListIndex(), 0) << i;
    }
}

// The unit changes only above each limit: exactly 1,000,000 is still shown in euros and one cent
// more in thousands, and the same holds at 1,000,000,000 for millions. The balance is compared
// with its sign, so -5,000,000 stays in euros.
TEST_F(AnsichtenTest, GrafikSkaliertNachDemEndstand) {
    struct Fall {
        double Endstand;
        const char* Titel;
        double Teiler;
    };
    const std::vector<Fall> fälle = {
        {1000000, "Zahlungen + Zinsen in €", 1},
        {1000000.01, "Zahlungen + Zinsen in Tausend €", 1000},
        {1000000000, "Zahlungen + Zinsen in Tausend €", 1000},
        {1000000000.01, "Zahlungen + Zinsen in Mio. €", 1000000},
        {-5000000, "Zahlungen + Zinsen in €", 1},
    };
    Form48000& f = Laden();
    for (const Fall& fall : fälle) {
        // The deposit lies 1000 below the final balance. The second payment adds 400, and the
        // crediting row closes the remaining 600. For a balance of 1,000,000 the rows read
        // 999,000, 999,400 and 1,000,000.
        const double einzahlung = fall.Endstand - 1000;
        StaffelSchreiben({Kondition("01.01.2022", 2), Staffelzeile(kSatzartZahlung, "01.01.2022", einzahlung, einzahlung),
                          Staffelzeile(kSatzartZahlung, "01.07.2022", 400, einzahlung + 400),
                          Kondition("01.01.2023", 2),
                          Staffelzeile(kSatzartZinsgutschrift, "31.12.2023", 0, fall.Endstand)});
        // Chosen from a detail view: the grid goes back to the short view first.
        f.Combo4.ListIndex(3);
        anzeige_.Leeren();
        f.Grafik.Klicken();
        ASSERT_TRUE(anzeige_.Meldungen().empty()) << fall.Titel;
        EXPECT_EQ(f.Combo4.ListIndex(), 0);
        EXPECT_EQ(f.Frame.Vorderster(), 6);
        EXPECT_EQ(f.Chart.Titel(), fall.Titel) << fall.Endstand;
        EXPECT_EQ(f.Chart.Diagrammtyp(), 3);
        EXPECT_TRUE(f.Chart.LegendeZeigen());
        // Column captions count from 1 while the values of a data row count from 0, so caption 1
        // belongs to Werte[0] and caption 2 to Werte[1].
        EXPECT_EQ(f.Chart.Spaltenbeschriftung(1), "kumulierte Zahlungen + Zinsen");
        EXPECT_EQ(f.Chart.Spaltenbeschriftung(2), "kumulierte Zahlungen");
        EXPECT_EQ(f.Chart.Hintergrundfüllung(), Diagrammfüllung::Pinsel);
        EXPECT_EQ(f.Chart.Hintergrundrahmen(), Diagrammrahmen::DickInnen);
        EXPECT_EQ(f.Chart.Hintergrundschatten(), Diagrammschatten::Schlagschatten);
        EXPECT_EQ(f.Chart.Wandpinsel(), Diagrammpinsel::Voll);
        EXPECT_EQ(f.Chart.Sockelhöhe(), 200);
        EXPECT_EQ(f.Chart.Sockelpinsel(), Diagrammpinsel::Voll);
        const auto& d = f.Chart.Daten();
        // Two payments and the crediting give three points; the two condition records have no row
        // in the short view and so none in the chart.
        ASSERT_EQ(d.size(), 3u) << fall.Endstand;
        // A point is labelled with the year of its row, padded by blanks. The two payments of 2022
        // stay separate points under equal labels.
        const std::vector<std::string> jahre = {" 2022            ", " 2022            ", " 2023            "};
        // Amounts are read back from the grid's two-decimal texts.
        const double bis1 = std::round(einzahlung * 100) / 100;
        // The second series adds up payments only, so it keeps bis1 + 400 in the last row, where
        // the first one rises to the final balance. With 1000000.01 and divisor 1000 the first
        // point is 999000.01 / 1000 = 999.00001.
        const std::vector<std::pair<double, double>> werte = {
            {bis1, bis1}, {bis1 + 400, bis1 + 400}, {std::round(fall.Endstand * 100) / 100, bis1 + 400}};
        for (std::size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].Beschriftung, jahre[i]) << i;
            ASSERT_EQ(d[i].Werte.size(), 2u);
            EXPECT_NEAR(d[i].Werte[0], werte[i].first / fall.Teiler, 1e-6) << fall.Endstand << " row " << i;
            EXPECT_NEAR(d[i].Werte[1], werte[i].second / fall.Teiler, 1e-6) << fall.Endstand << " row " << i;
        }
    }
    // "Zurück" brings the results pane back.
    f.Command7.Klicken();
    EXPECT_EQ(f.Frame.Vorderster(), 4);
}

// Two short-view rows are the least a chart needs, and one payment with the crediting at the
// closing date is enough. The last point separates the 102.50 with interest from the 100 paid in.
TEST_F(AnsichtenTest, GrafikMitEinerZahlungUndDemSchlussdatum) {
    Form48000& f = Laden();
    StaffelSchreiben({Kondition("01.01.2023", 2), Staffelzeile(kSatzartZahlung, "01.03.2023", 100, 100),
                      Staffelzeile(kSatzartZinsgutschrift, "31.12.2024", 0, 102.5)});
    f.Combo4.ListIndex(0);
    f.Grafik.Klicken();
    EXPECT_TRUE(anzeige_.Meldungen().empty());
    ASSERT_EQ(f.Chart.Daten().size(), 2u);
    EXPECT_EQ(f.Chart.Daten()[1].Beschriftung, " 2024            ");
    EXPECT_DOUBLE_EQ(f.Chart.Daten()[1].Werte[0], 102.5);
    EXPECT_DOUBLE_EQ(f.Chart.Daten()[1].Werte[1], 100);
}

TEST_F(AnsichtenTest, GrafikfensterWirdQuerGedruckt) {
    // Must exist before the print starts, since it takes the job and keeps its page count and PDF
    // for the checks.
    Druckaufzeichnung drucker;
    Form48000& f = Laden();
    StaffelSchreiben({Kondition("01.01.2023", 2), Staffelzeile(kSatzartZahlung, "01.03.2023", 100, 100),
                      Staffelzeile(kSatzartZinsgutschrift, "31.12.2024", 0, 102.5)});
    f.Grafik.Klicken();
    f.Command8.Klicken();
    ASSERT_EQ(drucker.Aufträge.size(), 1u);
    EXPECT_EQ(drucker.Aufträge[0].Seiten, 1);
    const QByteArray& pdf = drucker.Aufträge[0].Pdf;
    const int box = pdf.indexOf("/MediaBox [");
    ASSERT_GE(box, 0);
    // The search text is 11 characters long, so reading starts right after the bracket. A PDF box
    // lists left, bottom, right and top; for a page starting at 0 0 the third number is the width
    // and the fourth the height.
    const QList<QByteArray> maße = pdf.mid(box + 11, 60).split(']').front().simplified().split(' ');
    ASSERT_EQ(maße.size(), 4);
    EXPECT_GT(maße[2].toDouble(), maße[3].toDouble()) << "landscape";
}

TEST_F(AnsichtenTest, MisslungenerGrafikdruckWirdGemeldet) {
    Druckaufzeichnung drucker;
    // Makes the print fail, so the click must leave no job behind and report exactly one message.
    drucker.Bereit = false;
    Form48000& f = Laden();
    StaffelSchreiben({Kondition("01.01.2023", 2), Staffelzeile(kSatzartZahlung, "01.03.2023", 100, 100),
                      Staffelzeile(kSatzartZinsgutschrift, "31.12.2024", 0, 102.5)});
    f.Grafik.Klicken();
    anzeige_.Leeren();
    f.Command8.Klicken();
    EXPECT_TRUE(drucker.Aufträge.empty());
    ASSERT_EQ(anzeige_.Meldungen().size(), 1u);
    // Only the beginning is compared, because the message may go on with the reason for the
    // failure.
    EXPECT_EQ(anzeige_.Meldungen()[0].Text.rfind("Die Grafik konnte nicht gedruckt werden.", 0), 0u);
    // titled as the failed prints of the report and the notes are
    EXPECT_EQ(anzeige_.Meldungen()[0].Titel, "Drucken");
}

// Amounts up to 999.999.999.999,99 keep every digit: in the payment list, in
// every column of every view, and in the report's cells (none is broken).
TEST_F(AnsichtenTest, GrößteBeträgeZeigenJedeZiffer) {
    Form48000& f = Laden();
    // The window is shown so that the controls get their real sizes; the widths measured below
    // depend on them.
    f.show();
    // Fourteen significant digits are within what a double keeps, so the cents survive. The
    // negative amount is the widest text, since its sign comes on top.
    const double größter = 999999999999.99;
    f.Zahlungen.List1.Clear();
    f.Zahlungen.List1.AddItem(Zahlungszeile("15.01.2021", -größter, "Zahlung mit langem Namen"));
    f.Zahlungen.List1.AddItem(Zahlungszeile("15.03.2021", größter, ""));
    const QFontMetrics liste(f.Zahlungen.List1.font());
    for (int i = 0; i < f.Zahlungen.List1.ListCount(); ++i) {
        const QString zeile = QString::fromStdString(f.Zahlungen.List1.List(i));
        ASSERT_TRUE(zeile.contains(QStringLiteral("999.999.999.999,99"))) << zeile.toStdString();
        // Measures the text without its outer blanks, as only visible characters have to fit into
        // the list.
        EXPECT_LE(liste.horizontalAdvance(zeile.trimmed()), f.Zahlungen.List1.viewport()->width()) << i;
        EXPECT_TRUE(QFontInfo(f.Zahlungen.List1.font()).fixedPitch());
    }

    // Puts the largest amount into every money field of the record, so whichever columns a view
    // picks, its amounts have full length.
    Staffelsatz groß = Staffelzeile(kSatzartZahlung, "15.01.2021", -größter, -größter);
    groß.Zinsen = -größter;
    groß.KumZinsen = -größter;
    groß.Zinsgutschrift = -größter;
    groß.Guthabenlinie = größter;
    groß.Kreditlinie = größter;
    Staffelsatz termin = Staffelzeile(kSatzartZinsgutschrift, "31.12.2024", größter, größter);
    termin.Zinsgutschrift = größter;
    StaffelSchreiben({groß, termin});
    for (int ansicht : {0, 1, 2, 3}) {
        f.Combo4.ListIndex(ansicht);
        for (int zeile = 1; zeile <= 2; ++zeile)
            for (int spalte = 2; spalte < f.Grid.Cols(); ++spalte) {
                const QString text = QString::fromStdString(f.Grid.TextMatrix(zeile, spalte));
                // Cells with days, rates or an empty crediting do not hold the large amount and
                // say nothing about the width.
                if (!text.contains(QStringLiteral("999"))) continue;
                EXPECT_LE(QFontMetricsF(f.Grid.Zellschrift(zeile, spalte)).horizontalAdvance(text),
                          f.Grid.Textbreite(spalte))
                    << "view " << ansicht << ", column " << spalte << ": " << text.toStdString();
            }
        f.Command13_Click();
        bool gesehen = false;
        // Page 1 holds the input block, so the statement with its amounts begins on page 2. The
        // page count of 2 below means that the two rows fit on one page in every view.
        for (const std::string& text : f.VP.Seitentexte(2))
            if (text.find("999") != std::string::npos) gesehen = true;
        EXPECT_TRUE(gesehen) << ansicht;
        EXPECT_EQ(f.VP.Seitenanzahl(), 2) << ansicht;
    }
}

// No control of the results pane lies over the grid at any view, and the
// output list of the preview pane shows its longest target beside the preview.
TEST_F(AnsichtenTest, NichtsÜberdecktDasRasterOderDieVorschau) {
    Form48000& f = Laden();
    f.show();
    StaffelSchreiben(Beispielstaffel());
    // Lists the siblings whose rectangle shares at least a pixel with the given control;
    // geometries are relative to the parent, so only siblings compare. A child of a pane that is
    // not showing does not count as hidden itself, so the preview can be checked without bringing
    // its pane forward.
    const auto überdeckt = [](QWidget& w) {
        std::vector<std::string> namen;
        for (QObject* kind : w.parentWidget()->children()) {
            auto* anderes = qobject_cast<QWidget*>(kind);
            if (anderes && anderes != &w && !anderes->isHidden() && anderes->geometry().intersects(w.geometry()))
                namen.push_back(anderes->metaObject()->className() + std::string(" ") +
                                anderes->property("text").toString().toStdString());
        }
        return namen;
    };
    for (int ansicht : {0, 1, 2, 3}) {
        f.Combo4.ListIndex(ansicht);
        EXPECT_EQ(überdeckt(f.Grid), std::vector<std::string>{}) << "view " << ansicht;
    }
    EXPECT_EQ(überdeckt(f.VP), std::vector<std::string>{});
    EXPECT_GE(f.Combo18.Width(), f.Combo18.sizeHint().width());
}

TEST_F(AnsichtenTest, UnlesbareStaffeldateiMeldetSichOhneAbsturz) {
    Form48000& f = Laden();
    // More records than a record file can hold.
    DateiSchreiben(Daten() / "Lösungsdatei", std::string(32768u * Staffelsatz::kLänge, '\0'));
    anzeige_.Leeren();
    f.Combo4.ListIndex(1);
    EXPECT_EQ(anzeige_.Texte(), std::vector<std::string>{kFehlermeldungText});
    // The file must be closed on the failing path too, not only after a complete read.
    EXPECT_EQ(AnzahlOffenerDateien(), 0);
}

// Pictures of the results, the chart and the effective-rate pane, for looking
// at them (written only when VORU_BILDER names a folder).
TEST_F(AnsichtenTest, ErgebnisseAlsBild) {
    const char* ziel = std::getenv("VORU_BILDER");
    if (!ziel) GTEST_SKIP() << "VORU_BILDER not set";
    Form48000& f = Laden();
    const auto speichern = [&](const std::string& name) {
        // Time for the delayed layouts (scroll bars, chart).
        QTest::qWait(100);
        f.grab().save(QString("%1/zinsstaffel_%2.png").arg(ziel).arg(QString::fromStdString(name)));
    };
    SätzeAnhängen(kZahlungsdatei, {Zahlungssatz("15.01.2021", 1000, "Einzahlung"),
                                   Zahlungssatz("15.03.2021", -300, "Abhebung"),
                                   Zahlungssatz("01.04.2022", 2500, ""), Zahlungssatz("01.10.2023", 1200, "Bonus")});
    Staffelsatz k = Kondition("01.01.2021", 2);
    SätzeAnhängen(kZinsdatei, {k, Kondition("01.06.2022", 1)});
    f.Kontodatum.Text("31.12.2024");
    f.Combo1.ListIndex(2);
    f.TabStrip1.Auswählen(4);
    // The short view is saved twice under the same name, so the picture that remains is the one
    // taken after returning from view 3.
    for (int ansicht : {0, 1, 2, 3, 0}) {
        f.Combo4.ListIndex(ansicht);
        speichern("ansicht" + std::to_string(ansicht));
    }
    // The text report beside the pictures, to read it as the result window shows it.
    f.Combo4.ListIndex(0);
    // This button is visible only in the short view, which is why that view is selected again
    // first.
    f.Drucken.Klicken();
    // The relative name is looked up in the current directory, which is the data folder. An
    // earlier copy is overwritten, so the test can be repeated with the same target folder.
    std::filesystem::copy_file("RTF2.RTF", std::filesystem::path(ziel) / "zinsstaffel_bericht.txt",
                               std::filesystem::copy_options::overwrite_existing);
    f.Grafik.Klicken();
    f.Chart.Chart();
    speichern("grafik");
    // The effective-rate pane is opened from the results pane, so the chart has to be left first.
    f.Command7.Klicken();
    f.Command5.Klicken();
    speichern("effektivzins");
}

}  // namespace
}  // namespace voru::test
