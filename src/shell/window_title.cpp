#include "shell/window_title.h"

#include "files/files.h"
#include "platform/window_title.h"

namespace shell {

std::string WindowTitleText(const AppState& app, std::string_view screen) {
    // The em dash, as UTF-8 bytes so that no source encoding is assumed.
    static constexpr std::string_view kDash = " \xE2\x80\x94 ";
    std::string title = "Fermentalyskopie";
    // FilePath is the file on disk; a cancelled choice leaves it empty.
    const bool chosen = !app.FileName.empty() && app.FileName.front() != '.';
    if (chosen && !app.FilePath.empty()) {
        title.append(kDash).append(files::FileNameOf(app.FilePath));
    }
    title.append(kDash).append(screen);
    return title;
}

void ShowWindowTitle(const AppState& app, std::string_view screen) {
    platform::SetWindowTitle(WindowTitleText(app, screen));
}

}  // namespace shell
