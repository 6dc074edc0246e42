// The title of the window, where there is one: which table is open and on
// which screen. A scripted run has no title and keeps none.
#pragma once

#include <string_view>

namespace platform {

// UTF-8.
void SetWindowTitle(std::string_view utf8);

}  // namespace platform
