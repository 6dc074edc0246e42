// The page's figures beside the native program's, measured side by side in
// one run: the page's size (wasm and JavaScript, raw and gzip), load to the
// first frame from 127.0.0.1 in headless Chromium, and one cursor move of
// the fermentation course (key to the next frame on the canvas), against the
// native program's cursor move in a scripted run.
//
//   node bench/web_bench.mjs NATIVE_PROGRAM PAGE_FOLDER [ROUNDS]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { startBrowser, startServer } from '../tests/web/browser.mjs';

const [native, pageFolder, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 9);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = bytes => `${(bytes / 1024).toFixed(0)} KiB`;

for (const name of ['fermentalyskopie-page.wasm', 'fermentalyskopie-page.js', 'page.js']) {
  const bytes = readFileSync(join(pageFolder, name));
  console.log(`${name}: ${kib(bytes.length)}, gzip ${kib(gzipSync(bytes, { level: 9 }).length)}`);
}

const kTable = 'Alt-T Enter Enter "B" Enter "0" Down "6" Down "12" Down "18" Down "24" Esc Alt-A Enter';
const server = await startServer(pageFolder);
const { browser, close } = await startBrowser();
const loads = [];
const moves = [];
try {
  for (let round = 0; round < rounds; round++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 640 });
    await page.goto(server.address);
    await page.waitForFunction(() => Module.firstFrameMs && Module.idleMs, { timeout: 20000 });
    loads.push(await page.evaluate(() => Module.firstFrameMs));
    if (round === 0) {
      await page.focus('#screen');
      for (const word of kTable.match(/"[^"]*"|\S+/g)) {
        if (word.startsWith('"')) await page.keyboard.type(word.slice(1, -1));
        else if (word.includes('-')) {
          const [mod, key] = word.split('-');
          await page.keyboard.down(mod === 'Alt' ? 'Alt' : 'Control');
          await page.keyboard.press(`Key${key}`);
          await page.keyboard.up(mod === 'Alt' ? 'Alt' : 'Control');
        } else await page.keyboard.press({ Esc: 'Escape', Down: 'ArrowDown' }[word] || word);
      }
      await page.waitForFunction(() => Module.idleMs > Module.lastInputMs, { timeout: 20000 });
      // One move: from the key to the frame that shows it.
      for (let i = 0; i < 40; i++) {
        const ms = await page.evaluate(code => new Promise(resolve => {
          const present = Module.fermentPresent;
          const start = performance.now();
          Module.fermentPresent = (...args) => {
            present.apply(Module, args);
            Module.fermentPresent = present;
            resolve(performance.now() - start);
          };
          document.getElementById('screen').dispatchEvent(
            new KeyboardEvent('keydown', { code, key: '', bubbles: true }));
        }), i % 2 ? 'ArrowLeft' : 'ArrowRight');
        moves.push(ms);
      }
    }
    await context.close();
  }
} finally {
  await close();
  server.stop();
}
console.log(`page: load to first frame ${median(loads).toFixed(0)} ms (median of ${rounds}, from 127.0.0.1)`);
console.log(`page: a cursor move, key to frame ${median(moves).toFixed(2)} ms (median of ${moves.length})`);

// The native program: the same course, with many moves and with none.
const dir = mkdtempSync(join(tmpdir(), 'web-bench-'));
const run = moves => {
  writeFileSync(join(dir, 'b.keys'), `${kTable} wait ${'Right Left '.repeat(moves / 2)} wait Esc Alt-X\n`);
  rmSync(join(dir, 'B.hfe'), { force: true });
  const start = process.hrtime.bigint();
  execFileSync(native, ['--play', 'b.keys', '--snapshots', 'snaps'], { cwd: dir });
  return Number(process.hrtime.bigint() - start) / 1e6;
};
const withMoves = [], without = [];
for (let round = 0; round < 5; round++) {
  withMoves.push(run(2000));
  without.push(run(0));
}
rmSync(dir, { recursive: true, force: true });
const nativeMove = (median(withMoves) - median(without)) / 2000;
// Typed ahead, the native cursor loop leaves out what a waiting key would
// undo at once, so this is no like-for-like partner of the page's move.
console.log(`native: a cursor move typed ahead in a scripted run ${nativeMove.toFixed(3)} ms; ` +
            `a scripted run to the course ${median(without).toFixed(0)} ms`);
