// Starts Debian's Chromium headless through puppeteer-core (which brings no
// browser of its own) and the page's server on 127.0.0.1.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// Chromium from the setting CHROMIUM, else the first on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch { /* the next */ }
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

export async function startServer(root) {
  const server = spawn(process.execPath, [new URL('../../tools/web/serve.mjs', import.meta.url).pathname, root, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', data => resolve(String(data).trim()));
    server.once('exit', code => reject(new Error(`server ended with ${code}`)));
  });
  return { address, stop: () => server.kill() };
}

export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'page-test-profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  // Chromium refuses to start as root without it; users are never root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true,
                                           userDataDir: profile, defaultViewport: null });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}
