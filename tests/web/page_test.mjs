// The page in headless Chromium: a fermentation table typed in, its course
// opened and its cursor moved, an xy table and its plot, the page reloaded
// and the file list shown again. Every screen is compared pixel for pixel
// with the snapshot the native program makes of the same keys (the blinking
// text cursor's cell aside, which snapshots never show), and the tables the
// page keeps and its print jobs byte for byte with the native program's
// files. The page's files, recovery copy included, reach IndexedDB by
// themselves shortly after the keys. Last, opening a file whose name the page already keeps
// leaves that table alone, and a second tab waits for the first.
//
//   node page_test.mjs NATIVE_PROGRAM PAGE_FOLDER
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { startBrowser, startServer } from './browser.mjs';

const [native, pageFolder] = process.argv.slice(2);
const failures = [];

// The steps: keys in the script's words, then the snapshot to compare.
const kSteps = [
  ['Alt-T Enter Enter "WEB" Enter "0" Down "6" Down "12" Down "18" Down "24"', 'table'],
  ['Ctrl-D', 'printed'],
  ['Esc', 'main'],
  ['Alt-A Enter', 'course'],
  ['Right Right', 'cursor'],
  ['Ctrl-D', 'hardcopy'],
  ['Esc Alt-T Down Enter Enter "XY" Enter "1" Down "2" Esc', 'xytable'],
  ['Alt-A Down Enter', 'plot'],
  ['Esc', 'back'],
  ['click 12 1', 'clicked'],  // the mouse on the menu bar's "Tabelle"
  ['Esc', 'closed'],
];
// After the reload: the file list with both tables.
const kAfterReload = [['Alt-T Enter', 'list']];

// The words of a key script as single words ("text" stays whole).
function words(script) {
  return script.match(/"[^"]*"|\S+/g);
}

function nativeRun(dir, steps, tail) {
  const script = steps.map(([keys, snap]) => `${keys} snap ${snap}`).join('\n') + `\n${tail}\n`;
  writeFileSync(join(dir, 'run.keys'), script);
  execFileSync(native, ['--play', 'run.keys', '--snapshots', 'snaps', '--printer', 'prints/'],
               { cwd: dir });
}

// Presses a word's keys in the page as a user would.
async function press(page, word) {
  if (word.startsWith('"')) {
    await page.keyboard.type(word.slice(1, -1));
    return;
  }
  const [mod, key] = word.includes('-') ? word.split('-') : [null, word];
  const names = { Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft',
                  Right: 'ArrowRight', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete' };
  const name = names[key] || (key.length === 1 ? `Key${key.toUpperCase()}` : key);
  const modifier = { Alt: 'Alt', Ctrl: 'Control', Shift: 'Shift' }[mod];
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(name);
  if (modifier) await page.keyboard.up(modifier);
}

// Waits until the program has taken the keys and waits for the next.
async function settle(page) {
  await page.waitForFunction(() => Module.idleMs > (Module.lastInputMs || 0), { timeout: 20000 });
  await new Promise(resolve => setTimeout(resolve, 120));  // the present of the last change
}

async function compare(page, dir, name) {
  const canvas = await page.$('#screen');
  const shot = PNG.sync.read(Buffer.from(await canvas.screenshot({ type: 'png' })));
  const snap = PNG.sync.read(readFileSync(join(dir, 'snaps', `${name}.png`)));
  if (shot.width !== snap.width || shot.height !== snap.height) {
    failures.push(`${name}: the page shows ${shot.width} x ${shot.height}, the snapshot is ${snap.width} x ${snap.height}`);
    return;
  }
  // In text mode the cursor's cell blinks in the page and never shows in a snapshot.
  let cursor = null;
  try {
    const first = readFileSync(join(dir, 'snaps', `${name}.txt`), 'utf8').split('\n')[0];
    const m = /^cursor (\d+) (\d+)/.exec(first);
    if (m) cursor = [(Number(m[1]) - 1) * 8, (Number(m[2]) - 1) * 8];
  } catch { /* graphics mode: no text */ }
  let differing = 0, firstAt = null;
  for (let y = 0; y < snap.height; y++) {
    for (let x = 0; x < snap.width; x++) {
      if (cursor && x >= cursor[0] && x < cursor[0] + 8 && y >= cursor[1] && y < cursor[1] + 8) continue;
      const i = (y * snap.width + x) * 4;
      if (shot.data[i] !== snap.data[i] || shot.data[i + 1] !== snap.data[i + 1] ||
          shot.data[i + 2] !== snap.data[i + 2]) {
        differing++;
        firstAt = firstAt || [x, y];
      }
    }
  }
  if (differing > 0) {
    failures.push(`${name}: ${differing} pixels differ from the native snapshot, the first at ${firstAt}`);
    writeFileSync(join(tmpdir(), `page-test-${name}.png`), PNG.sync.write(shot));
  } else {
    console.log(`${name}: the same pixels as the native snapshot`);
  }
}

// A click on the centre of a text cell (1-based), as the script word does.
async function click(page, column, row) {
  const box = await (await page.$('#screen')).boundingBox();
  await page.mouse.click(box.x + (column - 1) * 8 + 4, box.y + (row - 1) * 8 + 4);
}

// Waits until IndexedDB holds every file of the page's folder (the tables and
// their recovery copies) as the page has it: the page writes them there by
// itself shortly after the last key.
async function awaitStored(page, when) {
  const stored = () => new Promise(resolve => {
    const files = [];
    const walk = folder => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) walk(path);
        else files.push(path);
      }
    };
    walk('/tables');
    const open = indexedDB.open('/tables');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(false); return; }
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const all = store.getAll();
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        db.close();
        // IDBFS keeps a file's contents as an Int8Array.
        const bytes = c => new Uint8Array(c.buffer, c.byteOffset, c.length);
        const same = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
        resolve(files.every(path => {
          const at = keys.result.indexOf(path);
          return at >= 0 && same(bytes(all.result[at].contents), FS.readFile(path));
        }));
      };
      keys.onerror = () => { db.close(); resolve(false); };
    };
  });
  try {
    await page.waitForFunction(stored, { timeout: 3000, polling: 200 });
  } catch {
    failures.push(`${when}: the page's files were not in IndexedDB 3 s after the last key`);
  }
}

