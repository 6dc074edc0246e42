/*
 * Turns the text of a key script into ScriptWord values, one at a time. NextScriptWord drives the
 * work: NextToken skips blanks and comments and cuts out one raw token, which is then taken as
 * quoted text, as byte or snap with its argument, as a mouse word, as wait, or last as a key name.
 * The place in the script lives in ScriptReader, so a reader serves one pass and a second pass
 * needs a new one. CheckScript and ParseScript are loops over NextScriptWord. A failure travels up
 * as false with the ScriptError filled.
 */
#include "platform/script_parser.h"

#include <array>
#include <cstddef>
#include <sstream>
#include <utility>

#include "cp437/cp437.h"
#include "i18n/messages.h"
#include "platform/keys.h"

namespace platform {

namespace {

// A named key: a plain key gives its code; code 0 marks an extended key,
// which arrives as 0 and then its scan code.
struct NamedKey {
    std::string_view name;
    std::uint8_t code;
    std::uint8_t scan;
};

// clang-format off
constexpr std::array<NamedKey, 29> kNamedKeys = {{
    {"Enter", key::kEnter, 0},          {"Esc", key::kEsc, 0},
    {"Tab", key::kTab, 0},              {"Backspace", key::kBackspace, 0},
    {"Space", key::kSpace, 0},          {"Ctrl-^", key::kCtrlCaret, 0},
    {"Shift-Tab", 0, key::kShiftTab},
    {"Up", 0, key::kUp},                {"Down", 0, key::kDown},
    {"Left", 0, key::kLeft},            {"Right", 0, key::kRight},
    {"Home", 0, key::kHome},            {"End", 0, key::kEnd},
    {"PgUp", 0, key::kPgUp},            {"PgDn", 0, key::kPgDn},
    {"Ins", 0, key::kIns},              {"Del", 0, key::kDel},
    {"F1", 0, key::kF1},  {"F2", 0, key::kF2},  {"F3", 0, key::kF3},  {"F4", 0, key::kF4},
    {"F5", 0, key::kF5},  {"F6", 0, key::kF6},  {"F7", 0, key::kF7},  {"F8", 0, key::kF8},
    {"F9", 0, key::kF9},  {"F10", 0, key::kF10},
    {"Ctrl-Left", 0, key::kCtrlLeft},   {"Ctrl-Right", 0, key::kCtrlRight},
}};
// clang-format on

char LowerAscii(char c) {
    // Only A to Z change, whatever the locale; the bytes of a UTF-8 character pass through
    // untouched.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The letter after a prefix like "Alt-", as 0..25; -1 when the word is not
// the prefix and one letter.
int LetterAfter(std::string_view word, std::string_view prefix) {
    // The length is tested first, so that word.back() is the one character after the prefix:
    // "alt-x" against "Alt-" is 5 = 4 + 1 and gives 'x' - 'a' = 23, while "Alt-F1" is too long and
    // gives -1.
    if (word.size() != prefix.size() + 1 ||
        !EqualsIgnoringCase(word.substr(0, prefix.size()), prefix)) {
        return -1;
    }
    const char letter = LowerAscii(word.back());
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}

// The newline is missing because std::getline takes it off; '\r' counts as blank, so a script with
// CR LF line ends reads the same.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// One word of the script as written, before its meaning is known.
struct Token {
    std::string text;  // quoted: the characters between the quotes, escapes resolved
    // With its quotes and backslashes still in place, for use in error messages.
    std::string written;
    bool quoted = false;
    int line = 0;
};

void Fail(ScriptError& error, int line, std::string_view word, std::string_view reason) {
    error.line = line;
    error.word = std::string(word);
    error.reason = std::string(reason);
}

// Reads a quoted text starting at the quote at pos; pos ends after the
// closing quote. A text ends on its line.
bool ReadQuoted(std::string_view line, std::size_t& pos, int lineNumber, Token& token,
                ScriptError& error) {
    const std::size_t start = pos;
    ++pos;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            token.written = std::string(line.substr(start, pos - start));
            // A comment may touch the closing quote, another word may not: "ab"#note is accepted,
            // "ab"cd is refused, and the error then shows the whole run up to the next blank.
            if (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
                std::size_t end = pos;
                while (end < line.size() && !IsBlank(line[end])) {
                    ++end;
                }
                Fail(error, lineNumber, line.substr(start, end - start),
                     i18n::Tr("a blank must follow the closing quote"));
                return false;
            }
            return true;
        }
        if (c == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) {
            token.text.push_back(line[pos + 1]);
            pos += 2;
            continue;
        }
        token.text.push_back(c);
        ++pos;
    }
    Fail(error, lineNumber, line.substr(start),
         i18n::Tr("the text has no closing quote on its line"));
    return false;
}

// Takes the next line of the script; false at its end. A byte order mark,
// as some editors write it, is no word.
bool NextLine(ScriptReader& reader) {
    // Once ended is set the stream is not touched again, so further calls keep answering false.
    if (reader.ended || !std::getline(*reader.in, reader.line)) {
        reader.ended = true;
        return false;
    }
    // The line number is still 0 only before the first line, so the mark is dropped there and
    // nowhere else. A line shorter than three bytes compares unequal.
    if (reader.lineNumber == 0 && reader.line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        reader.line.erase(0, 3);
    }
    ++reader.lineNumber;
    reader.pos = 0;
    return true;
}

// The next word as written, from this line or the ones after it; got is false
// at the end of the script.
bool NextToken(ScriptReader& reader, Token& token, bool& got, ScriptError& error) {
    got = false;
    token = Token{};
    for (;;) {
        // NextLine changes the string this view looks into, so the view is taken anew on each turn
        // of the loop; pos is a reference and moves the reader itself.
        const std::string_view line = reader.line;
        std::size_t& pos = reader.pos;
        while (pos < line.size() && IsBlank(line[pos])) {
            ++pos;
        }
        // A new reader has an empty line and pos 0, so its first line is loaded here just like the
        // later ones.
        if (pos >= line.size() || line[pos] == '#') {
            if (!NextLine(reader)) {
                // The end of the script is no error: the answer is true and got stays false.
                return true;
            }
            continue;
        }
        token.line = reader.lineNumber;
        if (line[pos] == '"') {
            token.quoted = true;
            if (!ReadQuoted(line, pos, reader.lineNumber, token, error)) {
                return false;
            }
        } else {
            const std::size_t start = pos;
            // A '#' ends a bare word even without a blank, so Enter#x is the word Enter and a
            // comment. A quote inside a bare word is an ordinary character.
            while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#') {
                ++pos;
            }
            token.text = std::string(line.substr(start, pos - start));
            token.written = token.text;
        }
        got = true;
        return true;
    }
}

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
    // Lead byte 0xC3 gives 2 and 0xE2 gives 3. Continuation bytes 0x80 to 0xBF and the bytes from
    // 0xF8 up give 1, so the result is at least 1 and the loop in TextKeys moves on.
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// Appends one code page 437 byte for each character of the text to keys, which is not cleared
// first. Stops at the first character without such a byte, and keys then holds the ones before it.
bool TextKeys(const Token& token, std::string& keys, ScriptError& error) {
    std::size_t pos = 0;
    while (pos < token.text.size()) {
        const std::size_t length = Utf8Length(static_cast<unsigned char>(token.text[pos]));
        // substr cuts at the end of the text, so a character whose last bytes are missing is
        // passed on short rather than read past the end.
        const std::string_view character = std::string_view(token.text).substr(pos, length);
        std::string byte;
        if (!cp437::FromUtf8Strict(character, byte) || byte.size() != 1) {
            Fail(error, token.line, token.written,
                 i18n::Format(i18n::Tr("\"{}\" has no code page 437 form"), {character}));
            return false;
        }
        keys += byte;
        pos += length;
    }
    return true;
}

