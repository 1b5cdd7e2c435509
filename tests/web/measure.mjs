// The figures of docs/web.md: what the game weighs on the wire, and how soon it plays.
//
// Each run takes a fresh Chromium profile (a phone, 390 x 844 at 3 device pixels) and makes a
// first visit (every file from serve.mjs) and then a second one in a new tab of the same
// profile (every file from the service worker's cache). Each visit is timed from navigation to
// the first drawn frame and to the story's continue button showing, and the bytes that came
// over the network before the first frame are added up. Two profiles: "throttled" is a slow
// phone on a slow link, as Chromium's DevTools make it (the processor 4 times slower, Fast 3G:
// 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip); "none" is this machine as it is.
//
// Then the game played on a slow phone (the processor 4 times slower, the link as it is), once
// for each device pixel ratio asked (3 unless told: the canvas has the device's pixels up to two
// per CSS pixel, so a phone of 3 shows a canvas of 2 stretched): from the tap on the story's
// continue button to the welcome screen, and the intervals between the page's frames through a
// fight (see play()), as many runs as the visits.
//
//   cd tests/web && npm run measure [-- --runs 5] [-- --profiles throttled,none] [-- --no-story]
//   TIVLO_WEB_DIR=/some/other/build-web npm run measure     measures another build
// --no-story stops each visit at its first frame (no continue button figures; much quicker).
// --no-play leaves out the game played; --play-only measures that alone; --ratios 3,2 the ratios
// played at; --shots DIR keeps a screenshot of the fight at each ratio.
import fs from 'node:fs';
import path from 'node:path';
import {
  buildDir, entity, launchPhone, playBestWord, startServer, tap, waitFor, waitForFirstFrame,
  waitForScreen,
} from './lib.mjs';

const PROFILES = {
  throttled: { cpu: 4, downBitsPerS: 1.6e6, upBitsPerS: 750e3, rttMs: 150 },
  none: null,
};

function options() {
  const opt = { runs: 5, profiles: ['throttled', 'none'], story: true, play: true, visits: true,
    ratios: [3], shots: null };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--runs') opt.runs = Number(argv[++i]);
    else if (argv[i] === '--profiles') opt.profiles = String(argv[++i]).split(',');
    else if (argv[i] === '--no-story') opt.story = false;
    else if (argv[i] === '--no-play') opt.play = false;
    else if (argv[i] === '--play-only') opt.visits = false;
    else if (argv[i] === '--ratios') opt.ratios = String(argv[++i]).split(',').map(Number);
    else if (argv[i] === '--shots') opt.shots = path.resolve(String(argv[++i]));
    else if (/^\d+$/.test(argv[i])) opt.runs = Number(argv[i]);
    else usage();
  }
  if (!(opt.runs >= 1) || opt.profiles.some((p) => !(p in PROFILES)) ||
      opt.ratios.some((r) => !(r > 0))) usage();
  return opt;
}

function usage() {
  console.error('usage: measure.mjs [--runs N] [--profiles throttled,none] [--no-story] [--no-play] ' +
    '[--play-only] [--ratios 3,2] [--shots DIR]');
  process.exit(2);
}

const opt = options();

// --- What the files weigh ---------------------------------------------------------------------

const sizes = JSON.parse(fs.readFileSync(path.join(buildDir, 'sizes.json'), 'utf8'));

function group(file) {
  if (file === 'dicto.img') return 'dictionary';
  if (file === 'commun.img') return 'common words (fetched once the dictionary is in)';
  if (file.startsWith('sounds/')) return file.endsWith('.mp3') ? 'sounds (MP3, Safari < 18.4)' : 'sounds (Ogg)';
  if (file.startsWith('icons/') || file === 'manifest.webmanifest' || /^fonts\/.*\.txt$/.test(file) ||
      file === 'sw.js') return 'icons, manifest, worker, licences';
  if (file === 'tivlo.wasm' || file === 'tivlo.js') return 'game: wasm + JS';
  if (file === 'art.json') return 'game: art, the first screen\'s';
  if (file === 'art-rest.json') return 'game: art, the rest (after the first frame)';
  if (file.startsWith('fonts/')) return 'game: fonts';
  return 'game: page';
}

