// What the browser build costs, as bench/idle.sh measures the desktop game: in Debian's headless
// Chromium (software WebGL 2, SwiftShader), the time from the page's load to the title taking
// clicks, then on the title and on the play screen of level 1 (a new player under the tutorial),
// after a settling time, over a window of seconds: the CPU the browser used (percent of one core;
// the page's renderer process, the GPU process that rasterises, and all of Chromium), the frames
// the page was given, and the page's script time (the game's passes) per frame. Builds nothing:
// scripts/web build makes the site, scripts/web test the modules folder.
//
//   node bench/web_idle.mjs SITE_FOLDER MODULES_FOLDER [SETTLE_SECONDS [WINDOW_SECONDS [LOADS]]]
// Output: one "name value" line per figure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { AT, GAME, GamePage, launchChromium, startServer } from '../tests/web/page_driver.mjs';

const [site, modules, settleArg, windowArg, loadsArg] = process.argv.slice(2);
if (!site || !modules) {
  console.error('usage: web_idle.mjs SITE_FOLDER MODULES_FOLDER [SETTLE_SECONDS [WINDOW_SECONDS [LOADS]]]');
  process.exit(2);
}
const settle = Number(settleArg || 5) * 1000, window = Number(windowArg || 10) * 1000, loads = Number(loadsArg || 3);
const ticksPerSecond = 100;  // USER_HZ of /proc/PID/stat on Linux

// The browser playwright started: a child of this process.
function browserProcess() {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === process.pid && /chrom/.test(fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8'))) return Number(entry);
    } catch {
      // The process ended while it was read.
    }
  }
  throw new Error('no browser process under this one');
}

// utime + stime of every process under root, by Chromium's process type.
function cpuTicks(root) {
  const children = new Map();
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8'))?.[1] || 'browser';
      stats.set(Number(entry), { type, ticks: Number(fields[11]) + Number(fields[12]) });
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // The process ended while it was read.
    }
  }
  const sums = { all: 0 };
  const walk = (pid) => {
    const stat = stats.get(pid);
    if (stat) {
      sums[stat.type] = (sums[stat.type] || 0) + stat.ticks;
      sums.all += stat.ticks;
    }
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(root);
  return sums;
}

async function measure(name, page, browserPid) {
  await page.waitForTimeout(settle);
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const script = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
  const frames = () => page.evaluate(() => window.benchFrames);
  await page.evaluate(() => {
    if (window.benchFrames !== undefined) return;
    window.benchFrames = 0;
    const count = () => { ++window.benchFrames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const before = cpuTicks(browserPid), scriptBefore = await script(), framesBefore = await frames();
  await page.waitForTimeout(window);
  const after = cpuTicks(browserPid), scriptAfter = await script(), framesAfter = await frames();
  const percent = (type) => (100 * ((after[type] || 0) - (before[type] || 0)) / ticksPerSecond / (window / 1000)).toFixed(1);
  const shown = framesAfter - framesBefore;
  console.log(`${name}_cpu_percent_all ${percent('all')}`);
  console.log(`${name}_cpu_percent_renderer ${percent('renderer')}`);
  console.log(`${name}_cpu_percent_gpu ${percent('gpu-process')}`);
  console.log(`${name}_frames_per_second ${(shown / (window / 1000)).toFixed(1)}`);
  console.log(`${name}_script_ms_per_frame ${(1000 * (scriptAfter - scriptBefore) / Math.max(1, shown)).toFixed(2)}`);
}

async function main() {
  const output = fs.mkdtempSync(path.join(os.tmpdir(), 'web-idle-'));
  const server = await startServer(site);
  const browser = await launchChromium(modules);
  const browserPid = browserProcess();
  try {
    const times = [];
    for (let i = 0; i < loads; ++i) {
      const context = await browser.newContext({ viewport: { width: GAME.width, height: GAME.height } });
      const page = await context.newPage();
      const game = new GamePage(page, output);
      const began = Date.now();
      await page.goto(server.url);
      await game.waitFor(/^Title screen ready$/, 0, 'the title');
      times.push(Date.now() - began);
      if (i < loads - 1) {
        await context.close();
        continue;
      }
      console.log(`title_interactive_ms ${times.join(' ')}`);
      await measure('first_screen', page, browserPid);
      const from = game.mark;
      await game.click(AT.play);
      await game.nameNewPlayerAndPlayLevel1('Idle', from);
      await measure('play_screen', page, browserPid);
    }
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(output, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web_idle: ${error.message}`);
  process.exit(1);
});
