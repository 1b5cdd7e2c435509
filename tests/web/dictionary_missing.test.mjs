// A dictionary that never comes: the server holds every request for it. The page gives each try
// up when it hangs and tries again; a fight held for it says "Chargement du dictionnaire…"
// (listed in the dump's "effects", at least 14 CSS px on every phone), then, after a bounded
// wait, that the dictionary is missing and that a tap tries again. The tries stop until that
// tap; the tap (no tap on the game) brings the dictionary once the server answers, and the taps
// held since the fight's first one play in order: the word is played. A phone of its own, on a
// fresh profile.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  bestWord, boxLetters, dump, entity, launchPhone, screenshot, startServer, tap, toPage, waitFor,
  waitForFirstFrame, waitForScreen, watchConsole,
} from './lib.mjs';

const LOADING = 'Chargement du dictionnaire…';
const MISSING = 'Dictionnaire indisponible : vérifiez la connexion, puis touchez pour réessayer';
const PHONES = [[360, 640], [390, 844], [412, 915]];

let server, phone, page, problems;
const figures = {};

before(async () => {
  server = await startServer({ hold: 'dicto.img' });
  phone = await launchPhone();
  page = phone.context.pages()[0] || await phone.context.newPage();
  problems = watchConsole(page);
});

after(async () => {
  console.log('figures ' + JSON.stringify(figures));
  await phone?.close();
  server?.stop();
});

const notice = (d) => (d.effects || []).find((e) => e.kind === 'notice')?.text ?? null;

// Every text the canvas fills from now on, with its size in CSS pixels as drawn (the font's
// size in its units times the transform's scale, over the canvas's pixels per CSS pixel).
async function watchTextSizes() {
  await page.evaluate(() => {
    const fill = CanvasRenderingContext2D.prototype.fillText;
    self.tivloSizes = new Map();
    CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
      const px = Number((/([0-9.]+)px/.exec(this.font) || [])[1]);
      const ratio = this.canvas.width / this.canvas.getBoundingClientRect().width;
      self.tivloSizes.set(String(text), px * this.getTransform().d / ratio);
      return fill.call(this, text, ...rest);
    };
  });
}

async function resize(w, h) {
  await page.setViewportSize({ width: w, height: h });
  await page.waitForFunction((cw) =>
    document.getElementById('canvas').width === cw * Math.min(devicePixelRatio, 2), w);
  await page.waitForTimeout(300);
}

// The sizes of the lines of the notice, in CSS px, at each phone's size; the page is left at
// the test phone's own size.
async function measure(name, lines) {
  for (const [w, h] of PHONES) {
    await resize(w, h);
    const sizes = await page.evaluate((ls) => ls.map((l) => self.tivloSizes.get(l) ?? 0), lines);
    figures[`${name} ${w}x${h}`] = sizes.map((s) => +s.toFixed(1));
    for (let i = 0; i < lines.length; i++)
      assert.ok(sizes[i] >= 14, `${w}x${h}: "${lines[i]}" is ${sizes[i]} CSS px`);
    await screenshot(page, `dictionary-${name}-${w}x${h}`);
  }
  await resize(390, 844);
}

test('a dictionary that never comes: the wait is bounded, a tap tries again, the taps play after', async () => {
  await page.goto(server.url + '?seed=7');
  await waitForFirstFrame(page);
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: 40000, what: 'the continue button' });
  // The first try hung and was given up, and the page tried again (the story lasts 19 s).
  assert.ok(await page.evaluate(() => window.tivlo.dictionaryTries) >= 2, 'a hung try is tried again');
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  await tap(page, 'start');
  await waitForScreen(page, 'roomchapritre');
  await tap(page, 'boutonchap1');
  const fight = await waitForScreen(page, 'roomcombat');
  const running = await waitFor(page, (d) => d.frame >= fight.frame + 10, { what: 'the fight to run' });
  assert.equal(notice(running), null, 'nothing said while nothing waits');
  await watchTextSizes();

  // The deal's best word spelt and the pad tapped: held from the first tap on.
  const word = bestWord(boxLetters(running).join(''));
  assert.ok(word.length >= 3);
  const tapAt = async (name) => {
    const e = entity(running, name);
    const p = await toPage(page, e.x, e.y);
    await page.touchscreen.tap(p.x, p.y);
  };
  const used = new Set();
  for (const letter of word) {
    const slot = boxLetters(running).findIndex((l, i) => l === letter && !used.has(i)) + 1;
    used.add(slot - 1);
    await tapAt('casevid' + slot);
    await page.waitForTimeout(40);
  }
  await tapAt('fondattack');
  const held = await waitFor(page, (d) => notice(d) === LOADING, { what: 'the loading notice' });
  assert.equal(held.state.mot, '', 'no tap ran yet');
  await page.waitForFunction((t) => self.tivloSizes.has(t), LOADING);
  await measure('loading', [LOADING]);

  // The bounded wait is over: the message, and the tries stop.
  const missing = await waitFor(page, (d) => notice(d) === MISSING,
    { timeout: 30000, what: 'the missing dictionary to be said' });
  assert.equal(missing.frame, held.frame, 'the fight still holds its frames');
  assert.equal(await page.evaluate(() => window.tivlo.dictionaryMissing), true);
  const lines = ['Dictionnaire indisponible :', 'vérifiez la connexion, puis', 'touchez pour réessayer'];
  await page.waitForFunction((t) => self.tivloSizes.has(t), lines[0]);
  await measure('missing', lines);
  const tries = await page.evaluate(() => window.tivlo.dictionaryTries);
  server.release();  // the connection is back; nothing asks for the dictionary until the tap
  await page.waitForTimeout(2500);
  assert.equal(await page.evaluate(() => window.tivlo.dictionaryTries), tries, 'no try without a tap');
  assert.equal(await page.evaluate(() => window.tivlo.dictionaryReady), false);

  // A tap on the message, where a box stands: a new try, not a tap on the game.
  await tapAt('casevid6');
  await page.waitForFunction(() => window.tivlo.dictionaryReady, null, { timeout: 20000 });
  assert.equal(await page.evaluate(() => window.tivlo.dictionaryTries), tries + 1);
  const played = await waitFor(page, (d) => d.state.tabmot.length > 0,
    { timeout: 20000, what: `${word} to be played` });
  assert.deepEqual(played.state.tabmot, [word]);
  await page.waitForTimeout(300);
  const after = await dump(page);
  assert.equal(after.state.mot, '', 'the tap on the message took no letter');
  assert.equal(notice(after), null, 'nothing said once it is in');
  await screenshot(page, 'dictionary-came-after-a-tap');
  assert.deepEqual(problems, []);
});
