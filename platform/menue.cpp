/*
 * Builds named entries in a window's menu bar and finds them again by that name. The adding
 * functions store the name as Qt object name, which is what the search compares.
 */
#include "platform/menue.h"

namespace voru {

namespace {

QAction* Verbinden(QAction* eintrag, const std::string& name, std::function<void()> click) {
    eintrag->setObjectName(QString::fromStdString(name));
    // An empty function is not connected, since calling it would throw. The entry is also the
    // context object, so the connection ends with it.
    if (click) QObject::connect(eintrag, &QAction::triggered, eintrag, [click = std::move(click)] { click(); });
    return eintrag;
}

}  // namespace

QAction* Menüeintrag(QMenuBar& leiste, const std::string& name, const std::string& caption,
                     std::function<void()> click) {
    return Verbinden(leiste.addAction(QString::fromStdString(caption)), name, std::move(click));
}

QMenu* Menü(QMenuBar& leiste, const std::string& name, const std::string& caption) {
    QMenu* menü = leiste.addMenu(QString::fromStdString(caption));
    menü->setObjectName(QString::fromStdString(name));
    // The bar lists the menu's action, not the menu, so the search needs the name here too.
    menü->menuAction()->setObjectName(QString::fromStdString(name));
    return menü;
}

QAction* Menüeintrag(QMenu& menü, const std::string& name, const std::string& caption,
                     std::function<void()> click) {
    return Verbinden(menü.addAction(QString::fromStdString(caption)), name, std::move(click));
}

QAction* MenüeintragSuchen(QMenuBar& leiste, const std::string& name) {
    const QString gesucht = QString::fromStdString(name);
    for (QAction* eintrag : leiste.actions()) {
        if (eintrag->objectName() == gesucht) return eintrag;
        // Searches one level down; entries of nested submenus are not reached.
        if (QMenu* menü = eintrag->menu()) {
            for (QAction* unter : menü->actions())
                if (unter->objectName() == gesucht) return unter;
        }
    }
    return nullptr;
}

}  // namespace voru
