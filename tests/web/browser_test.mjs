// The browser build played in a real browser: serves the built site on localhost, opens it in
// Debian's headless Chromium (software WebGL 2) through playwright-core and plays as a new player
// does: the title, Play, a name, the opening comic, level 1 of the first pack under the tutorial,
// the marked pair taken; then the page is reloaded, and the player (straight to the packs, no name
// asked) and the unfinished level (Continue) must still be there; the level is won with the debug
// key U (the page's ?cheating is the browser's cheating.txt) and the level-complete panel shown. It
// also checks that the game draws on WebGL 2, that suspended sound starts again on the first click,
// that full screen is the browser's and the window follows the page's size, and that a browser
// without WebGL 2 is told what to do, and one whose data arrives damaged why the game cannot run.
// Screenshots of the title, level 1, the level complete, the page without WebGL 2 and the one with
// damaged data go to the output folder.
//
//   node tests/web/browser_test.mjs SITE_FOLDER OUTPUT_FOLDER MODULES_FOLDER
// MODULES_FOLDER holds node_modules/playwright-core (scripts/web test installs it).
import fs from 'node:fs';
import path from 'node:path';

import { AT, GAME, GamePage, SCREEN, launchChromium, screenLine, startServer } from './page_driver.mjs';

const [site, output, modules] = process.argv.slice(2);
if (!site || !output || !modules) {
  console.error('usage: browser_test.mjs SITE_FOLDER OUTPUT_FOLDER MODULES_FOLDER');
  process.exit(2);
}
fs.mkdirSync(output, { recursive: true });
const started = Date.now();
function step(text) { console.log(`browser test: ${text} (${((Date.now() - started) / 1000).toFixed(1)} s)`); }

async function main() {
  const server = await startServer(site);
  step(`serving ${site} at ${server.url}`);
  try {
    await play(server.url);
    await withoutWebGl2(server.url);
    await withDamagedData(server.url, site);
  } finally {
    server.stop();
  }
  step('passed');
}

