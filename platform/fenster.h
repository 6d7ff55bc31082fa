#pragma once
// Base of every window: one instance per window class, loaded once, shown
// modeless or modal, hidden, unloaded; load/unload events as the windows
// expect them; F1 opens help at the window's help context.

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <typeindex>

class QMenuBar;

namespace voru {

// Why a window is being unloaded.
enum class Entlademodus { Rahmen = 0, Code = 1 };

class Fenster : public QWidget {
    Q_OBJECT
public:
    explicit Fenster(QWidget* eltern = nullptr);
    ~Fenster() override;

    // The single instance of T, created and loaded (Form_Load) on first use;
    // a loaded window is not loaded again.
    template <class T>
    static T& Instanz() {
        auto& reg = Register();
        auto it = reg.find(std::type_index(typeid(T)));
        if (it != reg.end()) return static_cast<T&>(*it->second);
        auto* fenster = new T;
        reg[std::type_index(typeid(T))] = fenster;
        fenster->typ_ = std::type_index(typeid(T));
        fenster->LadenAusführen();
        return *fenster;
    }
    template <class T>
    static bool Geladen() {
        return Register().count(std::type_index(typeid(T))) > 0;
    }
    template <class T>
    static T* Vorhanden() {
        auto& reg = Register();
        auto it = reg.find(std::type_index(typeid(T)));
        return it == reg.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Shows the window; modal blocks until it is hidden or unloaded (unless
    // tests have switched blocking off).
    void Zeigen(bool modal = false);
    void Verbergen();
    // Runs the unload events; returns false when a handler cancelled.
    bool Entladen();
    void NachVorn();

    void Caption(const std::string& text);
    std::string Caption() const;
    void HelpContextID(int kontext) { hilfekontext_ = kontext; }
    int HelpContextID() const { return hilfekontext_; }
    // Client area in pixels (the layouts give twips: divide by 15); a menu
    // bar comes on top of it.
    void ClientGröße(int breite, int höhe);
    // Outer size in pixels, the window system's frame included. The frame is
    // known only once the window is shown and framed: until then the client
    // area takes the whole size, and it is sized again whenever the frame
    // changes.
    void Außengröße(int breite, int höhe);

    // The window's menu bar, created on first use. It sits above the client
    // area: controls placed directly on the window through their Position()
    // keep client coordinates (those already placed move down once).
    QMenuBar& Menüleiste();
    // Height of the menu bar in pixels; 0 without one.
    int Menühöhe() const;
    void NachLinksOben();
    // Background of the client area (labels without a colour of their own show it).
    void BackColor(int rot, int grün, int blau);
    // Loads the window icon; a missing or unreadable file fails with a
    // file-not-found run-time error.
    void IconLaden(const std::string& datei);

    bool IstModal() const { return modal_; }

    // For information windows: Escape closes the window as `schließen` does
    // (its "Zurück"), or unloads it when no handler is given.
    void EscapeSchließt(std::function<void()> schließen = {});

    // The window a message or a dialog belongs to: the active window of the
    // program, else the window activated or shown last that is still visible;
    // nullptr when none is.
    static QWidget* Vorderstes();

    // Tests switch off the blocking of modal windows.
    static void ModalBlockiert(bool blockiert);
    // Unloads every window (used when the program ends and between tests).
    static void AlleEntladen();

signals:
    void Verborgen();

protected:
    virtual void Form_Load() {}
    // Runs at the start of every Zeigen(), the first one included.
    virtual void Form_Zeigen() {}
    virtual void Form_QueryUnload(bool& /*Cancel*/, Entlademodus /*modus*/) {}
    virtual void Form_Unload(bool& /*Cancel*/) {}

    void closeEvent(QCloseEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void moveEvent(QMoveEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    static std::map<std::type_index, Fenster*>& Register();
    void LadenAusführen();
    bool EntladenAusführen(Entlademodus modus);
    void Abmelden();
    void AußengrößeAnwenden();

    std::type_index typ_ = std::type_index(typeid(void));
    int hilfekontext_ = 0;
    QMenuBar* menüleiste_ = nullptr;
    int menühöhe_ = 0;
    QSize außen_;              // the outer size asked for; empty: none
    QMargins rahmen_;          // the frame it was last applied with
    bool außenAngewandt_ = false;
    // Painted, not set in the palette, so that dialogs and menus opened on
    // the window keep the system's colours.
    QColor hintergrund_;
    bool modal_ = false;
    bool entladen_ = false;
};

}  // namespace voru
