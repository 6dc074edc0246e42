// The editor's one sound: a short rising signal, played when a second decimal
// point is typed into a cell and when the printer is not ready.
#pragma once

namespace editor {

// 220, 1000 and 2000 Hz for 100 ms each, three times, the frequency switched
// straight from note to note; the speaker is off afterwards. Returns after 900 ms.
void ErrorTone();

}  // namespace editor
