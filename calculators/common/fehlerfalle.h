#pragma once
// The standard error handling of the windows' procedures: a run-time failure
// closes all open files, shows the common input-error message (unless it was
// reported already), returns the mouse pointer to normal and ends the
// procedure.

#include <exception>

#include "engines/laufzeit.h"
#include "platform/anwendung.h"

namespace voru {

// Runs f under the standard error handling; false when it failed.
template <class F>
bool Geschützt(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Fehlerfalle(e);
        MauszeigerSetzen(Mauszeiger::Normal);
        return false;
    }
}

}  // namespace voru
