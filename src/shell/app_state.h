// AppState: the one global record of the program, alive for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "evaluation/show_evaluation.h"
#include "platform/keys.h"
#include "sheet/sheet.h"
#include "sheet/sheet_file.h"

namespace shell {

struct AppState {
    std::uint8_t LastKey =
        platform::key::kEsc;        // last key code, or a code handed back by a command
    std::uint8_t ColorMode = 1;     // 1 Color, 0 Mono
    std::int16_t OptionChoice = 1;  // 1 "Color", 2 "Mono "
    std::int16_t MenuChoice = 0;    // handed into and out of PullDownMenu
    std::int16_t SheetKind = 1;     // 1 fermentation table, 2 xy table, 0 in passing
    std::string FileName;           // code page 437, 8 padded characters then the extension
    std::string FilePath;           // the real file on disk (UTF-8) behind FileName; empty if none
    std::uint8_t SheetChanged = 0;
    sheet::LoadedFile Loaded;   // the editor's table as loaded, for the save's check
    bool KeepRecovery = false;  // the window keeps recovery copies; a scripted run does not
    std::string Caption;
    sheet::Sheet Sheet{};
    evaluation::EvaluationKind EvaluationKind = evaluation::EvaluationKind::FermentationCourse;
};

extern AppState App;

}  // namespace shell
