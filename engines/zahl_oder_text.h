#pragma once
// An argument that callers pass as a number or as a field's text.

#include <string>
#include <variant>

#include "engines/laufzeit.h"
#include "engines/zahlen.h"

namespace voru {

class ZahlOderText {
public:
    ZahlOderText() : wert_(std::string()) {}
    ZahlOderText(double zahl) : wert_(zahl) {}
    ZahlOderText(int zahl) : wert_(static_cast<double>(zahl)) {}
    ZahlOderText(std::string text) : wert_(std::move(text)) {}
    ZahlOderText(const char* text) : wert_(std::string(text)) {}

    bool IstZahl() const { return std::holds_alternative<double>(wert_); }
    bool IstText() const { return !IstZahl(); }
    bool IstLeer() const { return IstText() && std::get<std::string>(wert_).empty(); }

    // The number; a text is read in German format, and one that is no number
    // fails with a type mismatch.
    double Zahl() const {
        if (IstZahl()) return std::get<double>(wert_);
        const auto z = ZahlLesen(std::get<std::string>(wert_));
        if (!z) Fehler(Fehlerart::Typenunverträglich, "Typen unverträglich");
        return *z;
    }
    // The text; a number gives its plain text.
    std::string Text() const {
        return IstZahl() ? ZahlText(std::get<double>(wert_)) : std::get<std::string>(wert_);
    }

    friend bool operator==(const ZahlOderText&, const ZahlOderText&) = default;

private:
    std::variant<double, std::string> wert_;
};

}  // namespace voru
