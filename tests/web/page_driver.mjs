// Driving the browser build from outside, as a player does: the local server, Debian's headless
// Chromium through playwright-core, the page's log, and clicks at points of the game's picture.
// Shared by the browser test (tests/web/browser_test.mjs) and the browser's benchmark
// (bench/web_idle.mjs).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// The game's own coordinates (1024 x 768) of what is clicked, as its screens place them.
export const GAME = { width: 1024, height: 768 };
export const AT = {
  play: [612, 686],       // the title's Play
  comicNext: [974, 708],  // the opening comic's next button
  pack1: [450, 192],      // the first pack on the packs screen
  level1: [380, 130],     // level 1 on the levels screen
  start: [512, 534],      // the level-start panel's start button
  resume: [417, 534],     // the same panel's Continue, for a level left unfinished
};
// The screen states of the game's "loadMenus FROM -> TO" lines.
export const SCREEN = { game: 0, comic: 1, title: 4, packs: 6, levelStart: 10, levelComplete: 11, levels: 12 };

export function screenLine(from, to) { return new RegExp(`^loadMenus ${from} -> ${to}$`); }

// python3's http.server on a free port of 127.0.0.1, as scripts/web serves the site.
export async function startServer(site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  server.stderr.on('data', (data) => { said = (said + data).slice(-2000); });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const served = /port (\d+)/.exec(String(data));
      if (served) resolve(Number(served[1]));
    });
    server.on('exit', (code) => reject(new Error(`the local server stopped (${code}): ${said}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// Debian's Chromium (KOR_CHROMIUM, else the chromium on PATH), headless, with software WebGL 2, and
// the switches given.
export async function launchChromium(modules, switches = []) {
  const { chromium } = createRequire(path.resolve(modules, 'package.json'))('playwright-core');
  const executablePath = process.env.KOR_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  // No deprecation warning for the software WebGL; no traffic beyond localhost.
  return chromium.launch({
    executablePath,
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', ...switches],
  });
}

// One page of the game: its log (every console line), points of the game's picture, and waits on
// what the game logs. A failure leaves a screenshot and the log in the output folder.
export class GamePage {
  constructor(page, output) {
    this.page = page;
    this.output = output;
    this.lines = [];
    this.errors = [];
    this.failures = 0;
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  get mark() { return this.lines.length; }

  // The first line from index `from` on that matches, or null.
  find(pattern, from = 0) {
    for (let i = from; i < this.lines.length; ++i) {
      const match = pattern.exec(this.lines[i]);
      if (match) return { index: i, match };
    }
    return null;
  }

  saveLog() { fs.writeFileSync(path.join(this.output, 'console.log'), this.lines.join('\n') + '\n'); }

  async fail(text) {
    const name = `failure-${++this.failures}.png`;
    await this.page.screenshot({ path: path.join(this.output, name) }).catch(() => {});
    this.saveLog();
    throw new Error(`${text} (picture ${name}, the page's log console.log, in ${this.output})`);
  }

  // The first line from `from` on that matches, once there is one; null after timeout ms.
  async lookFor(pattern, from, timeout) {
    const until = Date.now() + timeout;
    for (;;) {
      const found = this.find(pattern, from);
      if (found) return found;
      if (this.errors.length) await this.fail(`the page failed: ${this.errors[0]}`);
      if (Date.now() > until) return null;
      await this.page.waitForTimeout(50);
    }
  }

  async waitFor(pattern, from, what, timeout = 60000) {
    return (await this.lookFor(pattern, from, timeout)) ||
           this.fail(`no "${pattern.source}" within ${timeout / 1000} s: ${what}`);
  }

  // The page position of a point of the game's picture, which the game centres and scales into
  // the page between bars.
  pagePoint([x, y]) {
    const { width, height } = this.page.viewportSize();
    const scale = Math.min(width / GAME.width, height / GAME.height);
    return [(width - GAME.width * scale) / 2 + x * scale, (height - GAME.height * scale) / 2 + y * scale];
  }

  async click(point) {
    const [x, y] = this.pagePoint(point);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.waitForTimeout(60);
    await this.page.mouse.up();
  }

  // A button takes clicks once its screen has come to rest: clicked until the log shows the outcome.
  async clickUntil(point, pattern, what, tries = 12) {
    for (let i = 0; i < tries; ++i) {
      const from = this.mark;
      await this.click(point);
      const found = await this.lookFor(pattern, from, 1500);
      if (found) return found;
    }
    return this.fail(`${what}: no "${pattern.source}" after ${tries} clicks`);
  }

  // Nothing written to the player's folder is still on its way to the browser's storage.
  async savedInStorage(from, what) {
    await this.waitFor(/ written back to the browser's storage$/, from, what);
    await this.page.waitForFunction(() => !korWriteBack.running && !korWriteBack.again);
  }

  // A new player from the name box that Play opened to level 1 under the tutorial, its clock
  // running: the name, the opening comic, the first pack, level 1 and its start button. Returns
  // the tutorial's "tut_curr_msg= 1" line.
  async nameNewPlayerAndPlayLevel1(name, from) {
    await this.page.waitForTimeout(1000);
    await this.page.keyboard.type(name, { delay: 60 });
    await this.page.keyboard.press('Enter');
    const named = await this.waitFor(new RegExp(`newname== ${name}$`), from, 'the name typed into the name box');
    await this.savedInStorage(named.index, 'the new player kept');
    await this.waitFor(screenLine(SCREEN.title, SCREEN.comic), named.index, 'the opening comic');
    await this.clickUntil(AT.comicNext, screenLine(SCREEN.comic, SCREEN.packs), 'the comic turned to the packs');
    await this.clickUntil(AT.pack1, screenLine(SCREEN.packs, SCREEN.levels), 'the first pack');
    await this.clickUntil(AT.level1, screenLine(SCREEN.levels, SCREEN.levelStart), 'level 1');
    const taught = await this.waitFor(/^tut_curr_msg= 1$/, named.index, "the tutorial's first message");
    await this.clickUntil(AT.start, screenLine(SCREEN.levelStart, SCREEN.game), 'the start button');
    return taught;
  }
}
