#pragma once
// The maker's imprint (Impressum) and the imprint of a publisher edition
// (ImpressumTavlo): texts, a web button and mail buttons.

#include "platform/fenster.h"
#include "platform/steuerelemente.h"
#include "platform/textfeld.h"

namespace voru {

class Impressum : public Fenster {
public:
    Impressum();

    void Command1_Click();  // the maker's home page
    void Command3_Click();  // mail to the maker's shop
    void Command4_Click();  // mail to the author
    void Command2_Click();  // "Zurück"

    Rahmen Frame2;
    Bezeichnung Label1;
    Bezeichnung Label2;
    Schaltfläche Command1;
    Rahmen Frame3;
    Bezeichnung Label3;
    Bezeichnung Label4;
    Schaltfläche Command3;
    Rahmen Frame1;
    Bezeichnung Angaben[6];
    Schaltfläche Command4;
    Schaltfläche Command2;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, Entlademodus modus) override;
};

class ImpressumTavlo : public Fenster {
public:
    ImpressumTavlo();

    void Command1_Click();  // the publisher's home page
    void Command2_Click();  // mail to the publisher's support
    void Pelmor_Click();    // the maker's home page

    Bezeichnung Überschrift;
    Textfeld Text3;
    Bezeichnung Angaben[7];
    Bezeichnung Hotline;
    Bezeichnung Hotlinetext;
    Bezeichnung Webtitel;
    Bezeichnung Mailtitel;
    Schaltfläche Command1;
    Schaltfläche Command2;
    Rahmen Frame1;
    Bezeichnung Autor;
    Schaltfläche Pelmor;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, Entlademodus modus) override;
};

}  // namespace voru
