/*
 * Converts text between Windows-1252 and UTF-8 and counts the characters of UTF-8 text. Plain
 * ASCII is recognised by NurAscii and copied unchanged; other text is converted character by
 * character. One table serves both directions, indexed by byte when decoding and searched by code
 * point when encoding. Lesen is the decoder behind both NachWindows1252 and Zeichenanzahl, so the
 * two agree on what one character is.
 */
#include "engines/windows1252.h"

#include <cstdint>
#include <cstring>

namespace voru {
namespace {
// Code points of the bytes 0x80 to 0x9F.
constexpr char32_t kObereSteuerzeichen[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Appends a code point as UTF-8: 0x20AC becomes the three bytes E2 82 AC.
void Anhängen(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at i; malformed input yields U+FFFD and one byte.
char32_t Lesen(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The six payload bits of the byte k places on, or -1 when the text ends before it or it is no
    // continuation byte.
    auto folge = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) { ++i; return b0; }
    int n = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { n = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { n = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { n = 3; cp = b0 & 0x07; }
    else { ++i; return 0xFFFD; }
    for (int k = 1; k <= n; ++k) {
        const int f = folge(static_cast<std::size_t>(k));
        // Skipping a single byte lets the following ones be decoded afresh: E2 82 followed by "A"
        // gives U+FFFD twice and then "A".
        if (f < 0) { ++i; return 0xFFFD; }
        cp = (cp << 6) | static_cast<char32_t>(f);
    }
    i += static_cast<std::size_t>(n) + 1;
    return cp;
}
bool NurAscii(std::string_view s) {
    // Eight bytes at a time: none may have its top bit set.
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t acht;
        // memcpy because the text may start at any address; the mask is the same for each byte, so
        // byte order does not matter.
        std::memcpy(&acht, s.data() + i, sizeof acht);
        if (acht & 0x8080808080808080ULL) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}
}  // namespace

// Plain ASCII, by far the usual text of a record field, is the same in both.
std::string AusWindows1252(std::string_view bytes) {
    if (NurAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside 0x80 to 0x9F the byte equals its code point: E4 is U+00E4 and becomes C3 A4.
        if (b >= 0x80 && b < 0xA0) Anhängen(out, kObereSteuerzeichen[b - 0x80]);
        else Anhängen(out, b);
    }
    return out;
}

void AusWindows1252(std::string_view bytes, std::string& ziel) {
    // assign can reuse the memory ziel already has, which helps when many fields are read in turn.
    if (NurAscii(bytes)) ziel.assign(bytes);
    else ziel = AusWindows1252(bytes);
}

// Gives one byte for each character decoded, so the size of the result can be compared directly
// with the room in a record.
std::string NachWindows1252(std::string_view utf8) {
    if (NurAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = Lesen(utf8, i);
        // Code points 0x80 to 0x9F are left to the table: U+0081 is found there and gives byte 81,
        // while U+0080 is not and becomes "?", as does the U+FFFD of malformed input.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char ersatz = '?';
        for (int k = 0; k < 32; ++k) {
            if (kObereSteuerzeichen[k] == cp) { ersatz = static_cast<char>(0x80 + k); break; }
        }
        out += ersatz;
    }
    return out;
}

// Counts code points, so "ä" as one code point is 1 although it takes two bytes; a letter followed
// by a combining accent counts as 2.
std::size_t Zeichenanzahl(std::string_view utf8) {
    std::size_t i = 0, n = 0;
    while (i < utf8.size()) { Lesen(utf8, i); ++n; }
    return n;
}

}  // namespace voru