async function runSteps(page, dir, steps) {
  for (const [keys, name] of steps) {
    const [word, column, row] = keys.split(' ');
    if (word === 'click') await click(page, Number(column), Number(row));
    else for (const each of words(keys)) await press(page, each);
    await settle(page);
    await compare(page, dir, name);
  }
}

const dir = mkdtempSync(join(tmpdir(), 'page-test-'));
const server = await startServer(pageFolder);
const { browser, close } = await startBrowser();
try {
  nativeRun(dir, kSteps, 'Alt-X');
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 640, deviceScaleFactor: 1 });
  page.on('pageerror', error => failures.push(`page error: ${error.message}`));
  await page.goto(server.address);
  await page.waitForFunction(() => Module.firstFrameMs && Module.idleMs, { timeout: 20000 });
  await page.focus('#screen');
  await runSteps(page, dir, kSteps.slice(0, 1));
  // Typed into, the table has a recovery copy, which IndexedDB holds soon
  // after, while the editor's cursor blinks on.
  const copies = await page.evaluate(() => {
    try { return FS.readdir('/tables/.state/fermentalyskopie').filter(n => n !== '.' && n !== '..').length; }
    catch { return 0; }
  });
  if (copies !== 1) failures.push(`typed into: ${copies} recovery copies beside the tables, not 1`);
  await awaitStored(page, 'typed into');
  await runSteps(page, dir, kSteps.slice(1));

  await awaitStored(page, 'the last step');

  // The tables as the page keeps them, against the native program's files.
  for (const name of ['WEB.HFE', 'XY.TB1']) {
    const kept = await page.evaluate(n => {
      const found = FS.readdir('/tables').find(f => f.toUpperCase() === n);
      return found ? Array.from(FS.readFile('/tables/' + found)) : null;
    }, name);
    const nativeName = readdirSync(dir).find(f => f.toUpperCase() === name);
    const nativeBytes = nativeName ? readFileSync(join(dir, nativeName)) : null;
    if (!kept || !nativeBytes) {
      failures.push(`${name}: ${kept ? '' : 'not kept by the page '}${nativeBytes ? '' : 'not written by the native program'}`);
    } else if (Buffer.compare(Buffer.from(kept), nativeBytes) !== 0) {
      failures.push(`${name}: the page's table differs from the native program's`);
    } else {
      console.log(`${name}: the page's table is byte for byte the native program's`);
    }
  }

  // The print jobs: the table's text and the hardcopy's picture, with the
  // printer's bytes of each.
  const jobs = ['druck-0001.prn', 'druck-0001.txt', 'druck-0002.prn', 'druck-0002.png'];
  for (const name of jobs) {
    const printed = await page.evaluate(n => {
      try { return Array.from(FS.readFile('/print/' + n)); } catch { return null; }
    }, name);
    let nativeBytes = null;
    try { nativeBytes = readFileSync(join(dir, 'prints', name)); } catch { /* missing */ }
    if (!printed || !nativeBytes || Buffer.compare(Buffer.from(printed), nativeBytes) !== 0) {
      failures.push(`${name}: the page's print job ${printed ? 'differs from' : 'is missing beside'} the native program's`);
    } else {
      console.log(`${name}: the page's print job is byte for byte the native program's`);
    }
  }
  const offered = await page.$$eval('#job-list li', items => items.map(item => item.textContent));
  if (offered.length !== 2 || !offered[0].startsWith('Tabelle druck-0001') ||
      !offered[1].startsWith('Hardcopy druck-0002')) {
    failures.push(`the page offers these print jobs: ${JSON.stringify(offered)}`);
  }

  // After a reload the tables are still there.
  nativeRun(dir, kAfterReload, 'Esc Esc Alt-X');
  await page.reload();
  await page.waitForFunction(() => Module.firstFrameMs && Module.idleMs, { timeout: 20000 });
  await page.focus('#screen');
  await runSteps(page, dir, kAfterReload);

  // Offline, the page comes from its cache and still has its tables.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction(() => Module.firstFrameMs && Module.idleMs, { timeout: 20000 });
  await page.focus('#screen');
  await runSteps(page, dir, kAfterReload);
  await page.setOfflineMode(false);

  // "Tabelle öffnen…" with a WEB.HFE of other contents: the kept table stays,
  // the file goes under WEB-2.HFE and the page says so; the same file again
  // with the kept table's own bytes adds nothing.
  const told = [];
  page.on('dialog', async dialog => { told.push(dialog.message()); await dialog.accept(); });
  const keptWeb = readFileSync(join(dir, readdirSync(dir).find(f => f.toUpperCase() === 'WEB.HFE')));
  const otherWeb = readFileSync(join(dir, readdirSync(dir).find(f => f.toUpperCase() === 'XY.TB1')));
  const opened = async (folder, bytes) => {
    mkdirSync(join(dir, folder));
    writeFileSync(join(dir, folder, 'WEB.HFE'), bytes);
    const input = await page.$('#open-file');
    await input.uploadFile(join(dir, folder, 'WEB.HFE'));
    await page.waitForFunction(() => document.getElementById('open-file').value === '', { timeout: 5000 });
    return page.evaluate(() => FS.readdir('/tables').filter(n => /\.(hfe|tb1)$/i.test(n)).sort()
      .map(n => [n.toUpperCase(), Array.from(FS.readFile('/tables/' + n))]));
  };
  const afterOther = new Map(await opened('other', otherWeb));
  const sameAs = (name, bytes) => afterOther.has(name) && Buffer.compare(Buffer.from(afterOther.get(name)), bytes) === 0;
  if (!sameAs('WEB.HFE', keptWeb) || !sameAs('WEB-2.HFE', otherWeb) || told.length !== 1 || !told[0].includes('WEB-2.HFE')) {
    failures.push(`opening a second WEB.HFE: tables ${JSON.stringify([...afterOther.keys()])}, told ${JSON.stringify(told)}`);
  } else {
    console.log('an opened file of a kept name went beside the kept table, under WEB-2.HFE');
  }
  const afterSame = (await opened('same', keptWeb)).map(([name]) => name);
  if (JSON.stringify(afterSame) !== JSON.stringify([...afterOther.keys()]) || told.length !== 1) {
    failures.push(`opening the kept WEB.HFE again: tables ${JSON.stringify(afterSame)}, told ${JSON.stringify(told)}`);
  }

  // A second tab waits, saying why, until the first one is closed, and then
  // starts with the first one's tables.
  const failedBefore = failures.length;
  const second = await browser.newPage();
  second.on('pageerror', error => failures.push(`second tab: page error: ${error.message}`));
  await second.goto(server.address);
  await second.waitForSelector('#other-tab:not([hidden])', { timeout: 10000 })
    .catch(() => failures.push('the second tab does not say that the program is open in another tab'));
  await new Promise(resolve => setTimeout(resolve, 1000));
  if (await second.evaluate(() => Boolean(Module.firstFrameMs))) {
    failures.push('the second tab started beside the first');
  }
  await page.close();
  await second.waitForFunction(() => Module.firstFrameMs && Module.idleMs, { timeout: 20000 });
  const secondTables = await second.evaluate(() => FS.readdir('/tables').filter(n => /\.(hfe|tb1)$/i.test(n))
    .map(n => n.toUpperCase()).sort());
  const hidden = await second.$eval('#other-tab', element => element.hidden);
  if (!hidden || JSON.stringify(secondTables) !== JSON.stringify(['WEB-2.HFE', 'WEB.HFE', 'XY.TB1'])) {
    failures.push(`the second tab, once the first was closed: notice hidden ${hidden}, tables ${JSON.stringify(secondTables)}`);
  } else if (failures.length === failedBefore) {
    console.log('a second tab waited for the first to close and then started with its tables');
  }
} finally {
  await close();
  server.stop();
  rmSync(dir, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('the page test passed');
