// The page around the program: the canvas, the keys and the mouse, the
// speaker, the tables in IndexedDB, opening and saving tables, print jobs
// and the offline cache. The program itself is fermentalyskopie-page.js.
'use strict';

const TABLES = '/tables';   // the program's folder, kept in IndexedDB
const PRINTS = '/print/';   // the printer: a folder of print jobs
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
let image = null;
let wake = null;            // resolves the program's wait
let audio = null;
let oscillator = null;
let syncing = false;
let syncAgain = false;
let syncTimer = 0;
let syncedInputMs = 0;      // the last input whose changes the timer took
const knownJobs = new Set();

// A whole factor of the picture where one fits, else the largest that fits:
// the picture stays sharp either way (image-rendering: pixelated).
// Counted in the display's own pixels, so that a screen of 1.25 or 1.5 CSS
// pixels per pixel (many Chromebooks) still gets whole pixels per picture pixel.
function fitScreen() {
  const box = document.getElementById('screen-box');
  const w = canvas.width, h = canvas.height;
  const ratio = window.devicePixelRatio || 1;
  let scale = Math.min(box.clientWidth * ratio / w, box.clientHeight * ratio / h);
  if (scale >= 1) scale = Math.floor(scale);
  canvas.style.width = (w * scale / ratio) + 'px';
  canvas.style.height = (h * scale / ratio) + 'px';
}

function wakeProgram() {
  if (wake) { const resolve = wake; wake = null; resolve(); }
}

// Tables go to IndexedDB shortly after the program last waited for a key,
// and at once when the page is hidden or closed.
function syncTables() {
  if (syncing) { syncAgain = true; return; }
  syncing = true;
  FS.syncfs(false, () => {
    syncing = false;
    if (syncAgain) { syncAgain = false; syncTables(); }
  });
}

function showPrintJobs() {
  let names = [];
  try { names = FS.readdir(PRINTS); } catch (e) { return; }
  for (const name of names.sort()) {
    const m = /^(druck-\d+)\.(txt|png)$/.exec(name);
    if (!m || knownJobs.has(name)) continue;
    knownJobs.add(name);
    const bytes = FS.readFile(PRINTS + name);
    const type = m[2] === 'txt' ? 'text/plain;charset=utf-8' : 'image/png';
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const item = document.createElement('li');
    item.textContent = (m[2] === 'txt' ? 'Tabelle ' : 'Hardcopy ') + m[1];
    const print = document.createElement('button');
    print.textContent = 'Drucken';
    print.onclick = () => printJob(url, m[2]);
    const save = document.createElement('a');
    save.textContent = 'Herunterladen';
    save.href = url;
    save.download = name;
    item.append(print, ' ', save);
    document.getElementById('job-list').append(item);
    document.getElementById('jobs').hidden = false;
  }
}

// A printable page of the job in a frame of its own, printed through the
// browser's print dialog.
function printJob(url, kind) {
  const frame = document.createElement('iframe');
  frame.style.position = 'fixed';
  frame.style.width = frame.style.height = '0';
  document.body.append(frame);
  const doc = frame.contentDocument;
  const body = kind === 'txt'
    ? fetch(url).then(r => r.text()).then(text => {
        const pre = doc.createElement('pre');
        pre.style.font = '10pt monospace';
        pre.textContent = text;
        doc.body.append(pre);
      })
    : new Promise(resolve => {
        const img = doc.createElement('img');
        img.style.width = '100%';
        img.onload = resolve;
        img.src = url;
        doc.body.append(img);
      });
  body.then(() => {
    frame.contentWindow.focus();
    frame.contentWindow.print();
    setTimeout(() => frame.remove(), 1000);
  });
}

function tableNames() {
  return FS.readdir(TABLES).filter(n => /\.(hfe|tb1)$/i.test(n)).sort();
}