const totals = {};
for (const [file, s] of Object.entries(sizes)) {
  const g = (totals[group(file)] ||= { raw: 0, gzip: 0, brotli: 0 });
  g.raw += s.raw;
  g.gzip += s.gzip;
  g.brotli += s.brotli;
}
const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
console.log(`build ${buildDir}\n`);
console.log('| files | raw | gzip -9 | brotli 11 |\n|---|---:|---:|---:|');
const game = { raw: 0, gzip: 0, brotli: 0 };
for (const [name, t] of Object.entries(totals).sort()) {
  console.log(`| ${name} | ${kib(t.raw)} | ${kib(t.gzip)} | ${kib(t.brotli)} |`);
  if (name.startsWith('game')) for (const k of Object.keys(game)) game[k] += t[k];
}
console.log(`| **game without the dictionary** | ${kib(game.raw)} | ${kib(game.gzip)} | ${kib(game.brotli)} |`);

// --- One visit --------------------------------------------------------------------------------

async function throttle(context, page, profile) {
  if (!profile) return;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: profile.rttMs,
    downloadThroughput: profile.downBitsPerS / 8,
    uploadThroughput: profile.upBitsPerS / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
}

// Once the first frame is drawn, every later drawn frame from 15 s on looks for the continue
// button in the game's state; the time of the first frame that shows it is kept.
function watchForContinue() {
  const host = self.TivloHost;
  const end = host.end.bind(host);
  self.tivloContinueMs = null;
  host.end = () => {
    end();
    const t = performance.now();
    if (self.tivloContinueMs !== null || t - self.tivlo.firstFrameMs < 15000) return;
    const d = JSON.parse(self.tivlo.dump());
    if (d.entities.some((e) => e.name === 'continueracc' && e.visible)) self.tivloContinueMs = t;
  };
}

// The first frame waited for from inside the page. Playwright's waitForFunction would first
// compile its own injected script there (some 40-80 ms of the throttled main thread, right as
// the game starts), and the figure would count that too.
async function firstFrameDrawn(page, ms) {
  const drawn = page.evaluate(() => new Promise((resolve) => {
    const look = () => (self.tivlo && self.tivlo.firstFrameMs !== null ? resolve() : setTimeout(look, 20));
    look();
  }));
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`no first frame in ${ms} ms`)), ms);
  });
  try {
    await Promise.race([drawn, late]);
  } finally {
    clearTimeout(timer);
  }
}

async function visit(context, page, url, profile) {
  await throttle(context, page, profile);
  await page.goto(url);
  await firstFrameDrawn(page, 120000);
  const result = await page.evaluate(() => {
    const first = self.tivlo.firstFrameMs;
    const nav = performance.getEntriesByType('navigation')[0];
    const entries = [nav, ...performance.getEntriesByType('resource')];
    const before = entries.filter((r) => r.responseEnd <= first);
    return {
      firstFrameMs: first,
      // What the first frame waited on: the page's marks (the game's script run, its code
      // instantiated, the art, the story's face, the saves read), ms from navigation.
      marks: Object.fromEntries(performance.getEntriesByType('mark')
        .filter((m) => m.startTime <= first).map((m) => [m.name.replace(/^tivlo-/, ''), m.startTime])),
      bytes: before.reduce((a, r) => a + (r.transferSize || 0), 0),
      files: before.filter((r) => r.transferSize > 0).map((r) => new URL(r.name).pathname.slice(1) || 'index.html'),
    };
  });
  // When a word can first be checked: the dictionary in and read.
  await page.waitForFunction(() => self.tivlo.dictionaryReadyMs !== null, null, { timeout: 120000, polling: 200 });
  result.dictionaryReadyMs = await page.evaluate(() => self.tivlo.dictionaryReadyMs);
  // The main thread's work between the dictionary's bytes in and a word checkable.
  result.dictionaryLoadMs = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
    return at('tivlo-dictionary-indexed') - at('tivlo-dictionary');
  });
  if (opt.story) {
    await page.evaluate(watchForContinue);
    await page.waitForFunction(() => self.tivloContinueMs !== null, null, { timeout: 120000, polling: 500 });
    result.continueMs = await page.evaluate(() => self.tivloContinueMs);
  }
  return result;
}

