#include "engines/zahlen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engines/laufzeit.h"
#include "engines/windows1252.h"

namespace voru {
namespace {

// Decimal digits of |wert| with the decimal exponent: wert = 0.d1d2d3... × 10^exp.
struct Dezimal {
    std::string ziffern;  // significant digits, no leading zeros
    int exponent = 0;     // position of the decimal point relative to the digits
    bool negativ = false;
};

// The significant digits of a positive value to `stellen` places, trailing
// zeros dropped, in a buffer of its own: value = 0.d1d2d3... × 10^exponent.
struct Ziffernfolge {
    char ziffern[32];
    int anzahl = 0;
    int exponent = 0;
};

constexpr auto kGanzeZehnerpotenzen = [] {
    std::array<std::uint64_t, 20> p{};  // up to 10^19
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

std::uint64_t Zehnhoch(int k) { return kGanzeZehnerpotenzen[static_cast<std::size_t>(k)]; }

// The digits rounded exactly, half to even as the general way rounds: with
// betrag = m / 2^s, the whole number m × 10^k / 2^s, where it fits in 64 bits
// (a float's value, such as a factor of the derivation grid, up to 7 places).
// For 1e-5 ≤ betrag < 10^stellen; false where it does not apply.
bool ZiffernGenau(double betrag, int stellen, Ziffernfolge& f) {
    if (stellen < 1 || stellen > 15 || !(betrag >= 1e-5) || !(betrag < static_cast<double>(Zehnhoch(stellen))))
        return false;
    // A normal double: m with its leading bit, and betrag = m / 2^s.
    const auto bits = std::bit_cast<std::uint64_t>(betrag);
    const int exp2 = static_cast<int>((bits >> 52) & 0x7FF) - 1022;  // betrag = 0.1… × 2^exp2
    std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int s = 53 - exp2;
    const int nullen = std::min(std::countr_zero(m), s);
    m >>= nullen;
    s -= nullen;
    // The first trial of k below is at most one too large, never too small, so
    // every product stays below 10^(stellen+1) × 2^s.
    if (s + std::bit_width(Zehnhoch(stellen + 1)) > 63) return false;
    const std::uint64_t unten = Zehnhoch(stellen - 1) << s, oben = Zehnhoch(stellen) << s;
    // floor((exp2 − 1) × log10 2) in whole numbers, exact for |exp2| < 1650.
    int k = stellen - 1 - (((exp2 - 1) * 78913) >> 18);
    std::uint64_t zähler = 0;
    for (;;) {
        zähler = m * Zehnhoch(k);
        if (zähler < unten) {
            ++k;
        } else if (zähler >= oben) {
            --k;
        } else {
            break;
        }
    }
    std::uint64_t q = zähler >> s;
    if (s > 0) {
        const std::uint64_t rest = zähler - (q << s), hälfte = std::uint64_t{1} << (s - 1);
        if (rest > hälfte || (rest == hälfte && (q & 1) != 0)) ++q;
    }
    if (q == Zehnhoch(stellen)) {
        q = Zehnhoch(stellen - 1);
        --k;
    }
    for (int i = stellen - 1; i >= 0; --i, q /= 10) f.ziffern[i] = static_cast<char>('0' + q % 10);
    f.anzahl = stellen;
    f.exponent = stellen - k;
    while (f.anzahl > 1 && f.ziffern[f.anzahl - 1] == '0') --f.anzahl;
    return true;
}

Ziffernfolge ZiffernLesen(double betrag, int stellen) {
    Ziffernfolge genau;
    if (ZiffernGenau(betrag, stellen, genau)) return genau;
    // Locale-independent: d.ddddde±xx whatever the process's C locale says.
    char puffer[64];
    const char* ende =
        std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, stellen - 1).ptr;
    Ziffernfolge f;
    const char* p = puffer;
    for (; p < ende && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') f.ziffern[f.anzahl++] = *p;
    int exponent = 0;
    bool negativ = false;
    if (p < ende) ++p;  // the 'e'
    if (p < ende && (*p == '-' || *p == '+')) negativ = *p++ == '-';
    for (; p < ende; ++p) exponent = exponent * 10 + (*p - '0');
    f.exponent = (negativ ? -exponent : exponent) + 1;
    while (f.anzahl > 1 && f.ziffern[f.anzahl - 1] == '0') --f.anzahl;
    return f;
}

Dezimal Zerlegen(double wert, int stellen) {
    Dezimal d;
    d.negativ = std::signbit(wert) && wert != 0.0;
    if (wert == 0.0) { d.ziffern.assign(1, '0'); d.exponent = 1; return d; }
    const Ziffernfolge f = ZiffernLesen(std::fabs(wert), stellen);
    d.ziffern.assign(f.ziffern, static_cast<std::size_t>(f.anzahl));
    d.exponent = f.exponent;
    return d;
}

// Integer and fraction digits of |wert| rounded half away from zero to the
// given decimals, from its 15-digit decimal form.
void DezimalRunden(double wert, int dezimalen, std::string& ganz, std::string& bruch, bool& negativ) {
    Dezimal d = Zerlegen(wert, 15);
    negativ = d.negativ;
    // All digits as a fixed string: integer part and fraction.
    std::string alle;
    int punkt;  // number of integer digits in `alle`
    if (d.exponent <= 0) {
        alle = std::string(static_cast<std::size_t>(-d.exponent), '0') + d.ziffern;
        punkt = 0;
    } else {
        alle = d.ziffern;
        if (static_cast<int>(alle.size()) < d.exponent)
            alle += std::string(static_cast<std::size_t>(d.exponent) - alle.size(), '0');
        punkt = d.exponent;
    }
    const int behalten = punkt + dezimalen;
    if (static_cast<int>(alle.size()) > behalten) {
        const bool aufrunden = behalten >= 0 && alle[static_cast<std::size_t>(behalten)] >= '5';
        alle.resize(static_cast<std::size_t>(behalten < 0 ? 0 : behalten));
        if (aufrunden) {
            int i = static_cast<int>(alle.size()) - 1;
            while (i >= 0 && alle[static_cast<std::size_t>(i)] == '9') alle[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) ++alle[static_cast<std::size_t>(i)];
            else { alle.insert(alle.begin(), '1'); ++punkt; }
        }
    }
    if (static_cast<int>(alle.size()) < punkt + dezimalen)
        alle += std::string(static_cast<std::size_t>(punkt + dezimalen) - alle.size(), '0');
    ganz = alle.substr(0, static_cast<std::size_t>(punkt));
    bruch = alle.substr(static_cast<std::size_t>(punkt));
    while (!ganz.empty() && ganz.front() == '0') ganz.erase(ganz.begin());
}

bool IstPlatzhalter(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

std::string Gruppieren(const std::string& ziffern) {
    std::string r;
    const std::size_t n = ziffern.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += '.';
        r += ziffern[i];
    }
    return r;
}

// Composed in one buffer: the derivation grid writes a factor per flow.
std::string Allgemein(double wert, int stellen, char dezimalzeichen) {
    if (std::isnan(wert)) return "NaN";
    if (std::isinf(wert)) return wert < 0 ? "-Inf" : "Inf";
    if (wert == 0.0) return "0";
    const Ziffernfolge f = ZiffernLesen(std::fabs(wert), stellen);
    char r[96];
    int n = 0;
    const auto nullen = [&](int anzahl) {
        for (int i = 0; i < anzahl; ++i) r[n++] = '0';
    };
    const auto ziffern = [&](int von, int bis) {
        for (int i = von; i < bis; ++i) r[n++] = f.ziffern[i];
    };
    if (std::signbit(wert)) r[n++] = '-';
    const int exp10 = f.exponent - 1;
    if (exp10 >= stellen || exp10 < -5) {
        ziffern(0, 1);
        if (f.anzahl > 1) {
            r[n++] = dezimalzeichen;
            ziffern(1, f.anzahl);
        }
        r[n++] = 'E';
        r[n++] = exp10 < 0 ? '-' : '+';
        const int betrag = std::abs(exp10);
        if (betrag >= 100) r[n++] = static_cast<char>('0' + betrag / 100);
        r[n++] = static_cast<char>('0' + betrag / 10 % 10);
        r[n++] = static_cast<char>('0' + betrag % 10);
    } else if (f.exponent <= 0) {
        r[n++] = '0';
        r[n++] = dezimalzeichen;
        nullen(-f.exponent);
        ziffern(0, f.anzahl);
    } else if (f.anzahl <= f.exponent) {
        ziffern(0, f.anzahl);
        nullen(f.exponent - f.anzahl);
    } else {
        ziffern(0, f.exponent);
        r[n++] = dezimalzeichen;
        ziffern(f.exponent, f.anzahl);
    }
    return std::string(r, static_cast<std::size_t>(n));
}

// Reads a number in the plain form [sign]digits[.digits][e[sign]digits],
// independent of the process's locale (a desktop locale with a decimal comma
// must not change how the program reads its own number texts). Out of range
// gives infinity; a trailing "e" or sign without digits is ignored.
double CZahl(std::string c) {
    if (!c.empty() && c.front() == '+') c.erase(c.begin());
    while (!c.empty() && (c.back() == 'e' || c.back() == '+' || c.back() == '-')) c.pop_back();
    double r = 0.0;
    const auto [ende, fehler] = std::from_chars(c.data(), c.data() + c.size(), r);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) {
        const bool negativ = !c.empty() && c.front() == '-';
        const auto e = c.find('e');
        const bool klein = e != std::string::npos && e + 1 < c.size() && c[e + 1] == '-';
        if (klein) return negativ ? -0.0 : 0.0;
        return negativ ? -HUGE_VAL : HUGE_VAL;
    }
    if (fehler != std::errc()) return 0.0;
    return r;
}

}  // namespace

namespace {

// A mask taken apart: the literal text before and after the run of
// placeholders, and what the run asks for.
struct Maskenteile {
    std::string_view vorn, hinten;
    bool gruppe = false;  // ',' in the integer part
    bool punkt = false;   // a decimal point, so a ',' is shown
    int mindestGanz = 0;  // '0' in the integer part
    int höchstBruch = 0;  // '0' and '#' after the point
    int mindestBruch = 0; // up to the last '0' after the point
};

Maskenteile MaskeZerlegen(std::string_view maske) {
    std::size_t a = 0;
    while (a < maske.size() && !IstPlatzhalter(maske[a])) ++a;
    std::size_t b = a;
    while (b < maske.size() && IstPlatzhalter(maske[b])) ++b;
    Maskenteile m;
    m.vorn = maske.substr(0, a);
    m.hinten = maske.substr(b);
    bool bruch = false;
    for (std::size_t i = a; i < b; ++i) {
        const char c = maske[i];
        if (bruch) {
            if (c == '0' || c == '#') ++m.höchstBruch;
            if (c == '0') m.mindestBruch = m.höchstBruch;
        } else if (c == '.') {
            bruch = m.punkt = true;
        } else {
            m.gruppe = m.gruppe || c == ',';
            m.mindestGanz += c == '0';
        }
    }
    return m;
}

std::string MitMaske(double wert, const Maskenteile& m) {
    if (!std::isfinite(wert)) return std::string(m.vorn) + Allgemein(wert, 15, ',') + std::string(m.hinten);
    std::string ganz, bruch;
    bool negativ = false;
    DezimalRunden(wert, m.höchstBruch, ganz, bruch, negativ);
    while (static_cast<int>(bruch.size()) > m.mindestBruch && bruch.back() == '0') bruch.pop_back();
    if (static_cast<int>(ganz.size()) < m.mindestGanz)
        ganz.insert(0, static_cast<std::size_t>(m.mindestGanz) - ganz.size(), '0');
    const bool null = ganz.find_first_not_of('0') == std::string::npos &&
                      bruch.find_first_not_of('0') == std::string::npos;
    std::string r(m.vorn);
    if (negativ && !null) r += '-';
    r += m.gruppe ? Gruppieren(ganz) : ganz;
    if (m.punkt) {
        r += ',';
        r += bruch;
    }
    r += m.hinten;
    return r;
}

// The quick way works on |wert| × 10^decimals as a whole number. It takes a
// value only when that number stays within 15 digits (so the 15-digit decimal
// form holds every digit shown) and when the plain product lies clear of a
// rounding edge k + 0.5: the 15-digit form differs from the binary value by
// at most 5e-15 of it and the product adds 1.2e-16, so a margin of 1e-14
// leaves both on the same side. Values at an edge (x.xx5 and the like) take
// the general way.
constexpr int kSchnelleDezimalen = 15;
constexpr int kSchnelleGanzstellen = 20;  // '0' before the point the quick way pads to
constexpr std::size_t kSchnelleLiterale = 64;  // text before and after the placeholders
constexpr double kSchnelleGrenze = 9e14;
constexpr double kRandabstand = 1e-14;
constexpr double kZehnerpotenzen[kSchnelleDezimalen + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool Ganzzahlig(double betrag, const Maskenteile& m, std::uint64_t& ganzzahl) {
    if (m.höchstBruch > kSchnelleDezimalen || m.mindestGanz > kSchnelleGanzstellen ||
        m.vorn.size() + m.hinten.size() > kSchnelleLiterale)
        return false;
    const double x = betrag * kZehnerpotenzen[m.höchstBruch];
    if (!(x < kSchnelleGrenze)) return false;  // NaN too
    const auto unten = static_cast<std::uint64_t>(x);  // x >= 0: the floor
    const double rest = x - static_cast<double>(unten);  // exact below 2^52
    if (std::fabs(rest - 0.5) <= x * kRandabstand) return false;
    ganzzahl = unten + (rest > 0.5 ? 1 : 0);
    return true;
}

// "000" to "999": digits three at a time.
constexpr auto kDreier = [] {
    std::array<std::array<char, 3>, 1000> t{};
    for (int i = 0; i < 1000; ++i)
        t[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                                          static_cast<char>('0' + i % 10)};
    return t;
}();

// The text of a whole number of 10^-decimals, laid out as the general way
// lays out its digit strings; written from the right into one buffer.
std::string AusGanzzahl(std::uint64_t ganzzahl, bool negativ, const Maskenteile& m) {
    char puffer[kSchnelleLiterale + 64];
    char* const ende = puffer + sizeof puffer;
    char* p = ende - m.hinten.size();
    if (!m.hinten.empty()) m.hinten.copy(p, m.hinten.size());

    std::uint64_t rest = ganzzahl;
    if (m.höchstBruch > 0) {
        // The decimals, less the trailing zeros the mask does not ask for.
        char nachkomma[kSchnelleDezimalen + 2];
        int i = m.höchstBruch;
        for (; i >= 3; i -= 3) {
            std::memcpy(nachkomma + i - 3, kDreier[rest % 1000].data(), 3);
            rest /= 1000;
        }
        for (; i > 0; --i) {
            nachkomma[i - 1] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        int n = m.höchstBruch;
        while (n > m.mindestBruch && nachkomma[n - 1] == '0') --n;
        p -= n;
        std::memcpy(p, nachkomma, static_cast<std::size_t>(n));
    }
    if (m.punkt) *--p = ',';
    // Integer digits, a group dot before every third, then zeros up to the
    // mask's least count.
    int stellen = 0;
    for (; rest >= 1000; stellen += 3) {
        if (m.gruppe && stellen > 0) *--p = '.';
        p -= 3;
        std::memcpy(p, kDreier[rest % 1000].data(), 3);
        rest /= 1000;
    }
    for (; rest > 0 || stellen < m.mindestGanz; ++stellen) {
        if (m.gruppe && stellen > 0 && stellen % 3 == 0) *--p = '.';
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (negativ && ganzzahl != 0) *--p = '-';
    p -= m.vorn.size();
    if (!m.vorn.empty()) m.vorn.copy(p, m.vorn.size());
    return std::string(p, ende);
}

// The masks of a program are few: each is taken apart once per thread. The
// views of a kept mask point into its kept text, which stays until the place
// is taken by another mask, so a caller uses them before its next call.
const Maskenteile& Maske(std::string_view maske) {
    struct Gemerkt {
        std::string text;
        Maskenteile teile;
    };
    constexpr std::size_t kPlätze = 16;
    thread_local Gemerkt gemerkt[kPlätze];
    thread_local std::size_t belegt = 0, nächster = 0;
    for (std::size_t i = 0; i < belegt; ++i)
        if (gemerkt[i].text == maske) return gemerkt[i].teile;
    Gemerkt& g = gemerkt[nächster];
    g.text.assign(maske);
    g.teile = MaskeZerlegen(g.text);
    nächster = (nächster + 1) % kPlätze;
    belegt = std::min(belegt + 1, kPlätze);
    return g.teile;
}

}  // namespace

std::string Formatieren(double wert, std::string_view maske) {
    const Maskenteile m = Maske(maske);  // a copy: the digits written below may not alias it
    std::uint64_t ganzzahl = 0;
    if (Ganzzahlig(std::fabs(wert), m, ganzzahl)) return AusGanzzahl(ganzzahl, wert < 0, m);
    return MitMaske(wert, m);
}

std::string FormatierenAllgemein(double wert, std::string_view maske) { return MitMaske(wert, MaskeZerlegen(maske)); }

std::string ZahlText(double wert) { return Allgemein(wert, 15, ','); }
std::string ZahlText(float wert) { return Allgemein(static_cast<double>(wert), 7, ','); }

std::string StrText(double wert) {
    const std::string s = Allgemein(wert, 15, '.');
    return (s[0] == '-' ? "" : " ") + s;
}
std::string StrText(float wert) {
    const std::string s = Allgemein(static_cast<double>(wert), 7, '.');
    return (s[0] == '-' ? "" : " ") + s;
}

std::optional<double> ZahlLesen(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;
    if (i == n) return std::nullopt;
    std::string c;  // plain form for from_chars
    if (text[i] == '+' || text[i] == '-') c += text[i++];
    bool ziffer = false, komma = false;
    for (; i < n; ++i) {
        const char z = text[i];
        if (std::isdigit(static_cast<unsigned char>(z))) { c += z; ziffer = true; }
        else if (z == '.' && !komma) { /* grouping */ }
        else if (z == ',' && !komma) { c += '.'; komma = true; }
        else break;
    }
    if (!ziffer) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) e += text[j++];
        const std::size_t start = j;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) e += text[j++];
        if (j == start) return std::nullopt;
        c += e;
        i = j;
    }
    if (i != n) return std::nullopt;
    const double r = CZahl(c);
    if (!std::isfinite(r)) return std::nullopt;
    return r;
}

bool IstZahl(std::string_view text) { return ZahlLesen(text).has_value(); }

double ZahlTextWert(double wert) {
    // A normal number whose shortest exact text has at most 15 digits reads
    // back as itself: the 15-digit grid around it is at least 9 times coarser
    // than half the distance to the neighbouring numbers, so its nearest 15-digit
    // text is that shortest one, and that one reads as the number.
    if (std::isnormal(wert)) {
        char puffer[32];
        const char* ende = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific).ptr;
        int ziffern = 0;
        for (const char* z = puffer; z != ende && *z != 'e'; ++z) ziffern += *z >= '0' && *z <= '9';
        if (ziffern <= 15) return wert;
    }
    if (wert == 0.0) return 0.0;  // "0", also for -0
    return ZahlLesen(ZahlText(wert)).value_or(wert);
}

