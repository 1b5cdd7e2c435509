// Helpers of the browser tests: the local server, Debian's Chromium as a phone, and taps on
// the game's entities found through window.tivlo.dump(). The helpers that take a `page` take
// a Playwright page or a phone of engines.mjs (any engine).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { sleep } from './engines.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const buildDir = process.env.TIVLO_WEB_DIR || path.join(repo, 'build-web');
const dicoTool = process.env.TIVLO_DICO || path.join(repo, 'build-web-host/tools/dico/tivlo-dico');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// Every screen of the game is a 640 x 1136 portrait design; the overlay keeps that size.
export const DESIGN = { width: 640, height: 1136 };

// serve.mjs on a free port of 127.0.0.1. `requests` lists what it answered, as
// { method, path, status, bytes }. With `hold`, the requests for that file wait until
// release() is called.
// `port` asks for that port (the same origin again after a stop), 0 for any free one.
export async function startServer({ hold = null, port = 0 } = {}) {
  const args = [path.join(repo, 'tools/web/serve.mjs'), '--dir', buildDir, '--port', String(port), '--log'];
  if (hold) args.push('--hold', hold);
  const child = spawn(process.execPath, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const requests = [];
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/(http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve(m[1]);
      const lines = text.split('\n');
      text = lines.pop();
      for (const line of lines) {
        const r = line.match(/^(GET|HEAD) (\S+) (\d{3})(?: \S+ (\d+))?$/);
        if (r) requests.push({ method: r[1], path: r[2], status: Number(r[3]), bytes: Number(r[4] || 0) });
      }
    });
    child.on('exit', (code) => reject(new Error('serve.mjs ended with ' + code)));
  });
  return {
    url,
    requests,
    release: () => child.stdin.write('release\n'),
    // Resolves once the server has ended and its port is free.
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', () => resolve());
      child.kill();
    }),
  };
}

// Chromium, headless, as a phone: 390 x 844 CSS pixels, three device pixels each (or as many as
// asked), touch. A fresh profile, removed at the end.
export async function launchPhone({ deviceScaleFactor = 3 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tivlo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor,
    hasTouch: true,
    isMobile: true,
    locale: 'fr-FR',
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Everything the page says on its console, and its uncaught errors.
export function watchConsole(page) {
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console.error: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  return problems;
}

// The few calls the helpers make, on a Playwright page or on a phone of engines.mjs.
const isPhone = (page) => typeof page.tapAt === 'function';
export const pause = (page, ms) => (isPhone(page) ? sleep(ms) : page.waitForTimeout(ms));
async function canvasRect(page) {
  if (!isPhone(page)) return page.locator('#canvas').boundingBox();
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}
export const tapPoint = (page, x, y) => (isPhone(page) ? page.tapAt(x, y) : page.touchscreen.tap(x, y));

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.tivlo.dump()));
}

export async function waitFor(page, test, { timeout = 30000, what = 'the game' } = {}) {
  const start = Date.now();
  for (;;) {
    const d = await dump(page);
    if (test(d)) return d;
    if (Date.now() - start > timeout) {
      throw new Error(`waited ${timeout} ms for ${what}; now on ${d.screen}, frame ${d.frame}`);
    }
    await pause(page, 50);
  }
}

export const waitForScreen = (page, screen, timeout) =>
  waitFor(page, (d) => d.screen === screen, { timeout, what: 'screen ' + screen });

export async function waitForFirstFrame(page, timeout = 20000) {
  const drawn = () => !!(window.tivlo && window.tivlo.firstFrameMs !== null);
  if (isPhone(page)) await page.waitForFunction(drawn, null, { timeout, what: 'the first frame' });
  else await page.waitForFunction(drawn, null, { timeout });
}

export function entity(d, name) {
  return d.entities.find((e) => e.name === name) || null;
}

// A point of the screen (screen units) on the page, through the canvas's letterbox.
export async function toPage(page, x, y) {
  // The page says where it drew the picture (it keeps clear of a phone's notch).
  const p = await page.evaluate(() => (self.tivlo && self.tivlo.picture) || null);
  if (p) return { x: p.left + x * p.scale, y: p.top + y * p.scale };
  const r = await canvasRect(page);
  const scale = Math.min(r.width / DESIGN.width, r.height / DESIGN.height);
  const left = r.x + (r.width - DESIGN.width * scale) / 2;
  const top = r.y + (r.height - DESIGN.height * scale) / 2;
  return { x: left + x * scale, y: top + y * scale };
}

// A finger's tap on an entity (the buttons, boxes and pads have their image's origin at its
// centre). Returns the dump the tap was aimed from.
export async function tap(page, name) {
  const d = await dump(page);
  const e = entity(d, name);
  if (!e) throw new Error(`no ${name} on ${d.screen}`);
  const p = await toPage(page, e.x, e.y);
  await tapPoint(page, p.x, p.y);
  return d;
}

// The letters of the sixteen boxes, in slot order ("" for an empty box).
export function boxLetters(d) {
  const letters = [];
  for (let slot = 1; slot <= 16; slot++) {
    const box = entity(d, 'casevid' + slot);
    const m = box && box.image.match(/^spr_lette([a-z])$/);
    letters.push(m ? m[1].toUpperCase() : '');
  }
  return letters;
}

// The longest word the letters spell, from the game's dictionary (tivlo-dico).
export function bestWord(letters) {
  const out = execFileSync(dicoTool, ['best', letters, '1'], { encoding: 'utf8' }).trim();
  return out.split('\n')[0].trim();
}

// Taps the boxes that spell the word, one letter at a time, each tap seen by the game.
export async function spell(page, word) {
  let d = await dump(page);
  const used = new Set();
  for (const letter of word) {
    const slot = boxLetters(d).findIndex((l, i) => l === letter && !used.has(i)) + 1;
    if (slot === 0) throw new Error(`no box holds ${letter} for ${word}`);
    used.add(slot - 1);
    const before = d.state.mot.length;
    await tap(page, 'casevid' + slot);
    d = await waitFor(page, (n) => n.state.mot.length > before, { what: 'the letter ' + letter });
  }
  return d;
}

// Hero home and ready, monster upright and waiting: an attack may be played.
export function readyToAttack(d) {
  const monster = d.entities.find((e) => e.kind === 'monstre');
  return d.screen !== 'roomcombat' ||
    (d.state.attack === 1 && monster && monster.rotation === 0 && monster.fields.attack === 0);
}

// Spells the best word of the boxes and plays it. Returns the word, or null when the fight
// ended before the hero was ready again.
export async function playBestWord(page) {
  let d = await waitFor(page, readyToAttack, { what: 'the hero to be ready' });
  if (d.screen !== 'roomcombat') return null;  // the fight is over
  const word = bestWord(boxLetters(d).join(''));
  if (!word) throw new Error('the boxes ' + boxLetters(d).join('') + ' spell no word');
  d = await spell(page, word);
  await waitFor(page, (n) => entity(n, 'fondattack').image === 'spri_fondattack1',
    { what: `the pad to take ${word}` });
  const played = d.state.tabmot.length;
  await tap(page, 'fondattack');
  await waitFor(page, (n) => n.screen !== 'roomcombat' || n.state.tabmot.length > played,
    { what: `${word} to be played` });
  return word;
}

export async function screenshot(page, name) {
  const dir = process.env.TIVLO_SCREENSHOTS || path.join(here, 'artifacts');
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, name + '.png');
  if (isPhone(page)) await page.screenshot(file);
  else await page.screenshot({ path: file });
}