// A whole number, perhaps negative, within min .. max.
bool ParseNumber(std::string_view text, int min, int max, int& value) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Four digits keep the number at 9999 or less, so the sum below cannot overflow. Leading zeros
    // count as digits: "00080" is refused. A lone "-" has no digits left.
    if (digits.empty() || digits.size() > 4) {
        return false;
    }
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    // value is set even when the number is out of range, so it may be used only after a true
    // answer.
    value = negative ? -number : number;
    return value >= min && value <= max;
}

// Up to three digits, 0 .. 255.
bool ParseByte(std::string_view digits, std::uint8_t& value) {
    int number = 0;
    // The minus sign needs its own test, as "-0" would come out as 0 and pass the range.
    if (digits.size() > 3 || digits.starts_with('-') || !ParseNumber(digits, 0, 255, number)) {
        return false;
    }
    value = static_cast<std::uint8_t>(number);
    return true;
}

// The numbers a mouse word takes, and the range of each.
struct MouseWordShape {
    std::string_view name;
    // Only this many entries of min and max are read; the rest are filler.
    int count;
    std::array<int, 4> min;
    std::array<int, 4> max;
    const char* reason;  // Marked for the catalogue
};

// clang-format off
constexpr std::array<MouseWordShape, 4> kMouseWords = {{
    {"click", 2, {1, 1, 0, 0}, {80, 60, 0, 0},
     i18n::Marked("a column 1 to 80 and a row 1 to 60 must follow click")},
    {"click-px", 2, {0, 0, 0, 0}, {639, 479, 0, 0},
     i18n::Marked("a pixel x 0 to 639 and y 0 to 479 must follow click-px")},
    {"drag-px", 4, {0, 0, 0, 0}, {639, 479, 639, 479},
     i18n::Marked("two pixels, x 0 to 639 and y 0 to 479 each, must follow drag-px")},
    {"wheel", 1, {-99, 0, 0, 0}, {99, 0, 0, 0},
     i18n::Marked("a number of notches -99 to 99, not 0, must follow wheel")},
}};
// clang-format on

