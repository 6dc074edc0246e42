/*
 * Lets the user pick a sheet file from a menu or type a name for a new one, and hands back both
 * the name to show and the path of the file. The matching files are looked up first and go into
 * the menu behind the new-file entry; the number the menu leaves then decides between cancelling,
 * a listed file and the name prompt. Cancelling at either step gives "." as the name and an empty
 * path.
 */
#include "shell/file_chooser.h"

#include <cstddef>
#include <vector>

#include "platform/text_screen.h"
#include "sheet/sheet_directory.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/screen_colors.h"

namespace shell {

namespace {

constexpr int kListColumn = 27;
constexpr int kListRow = 5;
// A menu shows at most 20 items; the first is the new-file entry.
constexpr std::size_t kMaxListedFiles = 19;

constexpr int kPromptColumn = 15;
constexpr int kPromptRow = 10;
constexpr int kPromptWidth = 17;
constexpr int kPromptHeight = 2;

ColorPair PromptColors(const std::uint8_t& colorMode) {
    return Pick(colorMode, {14, 4}, {0, 7});
}

}  // namespace

void FileChooser(std::string_view pattern, std::string& name, std::string& path,
                 const std::uint8_t& colorMode) {
    const std::vector<sheet::SheetFileEntry> files =
        sheet::FindSheetFiles(".", pattern, kMaxListedFiles);
    TextTable items{};
    items[1] = "==NEU ==";
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Item 1 is taken by the new-file entry, so files[0] becomes item 2 and a 19th file item
        // 20. The choice is turned back by the same 2 below.
        items[i + 2] = files[i].ListName;
    }
    const int count = static_cast<int>(files.size()) + 1;

    SetColors(MenuColors(colorMode));
    std::int16_t choice = 1;
    PullDownMenu(kListColumn, kListRow, count, items, choice, colorMode);

    if (choice == 0) {
        name.assign(1, '.');
        path.clear();
    } else if (choice >= 2) {
        const sheet::SheetFileEntry& file = files[static_cast<std::size_t>(choice - 2)];
        name = file.ListName;
        path = file.DiskName;
    } else {
        FileNamePrompt(name, colorMode);
        // The extension is the pattern from its ".": "*.hfe" gives ".hfe".
        const std::size_t dot = pattern.find('.');
        const std::string extension(dot == std::string_view::npos ? "" : pattern.substr(dot));
        // Typing "probe" under "*.tb1" looks up "probe.tb1", while name stays "probe". A typed "."
        // counts as cancelled, too.
        path = name == "." ? std::string() : sheet::DiskPathForName(name + extension);
    }
}

//   ╔═══════════════════╗
//   ║ Dateiname:        ║█
//   ║ (typed text)      ║█
//   ╚═══════════════════╝█
//    █████████████████████
void FileNamePrompt(std::string& name, const std::uint8_t& colorMode) {
    name.assign(1, '.');
    SetColors(PromptColors(colorMode));
    ShadowFrame(kPromptColumn, kPromptRow, kPromptWidth, kPromptHeight);
    platform::TextColor(PromptColors(colorMode).text);

    const int x1 = kPromptColumn + 1;
    const int x2 = kPromptColumn + kPromptWidth + 2;
    platform::Window(x1, kPromptRow + 1, x2, kPromptRow + kPromptHeight);
    platform::ClrScr();
    platform::GotoXY(2, 1);
    platform::Write("Dateiname:");

    // Narrowed to row 12, columns 16 to 34, so that ClrScr empties only the input line and the
    // label in row 11 stays.
    platform::Window(x1, kPromptRow + kPromptHeight, x2, kPromptRow + kPromptHeight);
    platform::ClrScr();
    const std::string typed = platform::ReadLine();
    if (!typed.empty()) {
        name = typed;
    }
}

}  // namespace shell
