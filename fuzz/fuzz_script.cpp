// The key-script parser on arbitrary bytes. Besides the sanitizers' checks:
// the whole-text parser and the word-by-word reader of a running script must
// agree on every word (kind, keys, name, mouse event, line) and on the line
// of the first bad word, and a key word is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script_parser.h"

namespace {

[[noreturn]] void Fault(const char* what, int line) {
    std::fprintf(stderr, "fuzz_script: %s (line %d)\n", what, line);
    std::abort();
}

bool SameWord(const platform::ScriptWord& a, const platform::ScriptWord& b) {
    return a.kind == b.kind && a.keys == b.keys && a.name == b.name && a.mouse == b.mouse &&
           a.onCell == b.onCell && a.column == b.column && a.row == b.row && a.line == b.line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::vector<platform::ScriptWord> words;
    platform::ScriptError wholeError;
    const bool wholeOk = platform::ParseScript(script, words, wholeError);

    platform::ScriptReader reader(std::make_unique<std::istringstream>(std::string(script)));
    platform::ScriptError streamError;
    std::size_t index = 0;
    bool streamOk = true;
    for (;;) {
        platform::ScriptWord word;
        bool got = false;
        if (!platform::NextScriptWord(reader, word, got, streamError)) {
            streamOk = false;
            break;
        }
        if (!got) {
            break;
        }
        if (word.kind == platform::ScriptWordKind::Keys && word.keys.empty()) {
            Fault("an empty key word", word.line);
        }
        if (wholeOk && (index >= words.size() || !SameWord(word, words[index]))) {
            Fault("the reader and the parser disagree on a word", word.line);
        }
        ++index;
    }
    if (streamOk != wholeOk) {
        Fault("the reader and the parser disagree on the script", streamError.line);
    }
    if (wholeOk && index != words.size()) {
        Fault("the reader ended early", static_cast<int>(index));
    }
    if (!wholeOk && streamError.line != wholeError.line) {
        Fault("the reader and the parser name different bad lines", wholeError.line);
    }
    platform::ScriptReader checker(std::make_unique<std::istringstream>(std::string(script)));
    platform::ScriptError checkError;
    if (platform::CheckScript(checker, checkError) != wholeOk) {
        Fault("the check and the parser disagree", checkError.line);
    }
    return 0;
}