double Val(std::string_view text) {
    // Digits and blanks alone, as a sort key is, up to 15 digits: that whole
    // number is exact in a double, as the general way reads it.
    {
        std::uint64_t ganz = 0;
        int ziffern = 0;
        bool nurZiffern = true;
        for (const char z : text) {
            if (z >= '0' && z <= '9' && ziffern < 15) {
                ganz = ganz * 10 + static_cast<std::uint64_t>(z - '0');
                ++ziffern;
            } else if (z != ' ' && z != '\t' && z != '\n' && z != '\r') {
                nurZiffern = false;
                break;
            }
        }
        if (nurZiffern) return static_cast<double>(ganz);
    }
    std::string c;
    bool ziffer = false, punkt = false, exponent = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char z = text[i];
        if (z == ' ' || z == '\t' || z == '\n' || z == '\r') continue;
        if (std::isdigit(static_cast<unsigned char>(z))) { c += z; ziffer = true; continue; }
        if ((z == '+' || z == '-') && (c.empty() || c.back() == 'e')) { c += z; continue; }
        if (z == '.' && !punkt && !exponent) { c += z; punkt = true; continue; }
        if ((z == 'e' || z == 'E' || z == 'd' || z == 'D') && ziffer && !exponent) {
            c += 'e';
            exponent = true;
            continue;
        }
        break;
    }
    if (!ziffer) return 0.0;
    const double r = CZahl(c);
    return std::isfinite(r) ? r : 0.0;
}