async function play(url) {
  const browser = await launchChromium(modules);
  const page = await browser.newPage({ viewport: { width: GAME.width, height: GAME.height } });
  const game = new GamePage(page, output);
  async function screenshot(name) {
    await page.screenshot({ path: path.join(output, name) });
    step(`screenshot ${name}`);
  }

  try {
    // A new visitor: the title, drawn on WebGL 2.
    const loading = Date.now();
    await page.goto(url + '?cheating');
    const title = await game.waitFor(/^Title screen ready$/, 0, 'the title');
    const titleMs = Date.now() - loading;
    const gl = await game.waitFor(/^GL (.*) on (.*)$/, 0, 'the render device');
    if (!/^OpenGL ES 3\.0 \(WebGL 2/.test(gl.match[1])) await game.fail(`the device draws on ${gl.match[1]}`);
    step(`interactive title ${titleMs} ms after the page began to load; ${gl.match[0]}`);
    await page.waitForTimeout(2000);
    await screenshot('web_title.png');

    // Sound starts on the first click, as browsers require. Headless Chromium lets a page start its
    // sound by itself, so the test suspends it first, as a desktop browser would have it.
    const before = await page.evaluate(async () => {
      await Module.SDL2.audioContext.suspend();
      return Module.SDL2.audioContext.state;
    });
    await game.click(AT.play);
    await page.waitForTimeout(500);
    const after = await page.evaluate(() => Module.SDL2.audioContext.state);
    if (before !== 'suspended' || after !== 'running')
      await game.fail(`the sound was ${before} before the first click and ${after} after it`);
    step('the first click started the sound');

    // The tutorial marks a pair as the level starts; only it can be taken.
    const taught = await game.nameNewPlayerAndPlayLevel1('Ann', title.index);
    const pair = await game.waitFor(/^tut_pair= (-?\d+) (-?\d+) (-?\d+) (-?\d+)$/, taught.index, 'the marked pair');
    const [ax, ay, bx, by] = pair.match.slice(1).map(Number);
    await page.waitForTimeout(1500);
    await game.click([ax, ay]);
    await page.waitForTimeout(400);
    const taken = game.mark;
    await game.click([bx, by]);
    await game.waitFor(/^tut_curr_msg= 3$/, taken, 'the next lesson after the marked pair');
    await game.savedInStorage(taken, 'the unfinished level kept');
    await screenshot('web_level1.png');

    // The page again: what was saved is back. The browser window is made wider: the game follows
    // it, filling the page between bars.
    const reloaded = game.mark;
    await page.reload();
    const again = await game.waitFor(/^Title screen ready$/, reloaded, 'the title after the reload');
    await page.setViewportSize({ width: 1280, height: 720 });
    await page.waitForTimeout(1500);
    const [width, height, ratio] = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
    if (width !== Math.round(1280 * ratio) || height !== Math.round(720 * ratio))
      await game.fail(`the canvas draws ${width} x ${height} pixels in a 1280 x 720 page`);
    await game.clickUntil(AT.play, screenLine(SCREEN.title, SCREEN.packs), 'the player kept: Play goes to the packs');
    if (game.find(/newname==/, again.index) || game.find(screenLine(SCREEN.title, SCREEN.comic), again.index))
      await game.fail('the player was asked for again');

    // Full screen is the browser's. The player's (a new player's, as the desktop game opens) came
    // with the first click; F11 leaves and enters it; when the browser leaves it by itself (its
    // Escape), the game's switch follows, so that one F11 brings it back.
    const fullScreen = async (wanted, what) => {
      for (let i = 0; i < 40; ++i) {
        if (await page.evaluate(() => document.fullscreenElement === canvas) === wanted) return;
        await page.waitForTimeout(100);
      }
      await game.fail(`${what}: the page is ${wanted ? 'not ' : ''}in full screen`);
    };
    await fullScreen(true, "the player's full screen after the first click");
    await page.keyboard.press('F11');
    await fullScreen(false, 'F11 in full screen');
    await page.keyboard.press('F11');
    await fullScreen(true, 'F11 in the page');
    await page.evaluate(() => document.exitFullscreen());
    await fullScreen(false, "the browser's own way out");
    await page.waitForTimeout(500);
    await page.keyboard.press('F11');
    await fullScreen(true, "F11 after the browser's way out");
    step('full screen through the browser');

    await game.clickUntil(AT.pack1, screenLine(SCREEN.packs, SCREEN.levels), 'the first pack after the reload');
    await game.clickUntil(AT.level1, screenLine(SCREEN.levels, SCREEN.levelStart), 'level 1 after the reload');
    await game.clickUntil(AT.resume, /^continue level pk1lv1\.xml$/, 'Continue for the unfinished level');
    await game.waitFor(screenLine(SCREEN.levelStart, SCREEN.game), reloaded, 'the continued level');
    await page.waitForTimeout(1500);
    step('the player and the unfinished level were kept across the reload');

    const won = game.mark;
    await page.keyboard.press('u');
    await game.waitFor(/^win right now$/, won, 'the debug key U');
    await game.waitFor(screenLine(SCREEN.game, SCREEN.levelComplete), won, 'the level-complete panel');
    // Each trophy the win brings waits in its box for an OK (Enter), which saves the player.
    for (let from = won, trophies = 0; ; ++trophies) {
      const box = await game.lookFor(/^trophy (\d+) awarded$/, from, 3000);
      if (!box) break;
      if (trophies > 30) await game.fail('trophies without end');
      await page.waitForTimeout(1200);
      from = game.mark;
      await page.keyboard.press('Enter');
      await game.savedInStorage(from, `trophy ${box.match[1]} confirmed`);
    }
    await page.waitForTimeout(1500);
    await screenshot('web_level_complete.png');

    const missing = game.lines.find((line) => /No resource|Resource error/.test(line));
    if (missing) await game.fail(`a resource is missing: ${missing}`);
    game.saveLog();
  } finally {
    await browser.close();
  }
}

// A browser without WebGL 2 gets the page's line on what to do instead of a game that cannot draw.
async function withoutWebGl2(url) {
  const plain = await launchChromium(modules, ['--disable-webgl2']);
  try {
    const page = await plain.newPage({ viewport: { width: GAME.width, height: GAME.height } });
    await page.goto(url);
    const said = await page.waitForFunction(() => {
      const line = document.getElementById('line').textContent;
      return /WebGL 2/.test(line) && !document.getElementById('cover').classList.contains('hidden') && line;
    }, null, { timeout: 20000 }).then((line) => line.jsonValue(), () => null);
    if (!said) throw new Error('a browser without WebGL 2 was not told what to do');
    await page.screenshot({ path: path.join(output, 'web_no_webgl2.png') });
    step(`without WebGL 2: "${said}"`);
  } finally {
    await plain.close();
  }
}

// Data that arrives damaged stops the start: the page says why in the game's own words, and the
// cover with them stays, where a blank page would leave the player guessing.
async function withDamagedData(url, site) {
  const data = fs.readFileSync(path.join(site, 'amberfall.data'));
  data.fill(0, 1024, data.length - 1024);
  const browser = await launchChromium(modules);
  try {
    const page = await browser.newPage({ viewport: { width: GAME.width, height: GAME.height } });
    await page.route('**/amberfall.data', (route) => route.fulfill({ body: data, contentType: 'application/octet-stream' }));
    await page.goto(url);
    const said = await page.waitForFunction(() => {
      const line = document.getElementById('line').textContent;
      return /^Amberfall cannot run: /.test(line) && !document.getElementById('cover').classList.contains('hidden') && line;
    }, null, { timeout: 30000 }).then((line) => line.jsonValue(), () => null);
    // A new player's full screen, asked for before the start failed, must not come over the line.
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(output, 'web_damaged_data.png') });
    if (!said) {
      const line = await page.evaluate(() => document.getElementById('line').textContent);
      throw new Error(`damaged data was not told on the page, which says "${line}" (picture web_damaged_data.png)`);
    }
    if (await page.evaluate(() => document.fullscreenElement !== null))
      throw new Error('the game went to full screen over the line that says why it cannot run (picture web_damaged_data.png)');
    step(`with damaged data: "${said}"`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`browser test FAILED: ${error.message}`);
  process.exit(1);
});
