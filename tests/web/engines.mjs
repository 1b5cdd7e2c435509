// One phone, three browser engines: the same few calls drive Debian's Chromium (Playwright),
// Firefox ESR (Puppeteer over WebDriver BiDi) and WebKitGTK's MiniBrowser (Selenium over
// WebKitWebDriver, in a private Xvfb screen). A test file that opens its phone with
// openPhone() runs on every engine tests/web/run.sh is asked for; the engine comes from
// TIVLO_ENGINE (chromium when unset).
//
//   const phone = await openPhone();            390 x 844 CSS pixels, 3 device pixels each
//   openPhone({ reducedMotion: true })          a device set to less motion
//   await phone.goto(url); await phone.reload();
//   await phone.evaluate(fn, arg)               fn runs in the page; its result, as JSON
//   await phone.waitForFunction(fn, arg, { timeout })
//   await phone.tapAt(x, y)                     a finger's tap at a point of the page (CSS px)
//   await phone.screenshot(file)
//   await phone.consoleProblems()               console errors and uncaught errors so far
//   await phone.close()
//   phone.engine, phone.width, phone.height, phone.dpr, phone.native (the driver's own page)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const engine = process.env.TIVLO_ENGINE || 'chromium';
if (!ENGINES.includes(engine)) throw new Error(`TIVLO_ENGINE=${engine}: not one of ${ENGINES}`);

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- What the engines share --------------------------------------------------------------------

// Children of this process (Xvfb, the window manager, the sound server, the drivers), ended
// when it ends, however it ends.
const children = new Set();
function startChild(cmd, args, options = {}) {
  const child = spawn(cmd, args, { stdio: ['ignore', 'ignore', 'pipe'], ...options });
  children.add(child);
  child.on('exit', () => children.delete(child));
  child.stderrText = '';
  child.stderr?.on('data', (d) => { child.stderrText = (child.stderrText + d).slice(-4000); });
  return child;
}
function endChild(child) {
  if (child && child.exitCode === null && child.signalCode === null) child.kill();
}
process.on('exit', () => { for (const c of children) endChild(c); });
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    for (const c of children) endChild(c);
    process.exit(128 + (signal === 'SIGINT' ? 2 : 15));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function until(what, test, timeout = 15000) {
  const start = Date.now();
  for (;;) {
    if (await test()) return;
    if (Date.now() - start > timeout) throw new Error('waited for ' + what);
    await sleep(50);
  }
}

// Firefox and WebKit play into PulseAudio: a server of our own with a silent sink, so that an
// audio context can run on a machine with no sound card (Chromium has its own silent output).
let pulse = null;
async function soundServer() {
  if (pulse) return pulse;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tivlo-pulse-'));
  const socket = path.join(dir, 'native');
  const child = startChild('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1',
    '--use-pid-file=no', '--disable-shm=yes', '-L', 'module-null-sink sink_name=tivlo',
    '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir },
    stdio: ['ignore', 'ignore', fs.openSync(path.join(dir, 'log'), 'w')] });
  // It lives as long as the tests and keeps none of them waiting at the end.
  child.unref();
  await until('PulseAudio', () => fs.existsSync(socket) || child.exitCode !== null);
  if (child.exitCode !== null) {
    throw new Error('pulseaudio ended: ' + fs.readFileSync(path.join(dir, 'log'), 'utf8'));
  }
  pulse = { env: { PULSE_SERVER: 'unix:' + socket } };
  process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
  return pulse;
}

// A private X screen of exactly the phone's device pixels, with a window manager so that a
// full-screen window fills it.
async function xScreen(width, height) {
  const fd = 3;
  const xvfb = startChild('Xvfb', ['-displayfd', String(fd), '-screen', '0', `${width}x${height}x24`,
    '-nolisten', 'tcp', '-noreset'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[fd].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb ended: ' + xvfb.stderrText)));
  });
  const wm = startChild('openbox', ['--sm-disable'], { env: { ...process.env, DISPLAY: display } });
  await sleep(300);
  return { display, close: () => { endChild(wm); endChild(xvfb); } };
}

// In-page: console errors and uncaught errors kept in a list the tests read (WebKitGTK's driver
// hands no console over). Installed on each load once the page has parsed its scripts.
function keepProblems() {
  if (self.tivloProblems) return;
  const list = (self.tivloProblems = []);
  const error = console.error.bind(console);
  console.error = (...a) => {
    list.push('console.error: ' + a.map(String).join(' '));
    error(...a);
  };
  addEventListener('error', (e) => list.push('page error: ' + e.message));
  addEventListener('unhandledrejection', (e) => list.push('page error: ' + String(e.reason)));
}

// --- Chromium: Playwright ----------------------------------------------------------------------

async function chromiumPhone({ width, height, dpr, reducedMotion }) {
  const { chromium } = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tivlo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width, height },
    deviceScaleFactor: dpr,
    hasTouch: true,
    isMobile: true,
    locale: 'fr-FR',
    reducedMotion: reducedMotion ? 'reduce' : 'no-preference',
  });
  const page = context.pages()[0] || await context.newPage();
  return Object.assign(drivenPage(page, () => context.close(), profile), { context });
}

