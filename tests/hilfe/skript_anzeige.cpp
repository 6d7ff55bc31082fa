/*
 * The display in force is remembered on construction and put back on destruction, so nested ones
 * must end in reverse order. Each message is recorded first and then answered from the front of
 * the script.
 */
#include "hilfe/skript_anzeige.h"

namespace voru::test {

SkriptAnzeige::SkriptAnzeige() : vorher_(AktuelleMeldungsanzeige()) { MeldungsanzeigeEinsetzen(this); }
SkriptAnzeige::~SkriptAnzeige() { MeldungsanzeigeEinsetzen(vorher_); }

void SkriptAnzeige::Antworten(std::initializer_list<Antwort> antworten) {
    skript_.insert(skript_.end(), antworten.begin(), antworten.end());
}

Antwort SkriptAnzeige::Anzeigen(const std::string& text, const std::string& titel,
                                Schaltflächen schaltflächen, Symbol symbol) {
    meldungen_.push_back({text, titel, schaltflächen, symbol});
    if (!skript_.empty()) {
        const Antwort a = skript_.front();
        skript_.pop_front();
        return a;
    }
    // With the script used up, OK and OKAbbrechen get OK; every other set of buttons gets Ja.
    switch (schaltflächen) {
        case Schaltflächen::OK:
        case Schaltflächen::OKAbbrechen: return Antwort::OK;
        default: return Antwort::Ja;
    }
}

std::vector<std::string> SkriptAnzeige::Texte() const {
    std::vector<std::string> texte;
    for (const auto& m : meldungen_) texte.push_back(m.Text);
    return texte;
}

}  // namespace voru::test