const MouseWordShape* MouseWordNamed(std::string_view text) {
    for (const MouseWordShape& shape : kMouseWords) {
        if (EqualsIgnoringCase(text, shape.name)) {
            return &shape;
        }
    }
    return nullptr;
}

// Reads the numbers of a mouse word after its name into word; a drag's move
// is left pending in the reader.
bool ReadMouseWord(ScriptReader& reader, const MouseWordShape& shape, const Token& token,
                   ScriptWord& word, ScriptError& error) {
    std::array<int, 4> values{};
    std::string written = token.written;
    // NextToken runs on over line ends, so the numbers may stand on the lines below the mouse
    // word.
    for (std::size_t n = 0; n < static_cast<std::size_t>(shape.count); ++n) {
        Token argument;
        bool more = false;
        if (!NextToken(reader, argument, more, error)) {
            return false;
        }
        if (more) {
            written += " " + argument.written;
        }
        // A missing, quoted, malformed or out-of-range number gets the same reason, reported at
        // the line of the mouse word. For "click 81 5" the first number fails, and the error shows
        // "click 81".
        if (!more || argument.quoted ||
            !ParseNumber(argument.text, shape.min[n], shape.max[n], values[n])) {
            Fail(error, token.line, written, i18n::Tr(shape.reason));
            return false;
        }
    }
    word.kind = ScriptWordKind::Mouse;
    // The shape's own name is compared, not the script's spelling, so an exact comparison is
    // enough for "WHEEL" too.
    if (shape.name == "wheel") {
        // The range -99 to 99 lets 0 through, so it is refused here.
        if (values[0] == 0) {
            Fail(error, token.line, written, i18n::Tr(shape.reason));
            return false;
        }
        word.mouse.action = MouseAction::Wheel;
        word.mouse.notches = values[0];
    } else if (shape.name == "click") {
        word.onCell = true;
        word.column = values[0];
        word.row = values[1];
    } else {
        // Shared by click-px and drag-px: the first two numbers are the pixel of the click, and
        // the action keeps its default.
        word.mouse.x = values[0];
        word.mouse.y = values[1];
    }
    if (shape.name == "drag-px") {
        // Copied once kind and line are set, so the move carries them too and only its event
        // differs. "drag-px 10 20 30 40" returns the click at 10, 20 now and the drag to 30, 40 at
        // the next call of NextScriptWord.
        reader.pendingMove = word;
        reader.pendingMove.mouse = MouseEvent{MouseAction::Drag, values[2], values[3], 0};
        reader.movePending = true;
    }
    return true;
}

