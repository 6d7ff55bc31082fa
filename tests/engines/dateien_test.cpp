#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engines/dateien.h"
#include "engines/satzdatei.h"
#include "hilfe/arbeitsordner.h"

using namespace voru;
namespace fs = std::filesystem;

namespace {

// A project of three files that a save replaces, and a fourth that the save
// adds.
const std::vector<std::string> kNamen = {"Konto.ZiS", "Zinsstaffel1Konto", "ZinsverrechnungKonto", "Konto"};

class DateisatzTest : public ArbeitsordnerTest {
protected:
    void SetUp() override {
        fs::create_directory("projekt");
        for (std::size_t i = 0; i + 1 < kNamen.size(); ++i) test::DateiSchreiben("projekt/" + kNamen[i], Alt(i));
    }
    void TearDown() override { DateisatzProbeSetzen({}); }

    static std::string Alt(std::size_t i) { return "alt " + kNamen[i]; }
    static std::string Neu(std::size_t i) { return "neu " + kNamen[i] + std::string(i * 1000, 'x'); }

    static bool Speichern(std::string* grund = nullptr, Dateisatz::Sicherung sicherung = Dateisatz::Gesichert) {
        Dateisatz satz(sicherung);
        bool gut = true;
        for (std::size_t i = 0; i < kNamen.size() && gut; ++i) gut = satz.Schreiben("projekt/" + kNamen[i], Neu(i));
        gut = gut && satz.Übernehmen();
        if (grund) *grund = satz.Grund();
        return gut;
    }

    // "alt" or "neu" when the folder holds that set whole and nothing else;
    // otherwise what it holds.
    static std::string Stand() {
        std::map<std::string, std::string> inhalt;
        for (const auto& e : fs::directory_iterator("projekt"))
            inhalt[e.path().filename().string()] = test::DateiInhalt(e.path());
        std::map<std::string, std::string> alt, neu;
        for (std::size_t i = 0; i < kNamen.size(); ++i) {
            if (i + 1 < kNamen.size()) alt[kNamen[i]] = Alt(i);
            neu[kNamen[i]] = Neu(i);
        }
        if (inhalt == alt) return "alt";
        if (inhalt == neu) return "neu";
        std::string text;
        for (const auto& [name, bytes] : inhalt) text += name + "=" + bytes.substr(0, 24) + "; ";
        return text;
    }

    // How many steps a save takes when nothing goes wrong.
    static int Schritte(Dateisatz::Sicherung sicherung = Dateisatz::Gesichert) {
        int höchster = 0;
        DateisatzProbeSetzen([&](int schritt) {
            höchster = schritt;
            return 0;
        });
        EXPECT_TRUE(Speichern(nullptr, sicherung));
        DateisatzProbeSetzen({});
        return höchster;
    }

    void Zurücksetzen() {
        fs::remove_all("projekt");
        SetUp();
    }

    // A save that the process's end cuts off before its step k, as a crash
    // would.
    static void AbsturzBei(int k, Dateisatz::Sicherung sicherung = Dateisatz::Gesichert) {
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            DateisatzProbeSetzen([k](int schritt) {
                if (schritt == k) _exit(0);
                return 0;
            });
            Speichern(nullptr, sicherung);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Schritt " << k;
    }
};

// The two ways of securing a set: saved files handed to the disk, and work
// files left to the system, with the same steps in the same order.
const std::vector<std::pair<Dateisatz::Sicherung, const char*>> kSicherungen = {
    {Dateisatz::Gesichert, "gesichert"}, {Dateisatz::Arbeitsdateien, "Arbeitsdateien"}};

}  // namespace

// A crash (the process ends at once) before each rename and removal of a save:
// opening the folder afterwards finds the old set before the journal is in
// force, the new one after, whole either way.
TEST_F(DateisatzTest, AbsturzBeiJedemSchrittLässtAltenOderNeuenSatz) {
    for (const auto& [sicherung, art] : kSicherungen) {
        Zurücksetzen();
        const int n = Schritte(sicherung);
        ASSERT_EQ(n, 1 + 3 + 4 + 3 + 1) << art;  // journal, set aside, put in place, remove old, journal
        for (int k = 1; k <= n; ++k) {
            Zurücksetzen();
            AbsturzBei(k, sicherung);
            std::string grund;
            EXPECT_TRUE(DateisatzWiederherstellen("projekt/", grund)) << art << ", Schritt " << k << ": " << grund;
            EXPECT_EQ(Stand(), k == 1 ? "alt" : "neu") << art << ", Absturz vor Schritt " << k;
        }
    }
}

