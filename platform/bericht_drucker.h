#pragma once
// Where printed pages go. Reports and chart windows print through one
// replaceable printer, so that tests can record print jobs and the program can
// choose the system printer.
//
// Also the safe writing of output files: a report, PDF or export copy is
// written into a temporary file in the target's folder, every write checked,
// and renamed over the target only when it is complete on the disk, so a
// failure never leaves a partial or empty file under the chosen name.

#include <QPageLayout>
#include <memory>
#include <string>

class QPagedPaintDevice;

namespace voru {

class Drucker {
public:
    virtual ~Drucker() = default;
    // Begins a print job whose first page has the given layout (full-page
    // mode: the painter's origin is the paper's corner). Returns the device to
    // paint on, or nullptr with the reason in `fehler`. Further pages: set the
    // device's page layout, then newPage().
    virtual QPagedPaintDevice* Beginnen(const QString& dokumentname, const QPageLayout& ersteSeite,
                                        std::string& fehler) = 0;
    // Ends the job begun last; the painter on the device has already ended.
    virtual bool Beenden(std::string& fehler) = 0;
};

// The printer every print goes through: the system's default printer unless
// it has been replaced.
Drucker& AktuellerDrucker();
// Replaces the printer (nullptr: back to the system printer).
void DruckerErsetzen(std::unique_ptr<Drucker> drucker);

// Writes the bytes as the file `pfad`, replacing it only on success. Returns
// false with a German reason in `fehler` (may be null).
bool DateiSicherSchreiben(const std::string& pfad, const std::string& bytes, std::string* fehler = nullptr);
// Why a file could not be written, to follow "… konnte nicht geschrieben
// werden.": a missing or read-only folder in the reports' own words, any
// other reason (a full disk, a name too long) as the system gives it; nothing
// when no reason is known.
std::string Schreibgrund(int fehlernummer);
// Copies `quelle` to `ziel` the same way; an existing `ziel` is replaced.
bool DateiSicherKopieren(const std::string& quelle, const std::string& ziel, std::string* fehler = nullptr);

}  // namespace voru
