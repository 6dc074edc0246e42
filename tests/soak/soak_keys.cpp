// Writes a key script for the soak run: a seeded stream of random keys,
// weighted towards the keys each screen knows. The stream is made of the
// things a user does (open a table from the list or under a new name, type
// and move in the editor, print, look at an evaluation, hard-copy it, visit
// the menus and the info window) mixed with stray bytes. It never holds the
// key "-" or Alt-X, so the program runs through the whole stream, and it ends
// with keys that close every screen and then Alt-X.
//
//   soak_keys SEED KEYS > soak.keys
//
// KEYS counts key presses (an extended key is one press).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Writer {
    std::mt19937_64 random;
    long pressed = 0;
    int onLine = 0;
    std::string out;

    void Word(std::string_view word, long presses = 1) {
        out.append(word);
        pressed += presses;
        if (++onLine == 16) {
            out.push_back('\n');
            onLine = 0;
        } else {
            out.push_back(' ');
        }
    }
    void Key(std::string_view name) { Word(name); }
    void Byte(int value) { Word("byte " + std::to_string(value)); }
    void Text(std::string_view text) {
        std::string word = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                word.push_back('\\');
            }
            word.push_back(c);
        }
        word.push_back('"');
        Word(word, static_cast<long>(text.size()));
    }
    void Wait() { Word("wait", 0); }
    // A click on a cell anywhere but the bottom row, where " Exit  " would end
    // the run on the main screen.
    void ClickCell() {
        Word("click " + std::to_string(1 + Below(80)) + " " + std::to_string(1 + Below(49)));
    }
    void WheelTurn() {
        const int notches = 1 + Below(3);
        Word("wheel " + std::to_string(Chance(50) ? notches : -notches));
    }

    int Below(int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }
};

// A byte a user could not mean but might hit: anything but 0 (the first half
// of an extended key) and 45 ("-", and the scan code of Alt-X).
void StrayBytes(Writer& w, int count) {
    for (int i = 0; i < count; ++i) {
        int value = 1 + w.Below(255);
        if (value == 45) {
            value = 46;
        }
        w.Byte(value);
    }
}

// Names typed at the "Dateiname:" prompt: plain ones again and again, so
// that files are opened many times, and odd ones now and then.
void TypeName(Writer& w) {
    static const std::vector<std::string> plain = {"a",    "b",    "versuch", "Test1",  "xy",
                                                   "KURZ", "lang", "werte",   "gaerung"};
    static const std::vector<std::string> odd = {"a/b",
                                                 "..",
                                                 "...",
                                                 "x.y",
                                                 " vorne",
                                                 "hinten ",
                                                 "ordner",
                                                 "CON",
                                                 "a\\b",
                                                 "*",
                                                 "?",
                                                 "a:b",
                                                 std::string(126, 'n'),
                                                 std::string(30, 'q')};
    if (w.Chance(85)) {
        w.Text(w.Pick(plain));
    } else if (w.Chance(70)) {
        w.Text(w.Pick(odd));
    } else {
        // Control codes and code page 437 letters.
        w.Text("k");
        w.Byte(w.Pick(std::vector<int>{1, 7, 8, 9, 127, 132, 148, 225, 255}));
        w.Text("z");
    }
    if (w.Chance(5)) {
        w.Key("Backspace");
    }
    if (w.Chance(3)) {
        w.Key("Esc");  // clears the line; Enter then hands in an empty name
    }
    w.Key("Enter");
}

void EditorKeys(Writer& w, int count) {
    static const std::vector<std::string> moves = {"Up",  "Down", "Left",      "Right",    "Tab",
                                                   "Tab", "Home", "End",       "Down",     "Down",
                                                   "Up",  "Del",  "Backspace", "Shift-Tab"};
    for (int i = 0; i < count; ++i) {
        const int roll = w.Below(1000);
        if (roll < 380) {
            w.Text(std::string(1, static_cast<char>('0' + w.Below(10))));
        } else if (roll < 450) {
            w.Text(".");
        } else if (roll < 850) {
            w.Key(w.Pick(moves));
        } else if (roll < 900) {
            w.Key("Enter");
        } else if (roll < 915) {
            // The other ways to type a point and digits, and the letter keys
            // that are commands.
            w.Key(w.Pick(std::vector<std::string>{"Alt-C", "Alt-B", "Alt-N", "Alt-M"}));
        } else if (roll < 925) {
            w.Text(w.Pick(std::vector<std::string>{"H", ";", "P", "K", "M"}));
        } else if (roll < 935) {
            w.Key("Ctrl-D");
            if (w.Chance(50)) {
                w.Wait();  // the whole printout, or the printer message
            }
            if (w.Chance(30)) {
                w.Key("Enter");
            }
        } else if (roll < 942) {
            w.Key("F1");
            w.Wait();
            w.Key(w.Pick(std::vector<std::string>{"Esc", "Up", "Enter", "Down"}));
        } else if (roll < 960) {
            w.Key(w.Pick(std::vector<std::string>{"PgUp", "PgDn", "Ins", "F2", "Ctrl-Left"}));
        } else if (roll < 975) {
            // The mouse: a cell, the help closed by a click, the wheel.
            if (w.Chance(70)) {
                w.ClickCell();
            } else {
                w.WheelTurn();
            }
        } else {
            StrayBytes(w, 1);
        }
    }
}

void EndEditor(Writer& w) {
    static const std::vector<std::string> ends = {"Esc",   "Esc",   "Esc",   "Space",
                                                  "Alt-A", "Alt-T", "Alt-O", "Alt-D"};
    w.Key(w.Pick(ends));
}