async function saveTable(name) {
  const bytes = FS.readFile(TABLES + '/' + name);
  if (window.showSaveFilePicker) {
    try {
      const handle = await window.showSaveFilePicker({ suggestedName: name });
      const writable = await handle.createWritable();
      await writable.write(bytes);
      await writable.close();
      return;
    } catch (e) {
      if (e.name === 'AbortError') return;
    }
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
}

function keyDown(code, key, modifiers) {
  const taken = Module._FermentKeyDown !== undefined &&
    Module.ccall('FermentKeyDown', 'number', ['string', 'string', 'number'], [code, key, modifiers]);
  Module.lastInputMs = performance.now();
  if (taken === 2) {  // Alt-Enter, as in the desktop window
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  } else if (taken) wakeProgram();
  return taken;
}

function modifiersOf(event) {
  // AltGr types characters: it is neither Ctrl nor Alt.
  if (event.getModifierState && event.getModifierState('AltGraph')) return event.shiftKey ? 4 : 0;
  return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0);
}

// The picture's pixel under a mouse event, or null outside the picture.
function pixelOf(event) {
  const rect = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - rect.left) * canvas.width / rect.width);
  const y = Math.floor((event.clientY - rect.top) * canvas.height / rect.height);
  return x >= 0 && y >= 0 && x < canvas.width && y < canvas.height ? [x, y] : null;
}

function mouse(action, at, notches) {
  if (!at || Module._FermentMouse === undefined) return;
  Module._FermentMouse(action, at[0], at[1], notches);
  Module.lastInputMs = performance.now();
  wakeProgram();
}

// One tab at a time: every tab keeps its own copy of the tables and writes
// it back to IndexedDB, so a second one would undo or drop the first one's
// tables. A second tab says so and starts, with the tables as the first one
// left them, once the first is closed. The lock lives as long as the tab.
function whenOnlyTab(start) {
  if (!navigator.locks) { start(); return; }
  const name = 'fermentalyskopie-tables';
  const holdForever = () => new Promise(() => {});
  navigator.locks.request(name, { ifAvailable: true }, lock => {
    if (lock) { start(); return holdForever(); }
    document.getElementById('other-tab').hidden = false;
    navigator.locks.request(name, () => {
      document.getElementById('other-tab').hidden = true;
      start();
      return holdForever();
    });
    return undefined;
  });
}

var Module = {
  preRun: [() => {
    FS.mkdir(TABLES);
    FS.mount(IDBFS, {}, TABLES);
    FS.mkdir(PRINTS);
    // Recovery copies beside the tables, so that they too outlive the page.
    ENV.XDG_STATE_HOME = TABLES + '/.state';
    ENV.LANG = 'de_DE.UTF-8';
    Module.addRunDependency('tables');
    whenOnlyTab(() => FS.syncfs(true, () => {
      FS.chdir(TABLES);
      Module.removeRunDependency('tables');
    }));
  }],
  print: text => console.log(text),
  printErr: text => console.warn(text),
  fermentPresent(pixels, width, height, colors) {
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      fitScreen();
    }
    const rgba = new Uint32Array(16);
    for (let i = 0; i < 16; i++) {
      const c = colors[i];  // 0xRRGGBB; ImageData is R, G, B, A in memory
      rgba[i] = 0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
    }
    const out = new Uint32Array(image.data.buffer);
    for (let i = 0; i < pixels.length; i++) out[i] = rgba[pixels[i]];
    context.putImageData(image, 0, 0);
    if (!Module.firstFrameMs) Module.firstFrameMs = performance.now();
  },
  fermentWait(timeoutMs) {
    return new Promise(resolve => {
      const timer = setTimeout(() => { wake = null; resolve(); }, timeoutMs);
      wake = () => { clearTimeout(timer); resolve(); };
    });
  },
  fermentTone(hz) {
    if (hz <= 0) {
      if (oscillator) { oscillator.stop(); oscillator = null; }
      return;
    }
    try {
      audio = audio || new AudioContext();
      if (oscillator) oscillator.frequency.value = hz;
      else {
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.frequency.value = hz;
        const gain = audio.createGain();
        gain.gain.value = 0.05;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start();
      }
    } catch (e) { /* no sound: silent, same timing */ }
  },
  // The program waits for the user: what the page test calls settled.
  // The blinking cursor wakes the program about every 267 ms: the tables are
  // written 300 ms after the first wait that follows an input, so that the
  // blink's waits do not put the write off for as long as the cursor blinks.
  fermentIdle() {
    Module.idleMs = performance.now();
    showPrintJobs();
    if (Module.lastInputMs > syncedInputMs) {
      syncedInputMs = Module.lastInputMs;
      clearTimeout(syncTimer);
      syncTimer = setTimeout(syncTables, 300);
    }
  },
  fermentEnded() {
    syncTables();
    document.getElementById('ended').hidden = false;
  },
};

