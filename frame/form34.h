#pragma once
// The result text window: shows the plain-text report that a calculator has
// just written to "RTF2.RTF" in the data folder, and prints it, changes its
// font, hands it to the word processor or copies it to the clipboard.

#include "platform/fenster.h"
#include "platform/richtext.h"
#include "platform/steuerelemente.h"

namespace voru {

extern const char* const kZwischenablageText;

class Form34 : public Fenster {
public:
    Form34();

    void Drucken_Click();
    void Command2_Click();  // "Schriften"
    void Wordaufruf_Click();
    void Zwischenablage_Click();
    void Command1_Click();  // "Ende"

    Richtextfeld R;
    Schaltfläche Command2;
    Schaltfläche Command1;
    Schaltfläche Drucken;
    Schaltfläche Wordaufruf;
    Schaltfläche Zwischenablage;

protected:
    void Form_Load() override;
    void Form_Zeigen() override;

private:
    // Reads "RTF2.RTF" into the emptied text box.
    void RTFladen();
    void Formatieren(const std::string& name, double größe, bool fett, bool kursiv);

    bool schriftGewählt_ = false;
    bool geladenUndUngezeigt_ = false;
    // The font dialog keeps bold and italic from its last use.
    bool dialogFett_ = false;
    bool dialogKursiv_ = false;
};

}  // namespace voru