// --- The game played -------------------------------------------------------------------------

// Kept in the page from the story on: the long tasks of the main thread (50 ms or more, as the
// browser reports them), the frames the game drew (when, and on which screen once asked), and
// the time of each touch.
function watchThePage() {
  const w = (self.tivloWatch = { tasks: [], drawn: [], touches: [], screens: false, frames: [] });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) w.tasks.push([e.startTime, e.duration]);
  }).observe({ entryTypes: ['longtask'] });
  addEventListener('touchstart', (e) => w.touches.push(e.timeStamp), { capture: true });
  const host = self.TivloHost;
  const end = host.end.bind(host);
  host.end = () => {
    const drew = end();
    const t = performance.now();
    w.drawn.push(w.screens ? [t, JSON.parse(self.tivlo.dump()).screen] : [t, null]);
    return drew;
  };
}

// The intervals between the page's animation frames for `ms`, as requestAnimationFrame sees them.
function recordFrames(ms) {
  return new Promise((resolve) => {
    const times = [];
    const start = performance.now();
    const step = (t) => {
      times.push(t);
      if (t - start < ms) requestAnimationFrame(step);
      else resolve(times);
    };
    requestAnimationFrame(step);
  });
}

const percentile = (a, p) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN;
};

// One phone at that device pixel ratio, its processor 4 times slower, on a fresh profile: the
// story to its continue button, a tap on it, the welcome screen, a fight of chapter 1. Then:
// - welcomeMs: from the tap on the continue button (the touch's own time) to the end of the
//   first frame the game drew on the welcome screen; longestTaskMs: the longest task of the main
//   thread in the 3 s after the tap (a tap on the welcome screen is taken once it is drawn and
//   no task holds the thread: by welcomeMs + longestTaskMs at the latest);
// - the fight: the intervals between the page's frames over 12 s in which a word is played
//   (its run, blow and the monster's strike), their median and 99th percentile, and how many of
//   those frames the game drew (a frame that would draw the same picture is not drawn);
// - the canvas's backing store, in pixels.
async function play(ratio) {
  const phone = await launchPhone({ deviceScaleFactor: ratio });
  try {
    const page = phone.context.pages()[0] || await phone.context.newPage();
    const cdp = await phone.context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(server.url + '?seed=1');
    await waitForFirstFrame(page, 120000);
    await page.evaluate(watchThePage);
    await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
      { timeout: 120000, what: 'the continue button' });
    // The words can be checked before the welcome screen, as on any visit but the slowest.
    await page.waitForFunction(() => self.tivlo.dictionaryReady, null, { timeout: 120000 });
    await page.evaluate(() => { self.tivloWatch.screens = true; });
    await tap(page, 'continueracc');
    await waitForScreen(page, 'roomacceuil', 30000);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const welcome = await page.evaluate(() => {
      const w = self.tivloWatch;
      w.screens = false;
      const tapped = w.touches.at(-1);
      const drawn = w.drawn.find(([t, screen]) => t > tapped && screen === 'roomacceuil');
      const after = w.tasks.filter(([start, d]) => start + d > tapped && start < tapped + 3000);
      return {
        welcomeMs: drawn ? drawn[0] - tapped : null,
        longestTaskMs: Math.max(0, ...after.map(([, d]) => d)),
      };
    });
    await tap(page, 'start');
    await waitForScreen(page, 'roomchapritre');
    await tap(page, 'boutonchap1');
    await waitForScreen(page, 'roomcombat');
    const drawnBefore = await page.evaluate(() => self.tivloWatch.drawn.length);
    const frames = page.evaluate(recordFrames, 12000);
    await playBestWord(page);
    const times = await frames;
    const drawn = await page.evaluate((from) => self.tivloWatch.drawn.slice(from).length, drawnBefore);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    if (opt.shots) {
      fs.mkdirSync(opt.shots, { recursive: true });
      await page.screenshot({ path: path.join(opt.shots, `fight-dpr${ratio}.png`) });
    }
    return {
      ratio, ...welcome, canvas,
      frameP50Ms: percentile(gaps, 0.5), frameP99Ms: percentile(gaps, 0.99),
      frameMaxMs: Math.max(...gaps), frames: times.length, drawn,
    };
  } finally {
    await phone.close();
  }
}

