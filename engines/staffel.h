#pragma once
// The statement record and the interest-scale engine that completes a file of
// such records in place into an account statement.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engines/satzdatei.h"

namespace voru {

// 129 bytes on disk, packed in this order.
struct Staffelsatz {
    static constexpr std::size_t kLänge = 129;

    std::int16_t Satzart = 0;  // 1 payment, 2 condition change, 3 interest crediting date
    std::string Vorgang;       // 25 characters
    std::string Datum;         // 10 characters, dd.mm.yyyy
    std::string Sortdatum;     // 10 characters, yyyymmdd and two blanks
    double Betrag = 0;         // positive paid in, negative paid out
    // Konditionen
    float Guthabenzins1 = 0;   // per cent a year
    float Guthabenzins2 = 0;
    double Guthabenlinie = 0;  // credit balance from which Guthabenzins2 applies
    float Kreditzins1 = 0;
    float Kreditzins2 = 0;
    double Kreditlinie = 0;    // size of the debit balance (positive) from which Kreditzins2 applies
    std::int16_t BasisZinssatz2 = 0;  // 1: rate 2 on the whole balance; else only beyond the line
    std::int32_t Reserve = 0;         // unused, kept as read
    // Staffelwerte
    std::int32_t Tage = 0;     // days to the next record
    double Zinsen = 0;         // interest for those days, in cents
    double KumZinsen = 0;      // accumulated since the last crediting, this period included
    double Zinsgutschrift = 0; // interest credited at this record
    double Kontostand = 0;     // balance after this record's event

    // Texts come back as stored, blank padding included.
    static Staffelsatz Lesen(const char* puffer);
    // The same into ziel, whose texts keep their room: for reading many
    // records in turn.
    static void Lesen(const char* puffer, Staffelsatz& ziel);
    // puffer holds kLänge bytes.
    void Schreiben(char* puffer) const;
};

// A few fields read straight from a record's kLänge bytes, for passes over a
// whole file that need no more than these: nothing is decoded or allocated.
// Texts come as stored (Windows-1252, padding kept).
class Staffelfelder {
public:
    // Where each field starts, the one layout of the record.
    static constexpr std::size_t kVorgangVersatz = 2, kVorgangBreite = 25;
    static constexpr std::size_t kDatumVersatz = 27, kDatumBreite = 10;
    static constexpr std::size_t kSortdatumVersatz = 37, kSortdatumBreite = 10;
    static constexpr std::size_t kBetrag = 47, kGuthabenzins1 = 55, kGuthabenzins2 = 59, kGuthabenlinie = 63,
                                 kKreditzins1 = 71, kKreditzins2 = 75, kKreditlinie = 79, kBasisZinssatz2 = 87,
                                 kReserve = 89, kTage = 93, kZinsen = 97, kKumZinsen = 105, kZinsgutschrift = 113,
                                 kKontostand = 121;

    explicit Staffelfelder(const char* roh) : roh_(roh) {}
    std::int16_t Satzart() const { return Feld<std::int16_t>(0); }
    std::string_view Datum() const { return {roh_ + kDatumVersatz, kDatumBreite}; }
    std::string_view Sortdatum() const { return {roh_ + kSortdatumVersatz, kSortdatumBreite}; }
    double Betrag() const { return Feld<double>(kBetrag); }
    double Zinsen() const { return Feld<double>(kZinsen); }
    double KumZinsen() const { return Feld<double>(kKumZinsen); }
    double Zinsgutschrift() const { return Feld<double>(kZinsgutschrift); }
    double Kontostand() const { return Feld<double>(kKontostand); }

    template <class T>
    T Feld(std::size_t versatz) const {
        T wert;
        std::memcpy(&wert, roh_ + versatz, sizeof wert);
        return wert;
    }

private:
    const char* roh_;
};

// Where the dates and the amount lie in the record (Staffelfelder's places),
// for readers that need no more of it.
inline constexpr std::size_t kStaffelsatzDatum = Staffelfelder::kDatumVersatz;          // 10 bytes
inline constexpr std::size_t kStaffelsatzSortdatum = Staffelfelder::kSortdatumVersatz;  // 10 bytes
inline constexpr std::size_t kStaffelsatzBetrag = Staffelfelder::kBetrag;               // 8 bytes

// Values of Satzart.
inline constexpr std::int16_t kSatzartZahlung = 1;
inline constexpr std::int16_t kSatzartKonditionen = 2;
inline constexpr std::int16_t kSatzartZinsgutschrift = 3;

// Record n (from 1) of a file opened with record length Staffelsatz::kLänge.
Staffelsatz StaffelsatzLesen(Satzdatei& datei, long n);
void StaffelsatzLesen(Satzdatei& datei, long n, Staffelsatz& ziel);
void StaffelsatzSchreiben(Satzdatei& datei, long n, const Staffelsatz& satz);

// Completes every record of the statement file in place: conditions copied
// forward, balance, days and interest to the next record, accumulation and
// crediting; then closes all files the program has open. The first record must
// be a condition change. It has no error trap of its own: every failure is
// thrown to the caller (first record of kind 1 or 3, more than 32767 records,
// a date that cannot be read, an unknown convention). Under conventions 0 and 3
// a bad date has already been reported to the user by Tage360.
//
// Methode, the day-count convention, is the index of the calculators' list:
// 0 "30/360 Tage : Deutsche Methode", 1 "Kalendertage/Kalenderjahrestage :
// Englische Methode", 2 "Kalendertage/360 : Französische Methode",
// 3 "30/365 Tage", 4 "kal/365 Tage".
void Staffelberechnung(const std::string& Datei, std::int16_t Methode);
// The same, the completed records handed over at the end as one block
// (Satzdatei::Übergeben) and their count in Anzahl: for a caller that goes on
// with the statement it has just computed.
std::unique_ptr<char[]> Staffelberechnung(const std::string& Datei, std::int16_t Methode, long& Anzahl);

// The same over records held in memory, back to back as in the file: what the
// run on the file leaves there, byte for byte, it leaves in `Sätze`. For
// searches that complete one statement at many trial values before one of
// them is written. Fails as the run on the file does, and on a part record.
// From record `ab` (from 1) on only: the records before it stand completed as
// this run leaves them, so that a trial computes from its first changed
// record; the last of them carries the balance and the conditions on.
void Staffelberechnung(std::span<char> Sätze, std::int16_t Methode, long ab = 1);

}  // namespace voru
