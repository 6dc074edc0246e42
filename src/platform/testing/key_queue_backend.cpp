/*
 * Stands in for keyboard, mouse, speaker and clock with one static record that a test fills and
 * reads back. InstallKeyQueueBackend clears the record and installs the callbacks, so it comes
 * before any push. Keys and mouse events share one queue, which keeps their order; delays only
 * move the clock forward, and tone lengths are measured on that clock. Asking for input that was
 * never pushed aborts the test instead of hanging it.
 */
#include "platform/testing/key_queue_backend.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "cp437/cp437.h"
#include "platform/backend.h"
#include "platform/text_screen.h"

namespace platform {

namespace {

// The front end's own record, kept apart from the device record because only
// tests install it.
// A key byte, or a mouse event in the same order as the keys around it.
struct QueuedInput {
    std::uint8_t key = 0;
    bool isMouse = false;
    MouseEvent mouse;
};

struct KeyQueue {
    std::deque<QueuedInput> keys;
    std::string title;
    long nowMs = 0;
    int soundingHz = 0;  // 0: silent
    long soundStartMs = 0;
    std::vector<Tone> tones;
    bool graphicsAvailable = true;
};

KeyQueue& Queue() {
    static KeyQueue queue;
    return queue;
}

// A mouse event counts as well, so true does not promise that a read will find a key: with only
// mouse events queued, QueueReadKey drops them and aborts.
bool QueueKeyPressed() {
    return !Queue().keys.empty();
}

std::uint8_t QueueReadKey() {
    KeyQueue& queue = Queue();
    while (!queue.keys.empty() && queue.keys.front().isMouse) {
        queue.keys.pop_front();  // a screen that reads keys passes over the mouse
    }
    if (queue.keys.empty()) {
        // A test that lets the program wait for a key it never pushed would
        // hang forever in the real front ends; stop loudly instead.
        std::fputs("key queue: ReadKey with no key left (the test pushed too few keys)\n", stderr);
        std::abort();
    }
    const std::uint8_t key = queue.keys.front().key;
    queue.keys.pop_front();
    return key;
}

bool QueueTakeMouse(MouseEvent& event) {
    KeyQueue& queue = Queue();
    // Only the front entry is looked at, so a mouse event behind an unread key stays out of reach
    // until that key is read.
    if (queue.keys.empty() || !queue.keys.front().isMouse) {
        return false;
    }
    event = queue.keys.front().mouse;
    queue.keys.pop_front();
    return true;
}

void QueueWaitInput() {
    if (Queue().keys.empty()) {
        std::fputs("key queue: waiting for input with none left (the test pushed too few)\n",
                   stderr);
        std::abort();
    }
}

void QueueSetTitle(const char* utf8) {
    Queue().title = utf8;
}

// Records the sounding tone, if there is one, with its length on the virtual clock. Sound 800 at
// 100 ms, a delay of 50 and then silence give a tone of 800 Hz and 50 ms. A second call in a row
// adds nothing, because the pitch is back at 0.
void EndTone(KeyQueue& queue) {
    if (queue.soundingHz != 0) {
        queue.tones.push_back(Tone{queue.soundingHz, queue.nowMs - queue.soundStartMs});
        queue.soundingHz = 0;
    }
}

void QueueSound(int hz) {
    KeyQueue& queue = Queue();
    // The old tone must be closed before its pitch and start time are overwritten.
    EndTone(queue);
    queue.soundingHz = hz;
    queue.soundStartMs = queue.nowMs;
}

void QueueNoSound() {
    EndTone(Queue());
}

void QueueDelay(int ms) {
    Queue().nowMs += ms;
}

bool QueueCanStartGraphics() {
    return Queue().graphicsAvailable;
}

}  // namespace

void InstallKeyQueueBackend() {
    Queue() = KeyQueue{};
    Backend backend;
    backend.keyPressed = QueueKeyPressed;
    backend.readKey = QueueReadKey;
    backend.takeMouse = QueueTakeMouse;
    backend.waitInput = QueueWaitInput;
    backend.setTitle = QueueSetTitle;
    backend.sound = QueueSound;
    backend.noSound = QueueNoSound;
    backend.delay = QueueDelay;
    backend.canStartGraphics = QueueCanStartGraphics;
    InstallBackend(backend);
}

void PushKeys(std::string_view bytes) {
    for (const char c : bytes) {
        // The cast keeps bytes above 127 whole where char is signed: -31 becomes 225.
        PushKey(static_cast<std::uint8_t>(c));
    }
}

void PushKey(std::uint8_t key) {
    Queue().keys.push_back(QueuedInput{key, false, MouseEvent{}});
}

void PushMouse(const MouseEvent& event) {
    Queue().keys.push_back(QueuedInput{0, true, event});
}

std::size_t PendingKeys() {
    // Counts entries, not key presses: an extended key takes two, its 0 and its scan code.
    return Queue().keys.size();
}

long VirtualTimeMs() {
    return Queue().nowMs;
}

std::vector<Tone> TakeTones() {
    std::vector<Tone> tones;
    // The swap empties the record in the same step. A tone still sounding is not in it yet and
    // turns up in a later call, once it has ended.
    tones.swap(Queue().tones);
    return tones;
}

std::string LastWindowTitle() {
    return Queue().title;
}

void SetGraphicsAvailable(bool available) {
    Queue().graphicsAvailable = available;
}

std::string ScreenRowText(int row, int x1, int x2) {
    std::string bytes;
    for (int column = x1; column <= x2; ++column) {
        // CellAt gives a default blank cell for a position off the grid, so such columns read as
        // spaces.
        bytes.push_back(static_cast<char>(CellAt(column, row).ch));
    }
    return cp437::ToUtf8(bytes);
}

std::string ScreenRowAttrs(int row, int x1, int x2) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (int column = x1; column <= x2; ++column) {
        const std::uint8_t attr = CellAt(column, row).attr;
        // The low nibble goes first, the reverse of the usual hex order: attribute 0x1E comes out
        // as E1.
        out.push_back(kHex[attr & 0x0F]);
        out.push_back(kHex[attr >> 4]);
    }
    return out;
}

}  // namespace platform