// --- The runs ---------------------------------------------------------------------------------

const server = await startServer();
const figures = {};  // profile -> visit -> [results]
const played = [];   // one per ratio, from play()
try {
  for (const name of opt.visits ? opt.profiles : []) {
    const profile = PROFILES[name];
    figures[name] = { first: [], second: [] };
    for (let i = 0; i < opt.runs; i++) {
      const phone = await launchPhone();
      try {
        const page = phone.context.pages()[0] || await phone.context.newPage();
        const sentBefore = server.requests.length;
        figures[name].first.push(await visit(phone.context, page, server.url, profile));
        // The service worker holds every file before the second visit. What the whole first
        // visit cost: the bytes the server sent (bodies), and the storage the browser uses.
        await page.evaluate(() => self.tivlo.offlineReady);
        const first = figures[name].first.at(-1);
        first.sent = server.requests.slice(sentBefore).reduce((a, r) => a + r.bytes, 0);
        first.stored = await page.evaluate(async () => (await navigator.storage.estimate()).usage);
        const again = await phone.context.newPage();
        await page.close();
        figures[name].second.push(await visit(phone.context, again, server.url, profile));
      } finally {
        await phone.close();
      }
      const last = (v) => figures[name][v].at(-1);
      console.error(`${name} run ${i + 1}: first frame ${Math.round(last('first').firstFrameMs)} / ` +
        `${Math.round(last('second').firstFrameMs)} ms` +
        (opt.story ? `, continue ${Math.round(last('first').continueMs)} / ${Math.round(last('second').continueMs)} ms` : '') +
        `, ${last('first').bytes} / ${last('second').bytes} bytes`);
    }
  }
  for (let i = 0; i < (opt.play ? opt.runs : 0); i++) {
    for (const ratio of opt.ratios) {
      played.push(await play(ratio));
      console.error(`played at ${ratio} device pixels: ${JSON.stringify(played.at(-1))}`);
    }
  }
} finally {
  server.stop();
}

// --- The table --------------------------------------------------------------------------------

const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const seconds = (ms) => (ms / 1000).toFixed(2);
const range = (a, f) => `${f(median(a))} (${f(Math.min(...a))}–${f(Math.max(...a))})`;
const kB = (b) => (b / 1024).toFixed(0);

