/*
 * Checks the window title put together from the program name, the chosen file and the screen,
 * first as returned text over a table of cases, then as it arrives at the key queue front end.
 */
#include "shell/window_title.h"

#include <gtest/gtest.h>

#include "platform/testing/key_queue_backend.h"

namespace shell {
namespace {

TEST(WindowTitleTest, NamesTheChosenFileAndTheScreen) {
    struct Case {
        const char* fileName;  // AppState.FileName
        const char* filePath;  // AppState.FilePath
        std::string_view screen;
        const char* title;
    };
    // With no file chosen, the middle part goes together with its dash, leaving two parts instead
    // of three.
    const Case cases[] = {
        {"", "", kMainScreenTitle, "Fermentalyskopie — Hauptmenü"},
        {"versuch.hfe", "versuch.hfe", kEditorTitle, "Fermentalyskopie — versuch.hfe — Tabelle"},
        // A name from the list is padded; the title shows the file itself.
        {"ABC     .tb1", "./ABC.tb1", "xy-Darstellung",
         "Fermentalyskopie — ABC.tb1 — xy-Darstellung"},
        {"gärung.hfe", "g\xC3\xA4rung.hfe", "Hefegärung",
         "Fermentalyskopie — gärung.hfe — Hefegärung"},
        // A cancelled choice names no file, though a path may linger.
        {"..hfe", "", kMainScreenTitle, "Fermentalyskopie — Hauptmenü"},
        {"..hfe", "old.hfe", kMainScreenTitle, "Fermentalyskopie — Hauptmenü"},
    };
    // A new AppState for each case keeps the names of one case out of the next.
    for (const Case& c : cases) {
        AppState app;
        app.FileName = c.fileName;
        app.FilePath = c.filePath;
        EXPECT_EQ(WindowTitleText(app, c.screen), c.title) << c.fileName;
    }
}

TEST(WindowTitleTest, ReachesTheFrontEnd) {
    // Installed before the title is shown, so that LastWindowTitle can read it back.
    platform::InstallKeyQueueBackend();
    AppState app;
    app.FileName = "versuch.hfe";
    app.FilePath = "versuch.hfe";
    ShowWindowTitle(app, kEditorTitle);
    EXPECT_EQ(platform::LastWindowTitle(), "Fermentalyskopie — versuch.hfe — Tabelle");
}

}  // namespace
}  // namespace shell
