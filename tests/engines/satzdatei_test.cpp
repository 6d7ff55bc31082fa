#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engines/laufzeit.h"
#include "engines/satzdatei.h"
#include "engines/wertdatei.h"
#include "hilfe/arbeitsordner.h"

using namespace voru;
namespace fs = std::filesystem;

namespace {

// The text of the machine failure that `aufruf` ends in; empty when it ends in
// none (another failure is a test failure).
std::string Maschinenfehler(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Systemfehler) << e.what();
        return e.what();
    }
    return {};
}

std::string Satz(std::size_t länge, char zeichen) { return std::string(länge, zeichen); }

bool VollesGerätVorhanden() {
    std::error_code f;
    return fs::exists("/dev/full", f) && access("/dev/full", W_OK) == 0;
}

}  // namespace

TEST_F(ArbeitsordnerTest, SatzdateiÖffnenNenntDateiUndGrund) {
    fs::create_directory("Zinsstaffel1");
    test::DateiSchreiben("Akte", "x");
    const std::string lang(300, 'x');
    struct Fall {
        std::string name;
        std::string text;
    };
    const Fall fälle[] = {
        {"fehlt/Zinsstaffel1",
         "Die Datei „fehlt/Zinsstaffel1“ kann nicht angelegt werden: Die Datei oder der Ordner ist nicht vorhanden."},
        {"Zinsstaffel1", "Die Datei „Zinsstaffel1“ kann nicht geöffnet werden: An dieser Stelle steht ein Ordner."},
        {"Akte/Zinsstaffel1",
         "Die Datei „Akte/Zinsstaffel1“ kann nicht geöffnet werden: Ein Teil des Pfades ist kein Ordner."},
        {lang, "Die Datei „" + lang + "“ kann nicht geöffnet werden: Der Name ist zu lang."},
    };
    for (const Fall& f : fälle) {
        EXPECT_EQ(Maschinenfehler([&] { Satzdatei d(f.name, 10); }), f.text);
        EXPECT_EQ(AnzahlOffenerDateien(), 0);
    }
}

TEST_F(ArbeitsordnerTest, SatzdateiVollerDatenträgerZeigtSichSpätestensBeimSichern) {
    if (!VollesGerätVorhanden()) GTEST_SKIP() << "/dev/full fehlt";
    fs::create_symlink("/dev/full", "Zinsstaffel1");
    const std::string text =
        "Die Datei „Zinsstaffel1“ kann nicht geschrieben werden: Kein Speicherplatz auf dem Datenträger.";
    const std::string satz = Satz(129, 'a');
    {
        // One record waits in memory: Sichern() reports it, and every later
        // write fails the same way.
        Satzdatei d("Zinsstaffel1", 129);
        d.Schreiben(1, satz.data());
        EXPECT_EQ(Maschinenfehler([&] { d.Sichern(); }), text);
        EXPECT_EQ(Maschinenfehler([&] { d.Schreiben(2, satz.data()); }), text);
    }
    {
        Satzdatei d("Zinsstaffel1", 129);
        d.Schreiben(1, satz.data());
        EXPECT_EQ(Maschinenfehler([&] { d.Schließen(); }), text);
        EXPECT_FALSE(d.Offen());
    }
    {
        // A long run of records fails while it is being written.
        Satzdatei d("Zinsstaffel1", 129);
        EXPECT_EQ(Maschinenfehler([&] {
                      for (long n = 1; n <= kHöchsteSatzanzahl; ++n) d.Schreiben(n, satz.data());
                  }),
                  text);
    }
    // The settings files rely on Sichern(): a value that was not written is
    // reported at once.
    fs::create_symlink("/dev/full", "Zinsverrechnung");
    EXPECT_EQ(Maschinenfehler([] {
                  Einstellungsdatei e("Zinsverrechnung", 100);
                  e.Schreiben(1, Wert("x"));
              }),
              "Die Datei „Zinsverrechnung“ kann nicht geschrieben werden: Kein Speicherplatz auf dem Datenträger.");
}

TEST_F(ArbeitsordnerTest, SatzdateiSchreibgeschütztLiestUndVerweigertDasSchreiben) {
    if (geteuid() == 0) GTEST_SKIP() << "als root gilt kein Schreibschutz";
    test::DateiSchreiben("Zinsstaffel1", Satz(10, 'z'));
    fs::permissions("Zinsstaffel1", fs::perms::owner_read);
    Satzdatei d("Zinsstaffel1", 10);
    char puffer[10];
    EXPECT_EQ(d.Lesen(1, puffer), 10u);
    EXPECT_EQ(std::string(puffer, 10), Satz(10, 'z'));
    EXPECT_EQ(Maschinenfehler([&] { d.Schreiben(1, puffer); }),
              "Die Datei „Zinsstaffel1“ kann nicht geschrieben werden: Keine Berechtigung.");
}