// Reading after such a crash, with no recovery asked for: each reader of the
// folder's files (whole files, record files) finds the old set or the new
// one, whole.
TEST_F(DateisatzTest, LesenNachAbsturzFindetAltenOderNeuenSatz) {
    const std::vector<std::pair<const char*, std::function<std::optional<std::string>(const std::string&)>>> leser = {
        {"DateiLesen", [](const std::string& p) { return DateiLesen(p); }},
        {"Satzdatei",
         [](const std::string& p) -> std::optional<std::string> {
             Satzdatei d(p, 1);
             std::string bytes(static_cast<std::size_t>(d.Anzahl()), '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) d.Lesen(static_cast<long>(i) + 1, &bytes[i]);
             d.Schließen();
             return bytes;
         }},
    };
    for (const auto& [sicherung, art] : kSicherungen) {
        Zurücksetzen();
        const int n = Schritte(sicherung);
        for (const auto& [name, lesen] : leser) {
            for (int k = 1; k <= n; ++k) {
                Zurücksetzen();
                AbsturzBei(k, sicherung);
                bool alt = true, neu = true;
                std::string gelesen;
                for (std::size_t i = 0; i < kNamen.size(); ++i) {
                    const auto bytes = lesen("projekt/" + kNamen[i]);
                    alt = alt && (i + 1 < kNamen.size() ? bytes == Alt(i) : !bytes || bytes->empty());
                    neu = neu && bytes == Neu(i);
                    gelesen += kNamen[i] + "=" + (bytes ? bytes->substr(0, 24) : "(fehlt)") + "; ";
                }
                EXPECT_TRUE(k == 1 ? alt : neu) << art << ", " << name << ", Absturz vor Schritt " << k << ": " << gelesen;
            }
        }
    }
}

// The next save finishes what a crash left before it writes anything.
TEST_F(DateisatzTest, NächsterSpeichernVollendetDenAbgebrochenen) {
    AbsturzBei(6);  // two of the old contents set aside
    ASSERT_TRUE(fs::exists("projekt/" + std::string(kDateisatzProtokoll)));
    Dateisatz satz;
    ASSERT_TRUE(satz.Schreiben("projekt/Konto", "noch neuer")) << satz.Grund();
    ASSERT_TRUE(satz.Übernehmen()) << satz.Grund();
    EXPECT_EQ(test::DateiInhalt("projekt/Konto"), "noch neuer");
    EXPECT_EQ(test::DateiInhalt("projekt/Zinsstaffel1Konto"), Neu(1));
    EXPECT_FALSE(fs::exists("projekt/" + std::string(kDateisatzProtokoll)));
}

// A rename that fails puts every old file back; a removal that fails after the
// new set is in place leaves it in place, and the next recovery tidies up.
TEST_F(DateisatzTest, FehlschlagBeiJedemSchrittLässtAltenOderNeuenSatz) {
    const int umbenennungen = 1 + 3 + 4;
    for (const auto& [sicherung, art] : kSicherungen) {
        Zurücksetzen();
        const int n = Schritte(sicherung);
        for (int k = 1; k <= n; ++k) {
            Zurücksetzen();
            DateisatzProbeSetzen([k](int schritt) { return schritt == k ? EIO : 0; });
            std::string grund;
            const bool gut = Speichern(&grund, sicherung);
            DateisatzProbeSetzen({});
            EXPECT_EQ(gut, k > umbenennungen) << art << ", Schritt " << k;
            if (!gut) {
                EXPECT_NE(grund.find("Ein- oder Ausgabefehler des Datenträgers."), std::string::npos) << grund;
            }
            std::string wieder;
            EXPECT_TRUE(DateisatzWiederherstellen("projekt", wieder)) << wieder;
            EXPECT_EQ(Stand(), gut ? "neu" : "alt") << art << ", Fehler bei Schritt " << k;
        }
    }
}

TEST_F(DateisatzTest, GrundNenntDateiUndUrsache) {
    fs::create_directory("projekt/Ordner");
    test::DateiSchreiben("Akte", "x");
    const std::string lang(300, 'n');
    struct Fall {
        std::string quelle, ziel, grund;
    };
    const std::vector<Fall> fälle = {
        {"", "fehlt/Konto", "Die Datei „fehlt/Konto“ kann nicht geschrieben werden: Die Datei oder der Ordner ist nicht vorhanden."},
        {"", "projekt/Ordner", "Die Datei „projekt/Ordner“ kann nicht geschrieben werden: An dieser Stelle steht ein Ordner."},
        {"", "Akte/Konto", "Die Datei „Akte/Konto“ kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner."},
        {"", "projekt/" + lang, "Die Datei „projekt/" + lang + "“ kann nicht geschrieben werden: Der Name ist zu lang."},
        {"fehlt", "projekt/Konto", "Die Datei „fehlt“ kann nicht gelesen werden: Die Datei oder der Ordner ist nicht vorhanden."},
        {"projekt/Ordner", "projekt/Konto", "Die Datei „projekt/Ordner“ kann nicht gelesen werden: An dieser Stelle steht ein Ordner."},
    };
    for (const Fall& f : fälle) {
        Dateisatz satz;
        EXPECT_FALSE(f.quelle.empty() ? satz.Schreiben(f.ziel, "x") : satz.Kopieren(f.quelle, f.ziel)) << f.ziel;
        EXPECT_EQ(satz.Grund(), f.grund);
    }
    fs::remove("projekt/Ordner");
    EXPECT_EQ(Stand(), "alt");
}
