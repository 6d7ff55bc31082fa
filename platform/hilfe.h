#pragma once
// The help viewer for "voru.hlp": opens the help file at a help context
// (0 = the start page).
//
// The help file is a UTF-8 text of topics. A line "@@ <context> <title>"
// begins a topic; the lines up to the next such line are its text, paragraphs
// separated by empty lines. Lines beginning with "#" before the first topic
// are remarks.

#include <map>
#include <string>

namespace voru {

void HilfeZeigen(int Kontext);

struct Hilfethema {
    std::string Titel;
    std::string Text;
};

// The topics of a help file by context; empty when it cannot be read.
std::map<int, Hilfethema> HilfeLesen(const std::string& datei);

// The context the help window shows; -1 while it is not open.
int AngezeigterHilfekontext();

extern const char* const kHilfedateiFehltText;

}  // namespace voru
