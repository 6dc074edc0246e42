/*
 * Turns the outcome of loading or saving a sheet into a German message for the user, and stays
 * silent when all went as expected. Each message is put together as code page 437 lines, with the
 * file's path made fit for display, and goes to MessageWindow, which waits for a key or a click.
 * Nothing here touches the sheet or the file; the caller acts on the outcome itself and redraws
 * what the message covered.
 */
#include "shell/sheet_file_messages.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "cp437/cp437.h"
#include "files/files.h"
#include "shell/message_window.h"

namespace shell {

namespace {

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // With the error code overload a failing query gives false instead of throwing, so the message
    // then speaks of no ordinary file.
    return std::filesystem::is_directory(files::PathFromUtf8(path), ec);
}

}  // namespace

// Converts first, so that the length counts code page 437 characters, one byte each, and not UTF-8
// bytes.
std::string ShownPath(const std::string& path) {
    static constexpr std::size_t kShownLength = 60;
    std::string name = cp437::FromUtf8(path);
    for (char& ch : name) {
        // Where char is signed, letters such as "ü" (0x81) would be negative and fall under the
        // test for control characters.
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 32 || byte == 127) {
            ch = '?';
        }
    }
    // The end is kept: the file's own name (and a "-2" in it) matters most.
    if (name.size() > kShownLength) {
        // A name of 75 characters loses its first 18 and keeps the last 57 behind the dots. With
        // the two blanks of indent a line has at most 62 characters, within the 70 at which
        // ShowMessage cuts.
        name = "..." + name.substr(name.size() - (kShownLength - 3));
    }
    return "  " + name;
}

// True means that a message was shown, not that loading failed: a read-only table is loaded and
// still gives true. The caller can take it as the sign that the screen needs redrawing.
bool TellLoadOutcome(const std::uint8_t& colorMode, sheet::LoadOutcome outcome,
                     const std::string& path) {
    std::vector<std::string> lines;
    switch (outcome) {
        case sheet::LoadOutcome::Loaded:
        case sheet::LoadOutcome::Created:
            return false;
        case sheet::LoadOutcome::LoadedReadOnly:
            lines = {cp437::FromUtf8("Die Datei ist schreibgeschützt:"), ShownPath(path), "",
                     cp437::FromUtf8("Die Tabelle kann angesehen und ausgewertet,"),
                     cp437::FromUtf8("Änderungen können aber nicht gespeichert werden.")};
            break;
        case sheet::LoadOutcome::NotAFile:
            lines = {cp437::FromUtf8("Die Tabelle kann nicht geöffnet werden:"), ShownPath(path),
                     "",
                     IsFolder(path) ? cp437::FromUtf8("Unter diesem Namen steht ein Ordner.")
                                    : cp437::FromUtf8("Das ist keine gewöhnliche Datei.")};
            break;
        case sheet::LoadOutcome::CannotRead:
            lines = {cp437::FromUtf8("Die Datei kann nicht gelesen werden:"), ShownPath(path), "",
                     cp437::FromUtf8("Bitte die Zugriffsrechte prüfen.")};
            break;
        case sheet::LoadOutcome::TooShort:
            lines = {cp437::FromUtf8("Die Datei enthält keine Tabelle:"), ShownPath(path), "",
                     cp437::FromUtf8("Sie ist kürzer als 16800 Bytes."),
                     cp437::FromUtf8("Sie wurde nicht geöffnet und bleibt unverändert.")};
            break;
        case sheet::LoadOutcome::CannotCreate:
            lines = {cp437::FromUtf8("Die Datei kann nicht angelegt werden:"), ShownPath(path), "",
                     cp437::FromUtf8("Bitte einen anderen Namen wählen.")};
            break;
        case sheet::LoadOutcome::Missing:
            lines = {cp437::FromUtf8("Die Datei ist nicht mehr vorhanden:"), ShownPath(path), "",
                     cp437::FromUtf8("Gezeigt wird die Tabelle, wie sie zuletzt geladen war.")};
            break;
    }
    MessageWindow(colorMode, lines);
    return true;
}

// True again means only that a message was shown; after SavedElsewhere the changes are on disk, in
// savedAs, which no other outcome uses. The remaining failures differ only in their reason line
// and share the message at the end.
bool TellSaveOutcome(const std::uint8_t& colorMode, sheet::SaveOutcome outcome,
                     const std::string& path, const std::string& savedAs) {
    std::string reason;
    switch (outcome) {
        case sheet::SaveOutcome::Saved:
            return false;
        case sheet::SaveOutcome::SavedElsewhere:
            MessageWindow(colorMode,
                          {cp437::FromUtf8("Die Datei wurde geändert, seit sie geöffnet wurde:"),
                           ShownPath(path), "", cp437::FromUtf8("Sie bleibt, wie sie ist."),
                           cp437::FromUtf8("Die Änderungen stehen jetzt in der neuen Datei:"),
                           ShownPath(savedAs)});
            return true;
        case sheet::SaveOutcome::NotAFile:
            reason = cp437::FromUtf8("Unter diesem Namen steht ein Ordner.");
            break;
        case sheet::SaveOutcome::CannotOpen:
            reason = cp437::FromUtf8("Die Datei ist schreibgeschützt oder nicht erreichbar.");
            break;
        case sheet::SaveOutcome::WriteFailed:
            reason = cp437::FromUtf8("Beim Schreiben trat ein Fehler auf (Datenträger voll?).");
            break;
    }
    // Reached only when nothing was saved, hence the hint that the changes exist in memory alone.
    MessageWindow(colorMode,
                  {cp437::FromUtf8("Die Tabelle wurde NICHT gespeichert!"), ShownPath(path), "",
                   reason, cp437::FromUtf8("Die Änderungen sind nur im Speicher;"),
                   cp437::FromUtf8("Strg-T öffnet sie wieder im Editor.")});
    return true;
}

// Purely a notice, with no choice offered and no result. The new file it announces is the one
// TellSaveOutcome later names for SavedElsewhere.
void TellTableInUse(const std::uint8_t& colorMode, const std::string& path) {
    MessageWindow(
        colorMode,
        {cp437::FromUtf8("Die Tabelle wird gerade in einem anderen Fenster bearbeitet:"),
         ShownPath(path), "", cp437::FromUtf8("Sie wird trotzdem geöffnet. Wurde sie dort"),
         cp437::FromUtf8("inzwischen gespeichert, kommen die Änderungen"),
         cp437::FromUtf8("von hier in eine neue Datei daneben.")});
}

}  // namespace shell
