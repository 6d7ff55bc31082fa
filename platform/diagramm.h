#pragma once
// The calculators' line chart on Qt Charts, and printing a window's image on a
// landscape page.
//
// The chart takes a data table (one row per point of the horizontal axis: a
// label and one value per series), a title, series names and a legend. The
// plot styling of the calculators is kept as set: backdrop fill, backdrop
// frame, drop shadow and the plot wall are drawn; the plot base (height and
// brush) belongs to three-dimensional charts and is kept but not drawn. Every
// chart type is drawn as a two-dimensional line chart (type 3). No data grid
// is drawn under the plot (Qt Charts has none); Daten() gives the table. Labels are
// shown without their padding blanks, once for each run of points that share
// one (the rows of a year), and of those only every 2nd, 5th, 10th, … when
// more would not fit whole on the axis.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace voru {

struct Diagrammzeile {
    std::string Beschriftung;
    std::vector<double> Werte;  // one per series
};

// Plot styling, with the codes the calculators give. (moc cannot parse
// enumerators with umlauts and needs none of these.)
#ifndef Q_MOC_RUN
enum class Diagrammfüllung { Keine = 0, Pinsel = 1 };
enum class Diagrammrahmen { Keiner = 0, Einfach = 1, Doppelt = 2, DickInnen = 3, DickAußen = 4 };
enum class Diagrammschatten { Keiner = 0, Schlagschatten = 1 };
enum class Diagrammpinsel { Keiner = 0, Voll = 1 };
#endif

class Liniendiagramm : public QWidget {
    Q_OBJECT
public:
    static constexpr int Linie2D = 3;

    explicit Liniendiagramm(QWidget* eltern = nullptr);
    ~Liniendiagramm() override;

    void Diagrammtyp(int typ) { typ_ = typ; }
    int Diagrammtyp() const { return typ_; }
    void Titel(const std::string& titel);
    std::string Titel() const { return titel_; }
    void AchsentitelX(const std::string& titel);
    void AchsentitelY(const std::string& titel);

    // --- the data table
    void Daten(const std::vector<Diagrammzeile>& zeilen);
    const std::vector<Diagrammzeile>& Daten() const { return zeilen_; }
    // Cell by cell, rows and series counting from 1.
    void Zeilenanzahl(int zeilen);
    void Spaltenanzahl(int spalten);
    int Zeilenanzahl() const { return static_cast<int>(zeilen_.size()); }
    int Spaltenanzahl() const { return spalten_; }
    void Zeilenbeschriftung(int zeile, const std::string& text);
    void Wert(int zeile, int spalte, double wert);
    // The series' names (the data table's column labels).
    void Spaltenbeschriftung(int spalte, const std::string& text);
    std::string Spaltenbeschriftung(int spalte) const;

    void LegendeZeigen(bool zeigen);
    bool LegendeZeigen() const { return legende_; }

    // --- plot styling
    void Hintergrundfüllung(Diagrammfüllung art);
    void Hintergrundrahmen(Diagrammrahmen art);
    void Hintergrundschatten(Diagrammschatten art);
    void Wandpinsel(Diagrammpinsel art);
    void Sockelhöhe(double höhe) { sockelhöhe_ = höhe; }
    void Sockelpinsel(Diagrammpinsel art) { sockelpinsel_ = art; }
    Diagrammfüllung Hintergrundfüllung() const { return füllung_; }
    Diagrammrahmen Hintergrundrahmen() const { return rahmen_; }
    Diagrammschatten Hintergrundschatten() const { return schatten_; }
    Diagrammpinsel Wandpinsel() const { return wand_; }
    double Sockelhöhe() const { return sockelhöhe_; }
    Diagrammpinsel Sockelpinsel() const { return sockelpinsel_; }

    // The chart as drawn (built from the current settings first).
    QChart* Chart();
    // The labels the horizontal axis shows, in order.
    std::vector<std::string> Achsenbeschriftungen();

    // Prints the chart as an image on a landscape page.
    bool Drucken(std::string* fehler = nullptr);

private:
    void Später();
    void Aufbauen();

    QChartView* ansicht_;
    int typ_ = Linie2D;
    std::string titel_, titelX_, titelY_;
    std::vector<Diagrammzeile> zeilen_;
    int spalten_ = 0;
    std::vector<std::string> reihennamen_;
    bool legende_ = true;
    Diagrammfüllung füllung_ = Diagrammfüllung::Keine;
    Diagrammrahmen rahmen_ = Diagrammrahmen::Keiner;
    Diagrammschatten schatten_ = Diagrammschatten::Keiner;
    Diagrammpinsel wand_ = Diagrammpinsel::Keiner;
    double sockelhöhe_ = 0;
    Diagrammpinsel sockelpinsel_ = Diagrammpinsel::Keiner;
    bool veraltet_ = true;
    bool geplant_ = false;
    std::vector<std::string> achsenbeschriftungen_;
};

// Prints the image of a window (or any widget) fitted onto a landscape page,
// centred within half-inch margins, through AktuellerDrucker().
bool FensterDrucken(QWidget& fenster, std::string* fehler = nullptr);

}  // namespace voru
