// The evaluation command only reads the table it shows: a listed file that
// is gone by then is not made anew, and one that is there stays unchanged.
#include "shell/evaluation_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/files.h"
#include "fresh_folder.h"
#include "platform/testing/key_queue_backend.h"
#include "sheet/sheet.h"
#include "shell/app_state.h"
#include "support/key_names.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

TEST(EvaluationCommandFiles, TheFermentationCourseCreatesNoFile) {
    const fs::path folder = testing_support::FreshFolder("evaluation");
    ASSERT_FALSE(folder.empty());
    AppState app;
    sheet::InitSheet(app.Sheet, sheet::SheetKind::Fermentation);
    app.FileName = "weg     .hfe";  // as taken from the file list
    app.FilePath = files::Utf8FromPath(folder / "weg.hfe");
    app.EvaluationKind = evaluation::EvaluationKind::FermentationCourse;
    platform::InstallKeyQueueBackend();
    // Enter closes the message that the file is gone, Esc the evaluation.
    const std::string esc = test_keys::Key("Esc");
    platform::PushKeys(test_keys::Key("Enter") + esc + esc + esc);
    EvaluationActionPhase(app);
    EXPECT_FALSE(fs::exists(folder / "weg.hfe"));
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace shell
