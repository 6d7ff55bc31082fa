#pragma once
// The help viewer for "voru.hlp": opens the help file at a help context
// (0 = the start page).

namespace voru {

void HilfeZeigen(int Kontext);

}  // namespace voru
