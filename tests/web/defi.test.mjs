// Le Défi du jour in a phone's browser: the welcome screen's button opens the day's fight, whose
// first three deals are the very ones the native build deals for that day (tivlo-sim --defi),
// and the result card's "Partager" hands over the share text.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  boxLetters, dump, entity, launchPhone, playBestWord, readyToAttack, repo, screenshot,
  startServer, tap, toPage, waitFor, waitForFirstFrame, waitForScreen, watchConsole,
} from './lib.mjs';

const simTool = process.env.TIVLO_SIM || path.join(repo, 'build-web-host/tivlo-sim');
const STORY_MS = 40000;
// A Wednesday: chapter 4, day 77.
const DAY = '2026-03-18';
// The welcome screen's button, design units (src/defi/card.h).
const BUTTON = { x: 320, y: 810 };

let server, phone, page, problems;

before(async () => {
  server = await startServer();
  phone = await launchPhone();
  page = phone.context.pages()[0] || await phone.context.newPage();
  problems = watchConsole(page);
  // The page's clock on the day, at noon local time, and running on from there.
  await page.addInitScript((day) => {
    const Real = Date;
    const shift = new Real(day + 'T12:00:00').getTime() - Real.now();
    class Shifted extends Real {
      constructor(...args) {
        if (args.length === 0) super(Real.now() + shift);
        else super(...args);
      }
      static now() { return Real.now() + shift; }
    }
    self.Date = Shifted;
  }, DAY);
});

after(async () => {
  await phone?.close();
  server?.stop();
});

// The day's first three deals as tivlo-sim deals them, playing its own words between them.
function nativeDeals() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tivlo-defi-'));
  try {
    const script = path.join(dir, 'three.sim');
    fs.writeFileSync(script, 'dump\nplay-best\nwait-ready\ndump\nplay-best\nwait-ready\ndump\n');
    const out = execFileSync(simTool, ['--save', path.join(dir, 'save'), '--defi', DAY, script],
      { encoding: 'utf8' });
    return out.trim().split('\n').map((line) => {
      const d = JSON.parse(line);
      return { deal: d.defi.deal, letters: boxLetters(d).join('') };
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test('the browser deals the day\'s first three deals as the native build does', async () => {
  const native = nativeDeals();
  assert.deepEqual(native.map((n) => n.deal), [1, 2, 3]);
  assert.equal(new Set(native.map((n) => n.letters)).size, 3);

  await page.goto(server.url);
  await waitForFirstFrame(page);
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  let d = await dump(page);
  assert.equal(d.defi, undefined);  // no challenge yet: the dump is the game's alone
  await screenshot(page, 'defi-welcome');
  const p = await toPage(page, BUTTON.x, BUTTON.y);
  await page.touchscreen.tap(p.x, p.y);
  d = await waitFor(page, (n) => n.screen === 'roomcombat' && n.defi?.deal === 1,
    { what: 'the day\'s fight' });
  assert.equal(d.defi.date, DAY);
  assert.equal(d.defi.day, 77);
  assert.equal(d.defi.chapter, 4);
  assert.equal(d.state.boost, 2);
  assert.equal(d.state.melange, 2);

  const browser = [];
  for (let k = 1; k <= 3; k++) {
    d = await waitFor(page, (n) => readyToAttack(n) && n.defi.deal === k,
      { what: 'deal ' + k });
    browser.push({ deal: d.defi.deal, letters: boxLetters(d).join('') });
    if (k < 3) assert.ok(await playBestWord(page), 'a word played');
  }
  assert.deepEqual(browser, native);
  assert.deepEqual(problems, []);
});

test('leaving the fight shows the result card, whose "Partager" hands over the share text',
  async () => {
    // The back key, then the quit prompt's yes: the attempt ends with its result so far.
    await page.keyboard.press('Escape');
    await waitFor(page, (n) => entity(n, 'oui')?.visible === true, { what: 'the quit prompt' });
    await tap(page, 'oui');
    const d = await waitFor(page, (n) => n.screen === 'roomacceuil' && n.defi?.running === false,
      { what: 'the attempt to end' });
    assert.equal(d.defi.outcome, 'abandon');
    assert.equal(d.defi.words.length, 2);
    await screenshot(page, 'defi-result');
    // "Partager", on the card's own picture (640 x 1136, like the screens).
    const p = await toPage(page, 180, 1020);
    await page.touchscreen.tap(p.x, p.y);
    const shared = await page.waitForFunction(() => window.tivlo.lastShare, null,
      { timeout: 10000 });
    const text = await shared.jsonValue();
    assert.match(text, /^Tivlo · Défi du jour n°77/);
    assert.match(text, /Chapitre 4 abandonné après 2 mots/);
    assert.doesNotMatch(text, new RegExp(d.defi.longest));
    assert.deepEqual(problems, []);
  });
