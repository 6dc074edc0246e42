// The browser page's front end: the composed picture on a canvas, the keys
// and the mouse from the page's events, the speaker through WebAudio. Built
// only for WebAssembly; the page (web/page.js) supplies the JavaScript side.
#pragma once

namespace platform {

// Installs the canvas as the front end.
void StartWebCanvas();

}  // namespace platform