function printPlayed() {
  if (!played.length) return;
  const ms = (n) => (n === null ? '–' : n.toFixed(0));
  console.log('\nPlayed on a phone 4 times slower (the link as it is), ms; the fight over 12 s with a ' +
    'word played\n');
  console.log('| device pixels | backing store | CONTINUER → welcome drawn | longest task in the 3 s after | ' +
    'fight: frame interval p50 / p99 / longest | frames drawn by the game / page frames |');
  console.log('|---:|---:|---:|---:|---:|---:|');
  for (const p of played) {
    console.log(`| ${p.ratio} | ${p.canvas[0]} x ${p.canvas[1]} | ${ms(p.welcomeMs)} | ${ms(p.longestTaskMs)} | ` +
      `${ms(p.frameP50Ms)} / ${ms(p.frameP99Ms)} / ${ms(p.frameMaxMs)} | ${p.drawn} / ${p.frames} |`);
  }
  for (const ratio of opt.ratios) {
    const runs = played.filter((p) => p.ratio === ratio);
    const f = (key) => range(runs.map((p) => p[key]).filter((v) => v !== null), ms);
    console.log(`\nat ${ratio} device pixels, median (lowest–highest) of ${runs.length}: welcome drawn ` +
      `${f('welcomeMs')}, longest task ${f('longestTaskMs')}, frame interval p50 ${f('frameP50Ms')}, ` +
      `p99 ${f('frameP99Ms')}`);
  }
}
if (!opt.visits) {
  printPlayed();
  process.exit(0);
}

console.log(`\n${opt.runs} runs each, median (lowest–highest); times in seconds from navigation, ` +
  'bytes in KiB as sent (headers included)\n');
console.log('| profile | visit | first frame | continue button | continue after first frame | KiB before first frame |');
console.log('|---|---|---:|---:|---:|---:|');
for (const [name, visits] of Object.entries(figures)) {
  for (const [v, list] of Object.entries(visits)) {
    const ff = list.map((r) => r.firstFrameMs);
    const cont = opt.story ? range(list.map((r) => r.continueMs), seconds) : '–';
    const gap = opt.story ? range(list.map((r) => r.continueMs - r.firstFrameMs), seconds) : '–';
    console.log(`| ${name} | ${v} | ${range(ff, seconds)} | ${cont} | ${gap} | ${range(list.map((r) => r.bytes), kB)} |`);
  }
}
console.log('\n| profile | visit | a word can be checked (dictionaryReadyMs) | its load on the main thread |\n' +
  '|---|---|---:|---:|');
for (const [name, visits] of Object.entries(figures)) {
  for (const [v, list] of Object.entries(visits)) {
    console.log(`| ${name} | ${v} | ${range(list.map((r) => r.dictionaryReadyMs), seconds)} | ` +
      `${range(list.map((r) => r.dictionaryLoadMs), (ms) => ms.toFixed(0) + ' ms')} |`);
  }
}
for (const [name, visits] of Object.entries(figures)) {
  for (const [v, list] of Object.entries(visits)) {
    const names = [...new Set(list.flatMap((r) => Object.keys(r.marks)))];
    const at = names.map((m) => [m, median(list.map((r) => r.marks[m]).filter((t) => t !== undefined))])
      .sort((a, b) => a[1] - b[1]).map(([m, t]) => `${m} ${seconds(t)}`);
    console.log(`\n${name}, ${v} visit, before the first frame (median s): ${at.join(', ')}`);
  }
}
for (const [name, visits] of Object.entries(figures)) {
  console.log(`\n${name}: the first visit, until the service worker holds the game, had ` +
    `${range(visits.first.map((r) => r.sent), kB)} KiB sent by the server; the browser then ` +
    `keeps ${range(visits.first.map((r) => r.stored), kB)} KiB for the site (cache and saves)`);
}
const profile = PROFILES.throttled;
if (figures.throttled) {
  // The link's floor: the bytes of the first visit's first frame at the link's rate, plus one
  // round trip for the page, one for its scripts, one for what the scripts fetch.
  const bytes = median(figures.throttled.first.map((r) => r.bytes));
  const floor = bytes * 8 / profile.downBitsPerS * 1000 + 3 * profile.rttMs;
  console.log(`\nthe link's floor for the throttled first visit: ${seconds(floor)} s ` +
    `(${kB(bytes)} KiB at 1.6 Mbit/s and 3 round trips of ${profile.rttMs} ms)`);
  console.log('files before the first frame (throttled, first visit): ' +
    figures.throttled.first[0].files.join(', '));
}
printPlayed();
