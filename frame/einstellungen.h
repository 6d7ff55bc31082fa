#pragma once
// The program's own texts and addresses: maker, author, publisher edition,
// web and mail addresses, the address of the connection test, the imprint
// texts and the usage agreement. All of them are kept here, in one place.

#include <array>

namespace voru::Einstellungen {

// Main window
extern const char* const Herstellerzeile;  // the maker as a maker of financial software
extern const char* const Autorenzeile;     // the program's author
extern const char* const Zuschreibung;     // the footer of every text report, after "© "

// Web and mail
// The maker's web address as the main window's "?" menu, the imprint window and
// the calculators' imprint buttons show it. Defined here, in the header, so
// that the calculators, which do not link the frame, take the very same text.
inline constexpr const char* Herstelleradresse = "www.example.org";
extern const char* const Herstellerseite;     // the maker's home page
extern const char* const Seminarseite;        // the maker's seminar page
extern const char* const Verbindungsprobe;    // a small text file on the maker's server
extern const char* const Shopmail;            // program errors
extern const char* const Autorenmail;
extern const char* const Verlagsadresse;      // the publisher edition's web address (caption)
extern const char* const Verlagsseite;
extern const char* const Verlagsmail;         // the publisher's support

// Imprint of the maker
extern const char* const Produktfamilie;
extern const char* const Autorenseite;
extern const char* const Fehlerbitte;
extern const char* const Korrekturzusage;
extern const char* const Autorenberuf;
extern const std::array<const char*, 6> Autorenangaben;  // titles, name, street, town, telephone, services

// Imprint of the publisher edition
extern const char* const Verlagsüberschrift;
extern const char* const Verlagsname;
extern const std::array<const char*, 7> Verlagsangaben;  // street ... fax
extern const char* const Hotlineüberschrift;
extern const char* const Hotlinetext;
extern const char* const Programmautor;

// The usage agreement: 42 lines, each beginning with a blank.
extern const std::array<const char*, 42> Lizenztext;

}  // namespace voru::Einstellungen