// What is written reaches the file byte for byte, however the reads and writes
// interleave: records beyond the end leave zeros, a short last record reads as
// far as it goes, and the file ends at the last record written.
TEST_F(ArbeitsordnerTest, SatzdateiSchreibtJedesByteWieGeschrieben) {
    constexpr std::size_t L = 129;
    test::DateiSchreiben("Lösungsdatei", Satz(L * 3 + 5, 'v'));  // three records and a short one
    std::string erwartet = Satz(L * 3 + 5, 'v');
    const auto setzen = [&](long n, char c) {
        const std::size_t ende = static_cast<std::size_t>(n) * L;
        if (erwartet.size() < ende) erwartet.resize(ende, '\0');
        erwartet.replace(static_cast<std::size_t>(n - 1) * L, L, Satz(L, c));
    };
    {
        Satzdatei d("Lösungsdatei", L);
        EXPECT_EQ(d.Anzahl(), 3);
        std::vector<char> puffer(L);
        EXPECT_EQ(d.Lesen(4, puffer.data()), 5u);
        EXPECT_EQ(std::string(puffer.data(), L), Satz(5, 'v') + std::string(L - 5, '\0'));
        // Read one ahead, write the one before, as the statement engine does.
        for (long n = 1; n <= 3000; ++n) {
            d.Lesen(n + 1, puffer.data());
            const std::string satz = Satz(L, static_cast<char>('A' + n % 26));
            d.Schreiben(n, satz.data());
            setzen(n, static_cast<char>('A' + n % 26));
        }
        d.Schreiben(5000, Satz(L, '#').data());  // beyond the end
        setzen(5000, '#');
        d.Schreiben(2, Satz(L, '2').data());  // back again
        setzen(2, '2');
        EXPECT_EQ(d.Lesen(2, puffer.data()), L);
        EXPECT_EQ(std::string(puffer.data(), L), Satz(L, '2'));
        EXPECT_EQ(d.Lesen(4000, puffer.data()), L);
        EXPECT_EQ(std::string(puffer.data(), L), std::string(L, '\0'));
        EXPECT_EQ(d.Anzahl(), 5000);
        // Another object on the file sees it once it was handed on.
        d.Sichern();
        EXPECT_EQ(test::DateiInhalt("Lösungsdatei"), erwartet);
        d.Schreiben(kHöchsteSatzanzahl, Satz(L, 'E').data());
        setzen(kHöchsteSatzanzahl, 'E');
        d.Schließen();
    }
    EXPECT_EQ(test::DateiInhalt("Lösungsdatei"), erwartet);
    // The record number and the record count keep their own failures.
    Satzdatei d("Lösungsdatei", L);
    std::vector<char> puffer(L);
    try {
        d.Lesen(kHöchsteSatzanzahl + 1, puffer.data());
        ADD_FAILURE() << "kein Fehler";
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::FalscheSatznummer);
    }
}

// The image handed over holds what was written, the file's records and zeros
// beyond its end, and the file holds the writes once it is closed.
TEST_F(ArbeitsordnerTest, SatzdateiÜbergibtIhreSätzeAlsEinenBlock) {
    constexpr std::size_t L = 129;
    test::DateiSchreiben("Lösungsdatei", Satz(L * 2 + 7, 'v'));  // two records and a short one
    Satzdatei d("Lösungsdatei", L);
    d.Schreiben(2, Satz(L, 'w').data());
    const auto block = d.Übergeben(4);
    EXPECT_FALSE(d.Offen());
    const std::string erwartet = Satz(L, 'v') + Satz(L, 'w') + Satz(7, 'v') + std::string(L - 7 + L, '\0');
    EXPECT_EQ(std::string(block.get(), 4 * L), erwartet);
    EXPECT_EQ(test::DateiInhalt("Lösungsdatei"), Satz(L, 'v') + Satz(L, 'w') + Satz(7, 'v'));

    Satzdatei leer("Leer", L);
    EXPECT_EQ(leer.Übergeben(0), nullptr);
    EXPECT_FALSE(leer.Offen());
    try {
        leer.Übergeben(1);
        ADD_FAILURE() << "kein Fehler";
    } catch (const Laufzeitfehler& e) {
        EXPECT_EQ(e.Art, Fehlerart::Zugriffsfehler) << "a closed file hands nothing over";
    }
}