// A snapshot name becomes a file name in the snapshot folder: no folders, no
// hidden files, nothing a shell would mangle.
bool IsSnapshotName(std::string_view name) {
    // Refusing a leading dot also rules out ".." as a name; a dot further in, as in "menu.2", is
    // allowed.
    if (name.empty() || name.front() == '.' || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

MouseEvent MouseEventOf(const ScriptWord& word) {
    return word.onCell ? ClickOnCell(word.column, word.row) : word.mouse;
}

// Tries the table first, then Alt- and Ctrl- with one letter. Ctrl-Left and Ctrl-^ are found only
// in the table, as what follows their prefix is not one letter. When nothing matches, keys is left
// as it was.
bool KeyFromName(std::string_view name, std::string& keys) {
    for (const NamedKey& key : kNamedKeys) {
        if (EqualsIgnoringCase(name, key.name)) {
            keys.clear();
            keys.push_back(static_cast<char>(key.code));
            if (key.code == 0) {
                keys.push_back(static_cast<char>(key.scan));
            }
            return true;
        }
    }
    if (const int letter = LetterAfter(name, "Alt-"); letter >= 0) {
        // The zero byte is built by count, because a string made from the literal "\0" would be
        // empty. The table of scan codes is indexed by letter, a = 0, so "alt-x" takes entry 23.
        keys = std::string(1, '\0') +
               static_cast<char>(key::kLetterScanCodes[static_cast<std::size_t>(letter)]);
        return true;
    }
    if (const int letter = LetterAfter(name, "Ctrl-"); letter >= 0) {
        // Control codes count from 1: Ctrl-A is 1, Ctrl-C is 3, Ctrl-Z is 26.
        keys = std::string(1, static_cast<char>(letter + 1));
        return true;
    }
    return false;
}

// The reader owns the stream from here on. NextLine uses it without a test, so source must not be
// null.
ScriptReader::ScriptReader(std::unique_ptr<std::istream> source) : in(std::move(source)) {}

bool NextScriptWord(ScriptReader& reader, ScriptWord& word, bool& got, ScriptError& error) {
    got = false;
    // The second half of a drag goes out before any more of the script is read, so no other word
    // can come between click and move.
    if (reader.movePending) {
        reader.movePending = false;
        word = reader.pendingMove;
        got = true;
        return true;
    }
    Token token;
    for (;;) {
        bool more = false;
        if (!NextToken(reader, token, more, error)) {
            return false;
        }
        if (!more) {
            return true;
        }
        // Callers pass the same word again and again, so whatever the last one left in it must go
        // before this one is filled.
        word = ScriptWord{};
        word.line = token.line;
        if (token.quoted) {
            if (!TextKeys(token, word.keys, error)) {
                return false;
            }
            if (word.keys.empty()) {
                continue;  // a text "" puts no word in
            }
            got = true;
            return true;
        }
        break;
    }
    const bool isByte = EqualsIgnoringCase(token.text, "byte");
    const bool isSnap = EqualsIgnoringCase(token.text, "snap");
    if (isByte || isSnap) {
        Token argument;
        bool more = false;
        if (!NextToken(reader, argument, more, error)) {
            return false;
        }
        if (!more) {
            // With no argument there is only the word itself to point at; the errors further down
            // give the line of the argument, which may be a later one.
            Fail(error, token.line, token.written,
                 isByte ? i18n::Tr("a number 0 to 255 must follow")
                        : i18n::Tr("a snapshot name must follow"));
            return false;
        }
        const std::string both = token.written + " " + argument.written;
        if (isByte) {
            std::uint8_t value = 0;
            if (argument.quoted || !ParseByte(argument.text, value)) {
                Fail(error, argument.line, both, i18n::Tr("a number 0 to 255 must follow byte"));
                return false;
            }
            // "byte 65" gives the one byte 'A'. "byte 0" gives a word of one zero byte, not an
            // empty one, as the size of keys counts and not a terminator.
            word.keys.push_back(static_cast<char>(value));
        } else {
            if (argument.quoted || !IsSnapshotName(argument.text)) {
                Fail(error, argument.line, both,
                     i18n::Tr("a snapshot name is letters, digits, '_', '-' and '.', and "
                              "starts with neither '.' nor '-'"));
                return false;
            }
            word.kind = ScriptWordKind::Snap;
            word.name = argument.text;
        }
        got = true;
        return true;
    }
    if (const MouseWordShape* shape = MouseWordNamed(token.text)) {
        if (!ReadMouseWord(reader, *shape, token, word, error)) {
            return false;
        }
        got = true;
        return true;
    }
    if (EqualsIgnoringCase(token.text, "wait")) {
        word.kind = ScriptWordKind::Wait;
        got = true;
        return true;
    }
    // Key names come last, so this is also where an unknown word ends up. The kind is still Keys
    // from the reset above.
    if (!KeyFromName(token.text, word.keys)) {
        Fail(error, token.line, token.written, i18n::Tr("no such key or word"));
        return false;
    }
    got = true;
    return true;
}

// Uses the reader up; playing the script afterwards takes a fresh reader.
bool CheckScript(ScriptReader& reader, ScriptError& error) {
    ScriptWord word;
    bool got = true;
    while (got) {
        if (!NextScriptWord(reader, word, got, error)) {
            return false;
        }
    }
    return true;
}

bool ParseScript(std::string_view script, std::vector<ScriptWord>& words, ScriptError& error) {
    words.clear();
    // The stream gets its own copy of the text, so script has to stay valid only during this call.
    ScriptReader reader(std::make_unique<std::istringstream>(std::string(script)));
    ScriptWord word;
    bool got = true;
    while (got) {
        if (!NextScriptWord(reader, word, got, error)) {
            return false;
        }
        if (got) {
            // Moving out of word is fine, as NextScriptWord assigns it anew before it sets got
            // again.
            words.push_back(std::move(word));
        }
    }
    return true;
}

}  // namespace platform
