#include "editor/printout.h"

namespace editor {

// Placeholders until the printout lands.
void OpenPrinterChannel() {}
bool PrintSheet(const std::string&, const sheet::Sheet&, int, int, int) { return true; }

}  // namespace editor