void OpenTable(Writer& w) {
    if (w.Chance(10)) {
        w.Key("Ctrl-T");  // the table edit of the last file, without the menu
    } else {
        w.Key("Alt-T");
        w.Key(w.Pick(std::vector<std::string>{"Enter", "Enter", "Down", "Up"}));
        if (w.Chance(40)) {
            w.Key("Enter");
        }
        if (w.Chance(5)) {
            w.Key("Esc");
            return;
        }
        const int down = w.Below(6);
        for (int i = 0; i < down; ++i) {
            w.Key("Down");
        }
        w.Key("Enter");
        if (down == 0 || w.Chance(10)) {
            TypeName(w);
        }
    }
    // A file that cannot be opened brings a message; this closes it, and in
    // the editor it only moves the cursor home.
    w.Wait();
    w.Key("Home");
    EditorKeys(w, 5 + w.Below(200));
    EndEditor(w);
    w.Wait();
    if (w.Chance(20)) {
        w.Key("Enter");  // closes a message about a failed save
    }
}

void Evaluation(Writer& w) {
    if (w.Chance(10)) {
        w.Key("Ctrl-^");  // the evaluation of the last kind, without the menu
    } else {
        w.Key("Alt-A");
        w.Key(w.Pick(std::vector<std::string>{"Enter", "Enter", "Down", "Up", "Esc"}));
        if (w.Chance(50)) {
            w.Key("Enter");
        }
    }
    w.Wait();
    static const std::vector<std::string> keys = {"Left", "Right", "Right", "Right", "PgUp",
                                                  "PgDn", "Home",  "End",   "Up",    "Down"};
    const int count = w.Below(40);
    for (int i = 0; i < count; ++i) {
        const int roll = w.Below(100);
        if (roll < 80) {
            w.Key(w.Pick(keys));
        } else if (roll < 88) {
            w.Text(w.Pick(std::vector<std::string>{"M", "K", "I", "Q"}));
        } else if (roll < 93) {
            w.Key("Ctrl-D");
            if (w.Chance(40)) {
                w.Wait();  // the whole hardcopy
            }
        } else if (roll < 97) {
            // The mouse on the course: a click or a drag anywhere, the wheel,
            // F1's help closed by a click.
            // Above y 392, which on the main screen (an evaluation that did not
            // open) would be the bottom row with " Exit  ".
            const auto pixel = [&w](int height) {
                return std::to_string(w.Below(640)) + " " + std::to_string(w.Below(height));
            };
            const int what = w.Below(4);
            if (what == 0) {
                w.Word("click-px " + pixel(392));
            } else if (what == 1) {
                w.Word("drag-px " + pixel(392) + " " + pixel(480));
            } else if (what == 2) {
                w.WheelTurn();
            } else {
                w.Key("F1");
                w.ClickCell();
            }
        } else {
            StrayBytes(w, 1);
        }
    }
    const int end = w.Below(10);
    if (end < 6) {
        w.Key("Esc");
    } else if (end < 8) {
        w.Key("Ctrl-Right");
    } else {
        w.Text("t");
    }
    if (end >= 6) {
        // "t" led to the editor of the current table, when one is chosen.
        w.Wait();
        w.Key("Home");
        EditorKeys(w, w.Below(30));
        EndEditor(w);
    }
}

void MenusAndInfo(Writer& w) {
    switch (w.Below(5)) {
        case 0:
            w.Key("Alt-I");
            w.Wait();
            w.Key(w.Pick(std::vector<std::string>{"Esc", "Enter", "Alt-O", "Space"}));
            break;
        case 1:
            w.Key("Alt-O");
            w.Key(w.Pick(std::vector<std::string>{"Down", "Up", "Enter"}));
            w.Key(w.Pick(std::vector<std::string>{"Enter", "Esc"}));
            break;
        case 2:
            w.Key("Ctrl-W");  // the info window
            w.Key("Esc");
            break;
        case 3:
            w.Key("Ctrl-X");  // the Option menu
            w.Key(w.Pick(std::vector<std::string>{"Enter", "Esc", "Down"}));
            break;
        default:
            // The mouse on the main screen and in the menus: a title, an item
            // or anywhere, and the wheel; F1's help.
            w.Word("click " + std::to_string(2 + w.Below(27)) + " 1");
            w.WheelTurn();
            w.ClickCell();
            if (w.Chance(30)) {
                w.Key("F1");
            }
            w.Key("Esc");
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: soak_keys SEED KEYS > script.keys\n", stderr);
        return 2;
    }
    Writer w;
    w.random.seed(std::strtoull(argv[1], nullptr, 10));
    const long wanted = std::strtol(argv[2], nullptr, 10);
    w.out = "# soak run: seed " + std::string(argv[1]) + ", " + std::string(argv[2]) + " keys\n";
    while (w.pressed < wanted) {
        const int roll = w.Below(100);
        if (roll < 45) {
            OpenTable(w);
        } else if (roll < 75) {
            Evaluation(w);
        } else if (roll < 85) {
            MenusAndInfo(w);
        } else {
            StrayBytes(w, 1 + w.Below(6));
            w.Key("Esc");
        }
    }
    w.out += "\n# closing: every screen is left, then Alt-X\n";
    for (int i = 0; i < 20; ++i) {
        w.out += "Esc Esc Esc Enter\n";
    }
    w.out += "Alt-X\n";
    std::fwrite(w.out.data(), 1, w.out.size(), stdout);
    std::fprintf(stderr, "soak_keys: %ld keys\n", w.pressed);
    return 0;
}
