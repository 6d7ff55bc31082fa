#pragma once
// A message display for tests: records every message and answers from a script,
// so no test ever waits on a dialog.

#include <deque>
#include <string>
#include <vector>

#include "engines/meldung.h"

namespace voru::test {

struct GezeigteMeldung {
    std::string Text;
    std::string Titel;
    Schaltflächen Knöpfe;
    Symbol Bild;
};

class SkriptAnzeige : public Meldungsanzeige {
public:
    // Installs itself for its lifetime.
    SkriptAnzeige();
    ~SkriptAnzeige() override;

    // Answers to give, in order; once used up, each message gets its first button.
    void Antworten(std::initializer_list<Antwort> antworten);

    Antwort Anzeigen(const std::string& text, const std::string& titel, Schaltflächen schaltflächen,
                     Symbol symbol) override;

    const std::vector<GezeigteMeldung>& Meldungen() const { return meldungen_; }
    std::vector<std::string> Texte() const;
    void Leeren() { meldungen_.clear(); }

private:
    Meldungsanzeige* vorher_;
    std::deque<Antwort> skript_;
    std::vector<GezeigteMeldung> meldungen_;
};

}  // namespace voru::test
