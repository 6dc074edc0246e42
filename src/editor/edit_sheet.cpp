#include "editor/edit_sheet.h"

namespace editor {

// Placeholder until the grid editor lands: ends at once as if Esc was pressed.
void EditSheet(int, int, int, int, int, const std::uint8_t&, const std::string&, sheet::Sheet&,
               std::uint8_t& key, std::uint8_t&, std::string) {
    key = 27;
}

}  // namespace editor