std::int16_t Ganzzahl16(double wert) {
    const double r = std::nearbyint(wert);  // default rounding mode: half to even
    if (!(r >= -32768.0 && r <= 32767.0)) Fehler(Fehlerart::Überlauf, "Überlauf");
    return static_cast<std::int16_t>(r);
}

std::int32_t Ganzzahl32(double wert) {
    const double r = std::nearbyint(wert);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Fehler(Fehlerart::Überlauf, "Überlauf");
    return static_cast<std::int32_t>(r);
}

namespace {
// Byte offset of the character at 0-based character index k (or size()).
std::size_t Versatz(std::string_view s, std::size_t k) {
    std::size_t i = 0;
    while (i < s.size() && k > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --k;
    }
    return i;
}
}  // namespace

std::string Links(std::string_view text, std::size_t anzahl) {
    return std::string(text.substr(0, Versatz(text, anzahl)));
}

std::string Rechts(std::string_view text, std::size_t anzahl) {
    const std::size_t n = Zeichenanzahl(text);
    if (anzahl >= n) return std::string(text);
    return std::string(text.substr(Versatz(text, n - anzahl)));
}

std::string Teil(std::string_view text, std::size_t start, std::size_t anzahl) {
    if (start < 1) start = 1;
    const std::size_t a = Versatz(text, start - 1);
    if (anzahl == std::string::npos) return std::string(text.substr(a));
    const std::size_t b = a + Versatz(text.substr(a), anzahl);
    return std::string(text.substr(a, b - a));
}

std::string Beschneiden(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return std::string(text.substr(a, b - a));
}

std::string Leerzeichen(std::size_t anzahl) { return std::string(anzahl, ' '); }

}  // namespace voru
