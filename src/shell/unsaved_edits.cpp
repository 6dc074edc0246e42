/*
 * Carries typed edits past a failed save, a crash or a lost display by means of a recovery copy.
 * While the editor runs, the hook from RecoveryKeeper renews that copy, and OfferRecoveryCopy
 * brings it back at a later opening. The other two functions act on edits still marked by
 * app.SheetChanged: one writes the copy and shows a message window, the other draws nothing and
 * tries the table's own file before it falls back on the copy.
 */
#include "shell/unsaved_edits.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "cp437/cp437.h"
#include "i18n/messages.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/message_text.h"
#include "sheet/recovery_copy.h"
#include "sheet/sheet_file.h"
#include "shell/main_screen.h"
#include "shell/message_window.h"
#include "shell/sheet_file_messages.h"

namespace shell {

namespace {

using cp437::FromUtf8;

// Whether two sheets hold the same bytes outside the cells of the editor's
// position (cells (1, 1), (1, 2) and (2, 2)).
bool SameBesidesPosition(const sheet::Sheet& a, const sheet::Sheet& b) {
    // The range is half open: the byte at to is not compared.
    const auto same = [&](int from, int to) {
        return std::memcmp(a.Bytes.data() + from, b.Bytes.data() + from,
                           static_cast<std::size_t>(to - from)) == 0;
    };
    // The first range runs from cell (1, 3) up to (2, 2), the second from (2, 3) to the end of the
    // sheet, which leaves out the position cells at the front and the single one between the
    // ranges.
    const int firstAfter = sheet::CellOffset(1, 3);
    const int secondFrom = sheet::CellOffset(2, 2);
    const int secondAfter = sheet::CellOffset(2, 3);
    return same(firstAfter, secondFrom) && same(secondAfter, sheet::kSheetBytes);
}

enum class Answer : std::uint8_t { Take, Discard, Later };

// Returns with the question still on the screen, so the caller has to redraw. Keys other than J, N
// and Esc are ignored.
Answer AskAboutCopy(const std::uint8_t& colorMode, const std::string& path) {
    ShowMessage(colorMode,
                {FromUtf8("Für diese Tabelle gibt es eine Sicherungskopie,"),
                 FromUtf8("die neuer ist als die Datei:"), ShownPath(path), "",
                 FromUtf8("Sie enthält Änderungen, die nicht gespeichert wurden.")},
                FromUtf8("J = Kopie übernehmen   N = Kopie verwerfen   Esc = später"));
    for (;;) {
        const std::uint8_t key = platform::ReadKey();
        // A key that starts with 0 has a second code. Left unread, it would pass for a key of its
        // own on the next turn, and a 106 or 110 would answer as j or n.
        if (key == 0) {
            static_cast<void>(platform::ReadKey());
        } else if (key == 'j' || key == 'J') {
            return Answer::Take;
        } else if (key == 'n' || key == 'N') {
            return Answer::Discard;
        } else if (key == platform::key::kEsc) {
            return Answer::Later;
        }
    }
}

}  // namespace

// Expects the table to be in app.Sheet already and replaces it only for J. On true the caller sets
// SheetChanged, so the edits taken over are saved even if nothing more is typed.
bool OfferRecoveryCopy(AppState& app, const std::string& path) {
    sheet::Sheet copy{};
    if (!sheet::NewerRecoveryCopy(path, copy)) {
        return false;
    }
    const Answer answer = AskAboutCopy(app.ColorMode, path);
    DrawMainScreen(app.ColorMode);
    if (answer == Answer::Discard) {
        sheet::RemoveRecoveryCopy(path);
    }
    if (answer != Answer::Take) {
        return false;
    }
    app.Sheet = copy;
    return true;
}

editor::AfterKey RecoveryKeeper(const std::string& path, const sheet::Sheet& start) {
    // Shared, so that copies of the hook agree on what was last written. The comparison is with
    // that state and not with the opening one: typing a character and deleting it again writes
    // twice, and the copy ends up without it.
    auto written = std::make_shared<sheet::Sheet>(start);
    return [path, written](const sheet::Sheet& now) {
        // A moved cursor changes only the position cells: nothing typed to
        // keep, and no copy to flush to the disk on every cursor key.
        if (SameBesidesPosition(now, *written)) {
            return;
        }
        std::string where;
        // Only a successful write moves the comparison forward. After a failed one the sheet still
        // differs, so the next key tries again, even a cursor key.
        if (sheet::WriteRecoveryCopy(now, path, where)) {
            *written = now;
        }
    };
}

void KeepUnsavedEdits(AppState& app) {
    if (!app.KeepRecovery || app.SheetChanged == 0 || app.FilePath.empty()) {
        return;
    }
    std::string where;
    // SheetChanged is left set either way: a recovery copy does not count as a save.
    if (sheet::WriteRecoveryCopy(app.Sheet, app.FilePath, where)) {
        MessageWindow(app.ColorMode,
                      {FromUtf8("Die Änderungen an der Tabelle wurden NICHT gespeichert:"),
                       ShownPath(app.FilePath), "", FromUtf8("Sie sind gesichert im Ordner:"),
                       ShownPath(sheet::RecoveryFolder()),
                       FromUtf8("Beim nächsten Öffnen der Tabelle werden sie angeboten.")});
    } else {
        MessageWindow(app.ColorMode,
                      {FromUtf8("Die Änderungen an der Tabelle wurden NICHT gespeichert:"),
                       ShownPath(app.FilePath), "",
                       FromUtf8("Auch eine Sicherungskopie ließ sich nicht schreiben.")});
    }
}

void SaveWithoutScreen(AppState& app) {
    if (app.SheetChanged == 0 || app.FilePath.empty()) {
        platform::ReportProblem(i18n::Tr("the connection to the display broke off"));
        return;
    }
    std::string savedAs;
    const sheet::SaveOutcome saved = sheet::SaveSheet(app.Sheet, app.FilePath, app.Loaded, savedAs);
    if (saved == sheet::SaveOutcome::Saved) {
        // Removed only once the save has succeeded, so the copy is there to fall back on until
        // then.
        sheet::RemoveRecoveryCopy(app.FilePath);
        platform::ReportProblem(i18n::Format(
            i18n::Tr("the connection to the display broke off; the table is saved: {}"),
            {app.FilePath}));
        return;
    }
    // The edits are complete in savedAs, so the copy can go although the file at FilePath lacks
    // them.
    if (saved == sheet::SaveOutcome::SavedElsewhere) {
        sheet::RemoveRecoveryCopy(app.FilePath);
        platform::ReportProblem(
            i18n::Format(i18n::Tr("the connection to the display broke off; {} was changed "
                                  "meanwhile, the edits are in {}"),
                         {app.FilePath, savedAs}));
        return;
    }
    // Any other outcome means that no file took the edits, and the recovery copy is the last place
    // to put them.
    std::string where;
    if (sheet::WriteRecoveryCopy(app.Sheet, app.FilePath, where)) {
        platform::ReportProblem(
            i18n::Format(i18n::Tr("the connection to the display broke off; {} could not be "
                                  "saved, the edits are in {}"),
                         {app.FilePath, where}));
    } else {
        platform::ReportProblem(
            i18n::Format(i18n::Tr("the connection to the display broke off; {} could not be "
                                  "saved, the edits are lost"),
                         {app.FilePath}));
    }
}

}  // namespace shell
