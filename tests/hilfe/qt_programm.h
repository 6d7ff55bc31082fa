#pragma once
// The one application object of a window-test program; ctest runs them on the
// offscreen platform.

#include <QApplication>

namespace voru::test {

inline QApplication& Programm() {
    static int argc = 1;
    static char name[] = "voru_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    return *qobject_cast<QApplication*>(QApplication::instance());
}

}  // namespace voru::test