// The phone over a page of Playwright's or Puppeteer's, which drive it alike; closing it
// closes its browser (endBrowser) and removes its profile.
function drivenPage(page, endBrowser, profile) {
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console.error: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  return {
    native: page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    tapAt: (x, y) => page.touchscreen.tap(x, y),
    screenshot: (file) => page.screenshot({ path: file }),
    consoleProblems: async () => [...problems],
    async close() {
      await endBrowser();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// --- Firefox: Puppeteer over WebDriver BiDi ----------------------------------------------------

async function firefoxPhone({ width, height, dpr, reducedMotion }) {
  const puppeteer = (await import('puppeteer-core')).default;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tivlo-firefox-'));
  const sound = await soundServer();
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    userDataDir: profile,
    env: { ...process.env, ...sound.env },
    extraPrefsFirefox: {
      'intl.accept_languages': 'fr-FR,fr',
      'dom.w3c_touch_events.enabled': 1,
      'browser.shell.checkDefaultBrowser': false,
      'ui.prefersReducedMotion': reducedMotion ? 1 : 0,
    },
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  return drivenPage(page, () => browser.close(), profile);
}

// --- WebKit: Selenium, WebKitWebDriver and MiniBrowser under Xvfb -------------------------------

async function webkitPhone({ width, height, dpr, reducedMotion }) {
  const { Builder } = await import('selenium-webdriver');
  const { Command } = await import('selenium-webdriver/lib/command.js');
  const sound = await soundServer();
  const screen = await xScreen(width * dpr, height * dpr);
  const port = await freePort();
  // GDK_SCALE makes every CSS pixel dpr device pixels; the full-screen window is the phone.
  // WebKitGTK takes less motion from GTK's animations setting, in a settings file of its own.
  const config = fs.mkdtempSync(path.join(os.tmpdir(), 'tivlo-gtk-'));
  fs.mkdirSync(path.join(config, 'gtk-3.0'));
  fs.writeFileSync(path.join(config, 'gtk-3.0', 'settings.ini'),
    `[Settings]\ngtk-enable-animations=${reducedMotion ? 'false' : 'true'}\n`);
  const env = { ...process.env, ...sound.env, DISPLAY: screen.display, GDK_SCALE: String(dpr),
    LANG: 'fr_FR.UTF-8', LANGUAGE: 'fr', XDG_CONFIG_HOME: config,
    // With no GPU, WebKitGTK's compositor paints the 1170 x 2532 canvas about 3 times a
    // second under Xvfb; without it, about 14.
    WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  const drv = startChild(WEBKIT_DRIVER, ['--port=' + port], { env });
  const server = `http://127.0.0.1:${port}`;
  await until('WebKitWebDriver', () => fetch(server + '/status').then((r) => r.ok, () => false));
  const driver = await new Builder().usingServer(server).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation', '--full-screen'] },
  }).build();
  await driver.manage().setTimeouts({ script: 60000 });
  const run = async (fn, arg) => {
    const out = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn})(arguments[0]))
         .then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`,
      arg === undefined ? null : arg);
    if (out && 'error' in out) throw new Error('in the page: ' + out.error);
    return out ? out.ok : null;
  };
  const loaded = async () => {
    await until('the page', () => driver.executeScript('return document.readyState !== "loading"'), 30000);
    await run(keepProblems);
  };
  const early = [];
  return {
    native: driver,
    async goto(url) {
      await driver.get(url);
      await loaded();
    },
    async reload() {
      early.push(...await run(() => self.tivloProblems || []).catch(() => []));
      await driver.navigate().refresh();
      await loaded();
    },
    evaluate: run,
    // WebKitGTK's driver turns a touch pointer into the mouse; the game takes both.
    tapAt: (x, y) => driver.execute(new Command('actions').setParameter('actions', [{
      type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 30 }, { type: 'pointerUp', button: 0 }],
    }])),
    // WebKitGTK's snapshot waits for a paint that changes something, and a still screen (the
    // game draws no frame whose picture is the last one's) never gives one: a dot in a corner,
    // almost transparent, whose opacity changes every frame, paints while the picture is taken.
    async screenshot(file) {
      await run(() => {
        const dot = document.createElement('div');
        dot.id = 'tivlo-shot-dot';
        dot.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;background:#000;pointer-events:none';
        document.body.appendChild(dot);
        let n = 0;
        const step = () => {
          dot.style.opacity = n++ % 2 ? '0.02' : '0.03';
          self.tivloShotFrame = requestAnimationFrame(step);
        };
        step();
      });
      let timer;
      try {
        const shot = await Promise.race([driver.takeScreenshot(), new Promise((_, fail) => {
          timer = setTimeout(() => fail(new Error('WebKit took no picture in 60 s')), 60000);
        })]);
        fs.writeFileSync(file, Buffer.from(shot, 'base64'));
      } finally {
        clearTimeout(timer);
        await run(() => {
          cancelAnimationFrame(self.tivloShotFrame);
          document.getElementById('tivlo-shot-dot')?.remove();
        });
      }
    },
    consoleProblems: async () => [...early, ...await run(() => self.tivloProblems || [])],
    async close() {
      await driver.quit().catch(() => {});
      endChild(drv);
      screen.close();
      fs.rmSync(config, { recursive: true, force: true });
    },
  };
}

// --- The phone ---------------------------------------------------------------------------------

export async function openPhone({ width = 390, height = 844, dpr = 3, reducedMotion = false } = {}) {
  const make = { chromium: chromiumPhone, firefox: firefoxPhone, webkit: webkitPhone }[engine];
  const phone = await make({ width, height, dpr, reducedMotion });
  return Object.assign(phone, {
    engine,
    width,
    height,
    dpr,
    async waitForFunction(fn, arg, { timeout = 30000, what = 'the page' } = {}) {
      const start = Date.now();
      for (;;) {
        if (await phone.evaluate(fn, arg)) return;
        if (Date.now() - start > timeout) throw new Error(`waited ${timeout} ms for ${what}`);
        await sleep(50);
      }
    },
  });
}