canvas.addEventListener('keydown', event => {
  if (keyDown(event.code, event.key, modifiersOf(event))) event.preventDefault();
});
document.querySelectorAll('#keys button[data-code]').forEach(button => {
  button.addEventListener('click', () => {
    keyDown(button.dataset.code, button.dataset.key || '', Number(button.dataset.mods || 0));
    canvas.focus();
  });
});
canvas.addEventListener('mousedown', event => {
  canvas.focus();
  if (event.button === 0) mouse(0, pixelOf(event), 0);
});
canvas.addEventListener('mousemove', event => {
  if (event.buttons & 1) mouse(1, pixelOf(event), 0);
});
canvas.addEventListener('wheel', event => {
  event.preventDefault();
  mouse(2, pixelOf(event), event.deltaY < 0 ? 1 : -1);
}, { passive: false });

document.getElementById('open').onclick = () => document.getElementById('open-file').click();
// The table of that name in the page's folder, whatever the case of its
// letters (the file list shows names in capitals), or null.
function tableNamed(name) {
  return FS.readdir(TABLES).find(n => n.toUpperCase() === name.toUpperCase()) ?? null;
}

function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// An opened file never replaces a table the page already keeps: a file with
// the same name and other contents goes under the first free NAME-2, NAME-3 …
async function openTable(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const kept = tableNamed(file.name);
  if (kept === null) {
    FS.writeFile(TABLES + '/' + file.name, bytes);
    return;
  }
  if (sameBytes(FS.readFile(TABLES + '/' + kept), bytes)) return;
  const dot = file.name.lastIndexOf('.');
  const stem = dot > 0 ? file.name.slice(0, dot) : file.name;
  const extension = dot > 0 ? file.name.slice(dot) : '';
  for (let number = 2; number <= 999; ++number) {
    const name = `${stem}-${number}${extension}`;
    if (tableNamed(name) === null) {
      FS.writeFile(TABLES + '/' + name, bytes);
      alert(`Eine Tabelle ${kept} gibt es hier schon; sie bleibt, wie sie ist. ` +
            `Die geöffnete Datei steht jetzt unter ${name}.`);
      return;
    }
  }
  alert(`Eine Tabelle ${kept} gibt es hier schon, und kein freier Name blieb; ` +
        'die Datei wurde nicht geöffnet.');
}

document.getElementById('open-file').onchange = async event => {
  for (const file of event.target.files) {
    await openTable(file);
  }
  event.target.value = '';
  syncTables();
  canvas.focus();
};
document.getElementById('save').onclick = () => {
  const list = document.getElementById('save-list');
  list.replaceChildren(...tableNames().map(name => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.textContent = name;
    button.onclick = () => { document.getElementById('save-dialog').close(); saveTable(name); };
    item.append(button);
    return item;
  }));
  document.getElementById('save-dialog').showModal();
};
document.getElementById('restart').onclick = () => location.reload();
window.addEventListener('resize', () => { fitScreen(); });
document.addEventListener('visibilitychange', () => { if (document.hidden) syncTables(); });
window.addEventListener('pagehide', syncTables);
window.addEventListener('load', () => canvas.focus());
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js');
}
