#pragma once
// Menu entries of a window's menu bar (Fenster::Menüleiste()), named by their
// control names so that code and tests find them: a top-level entry either
// opens a menu of sub-entries or runs its Click itself.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

namespace voru {

// A top-level entry that runs `click` when chosen.
QAction* Menüeintrag(QMenuBar& leiste, const std::string& name, const std::string& caption,
                     std::function<void()> click);
// A top-level entry that opens a menu.
QMenu* Menü(QMenuBar& leiste, const std::string& name, const std::string& caption);
// A sub-entry of a menu.
QAction* Menüeintrag(QMenu& menü, const std::string& name, const std::string& caption,
                     std::function<void()> click);

// The entry with that control name among the bar's entries and sub-entries;
// nullptr when there is none.
QAction* MenüeintragSuchen(QMenuBar& leiste, const std::string& name);

}  // namespace voru
