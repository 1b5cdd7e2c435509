// Tivlo for a player who does not see the screen, or who asked the phone for less motion, on
// every engine: what the effects layer shows is said in the page's hidden live region, in the
// layer's own French texts, and with less motion its shake and rising numbers stand still.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { engine, openPhone } from './engines.mjs';
import {
  bestWord, boxLetters, dump, entity, pause, spell, startServer, tap, waitFor, waitForFirstFrame,
  waitForScreen,
} from './lib.mjs';

let server, page;

before(async () => {
  server = await startServer();
  page = await openPhone({ reducedMotion: true });
});

after(async () => {
  await page?.close();
  await server?.stop();
});

// Every line said from now on, and where the texts and the word's letters were drawn, frame by
// frame.
async function listen() {
  await page.evaluate(() => {
    self.tivloSaid = [];
    new MutationObserver((changes) => {
      for (const c of changes) for (const n of c.addedNodes) self.tivloSaid.push(n.textContent);
    }).observe(document.getElementById('spoken'), { childList: true });
    const host = self.TivloHost;
    const text = host.text.bind(host);
    const sprite = host.sprite.bind(host);
    const image = host.image.bind(host);
    // The word's letters (spr_mina ... spr_minz) are first drawn in the fight, after this.
    self.tivloLetterIds = new Set();
    host.image = (id, name, ...rest) => {
      if (/^spr_min[a-z]$/.test(name)) self.tivloLetterIds.add(id);
      image(id, name, ...rest);
    };
    self.tivloTexts = [];
    self.tivloLetters = [];
    host.text = (t, font, r, g, b, a, align, valign, x, y) => {
      self.tivloTexts.push({ t: String(t), y, a });
      if (self.tivloTexts.length > 5000) self.tivloTexts.splice(0, 1000);
      text(t, font, r, g, b, a, align, valign, x, y);
    };
    host.sprite = (id, x, ...rest) => {
      if (self.tivloLetterIds.has(id)) self.tivloLetters.push({ id, x });
      if (self.tivloLetters.length > 20000) self.tivloLetters.splice(0, 5000);
      sprite(id, x, ...rest);
    };
  });
}
const said = () => page.evaluate(() => self.tivloSaid);
let best = '';  // the deal's best word, spelt in two goes

test('the live region: hidden, French, and read out', async () => {
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const region = await page.evaluate(() => {
    const r = document.getElementById('spoken');
    const box = r.getBoundingClientRect();
    return { live: r.getAttribute('aria-live'), role: r.getAttribute('role'),
      lang: r.closest('[lang]')?.getAttribute('lang'), hidden: r.hidden || r.closest('[aria-hidden="true"]') !== null,
      display: getComputedStyle(r).display, area: box.width * box.height };
  });
  assert.equal(region.live, 'polite');
  assert.equal(region.role, 'log');
  assert.equal(region.lang, 'fr');
  assert.equal(region.hidden, false, 'a screen reader still reads it');
  assert.notEqual(region.display, 'none');
  assert.ok(region.area <= 1, 'out of sight');
  assert.equal(await page.evaluate(() => TivloHost.reducedMotion()), true, 'the phone asks for less motion');
});

test('a refused word is said with why, and its letters do not shake', async () => {
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: 40000, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  await tap(page, 'start');
  await waitForScreen(page, 'roomchapritre');
  await listen();
  await tap(page, 'boutonchap1');
  let d = await waitFor(page, (n) => n.effects?.some((e) => e.kind === 'hint'), { what: 'the first hint' });
  const hint = d.effects.find((e) => e.kind === 'hint').text;
  // The first two letters of the deal's best word, and a press on the pad.
  best = bestWord(boxLetters(d).join(''));
  assert.ok(best.length >= 3, 'the deal spells a word: ' + boxLetters(d).join(''));
  d = await spell(page, best.slice(0, 2));
  const word = d.state.mot;
  await page.evaluate(() => { self.tivloLetters = []; });
  await tap(page, 'fondattack');
  d = await waitFor(page, (n) => n.effects?.some((e) => e.kind === 'refused'), { what: 'the refusal' });
  const why = d.effects.find((e) => e.kind === 'refused').text;
  await pause(page, 600);  // the shake's whole life, and more
  const lines = await said();
  assert.ok(lines.includes(hint), `the hint said: ${JSON.stringify(lines)}`);
  assert.equal(lines.filter((l) => l === hint).length, 1, 'once, though it stays on screen');
  assert.ok(lines.includes(`${why} : ${word.toLowerCase()}`), `the refusal said: ${JSON.stringify(lines)}`);
  // The word's letters kept their places on every frame while the word was refused.
  const letters = await page.evaluate(() => {
    const xs = new Map();
    for (const { id, x } of self.tivloLetters) (xs.get(id) || xs.set(id, new Set()).get(id)).add(x);
    return { drawn: self.tivloLetters.length, moved: [...xs.values()].filter((v) => v.size > 1).length };
  });
  // With less motion asked for, the picture stands still and only frames that change are
  // drawn: two drawings of each letter are enough to see one move.
  assert.ok(letters.drawn >= 2 * word.length, `the word's letters drawn ${letters.drawn} times`);
  assert.equal(letters.moved, 0, 'a letter of the refused word shook');
});

test('a word played is said, with the life its blow took, which stays where it appears', async () => {
  // The rest of the word, from the boxes left.
  let d = await spell(page, best.slice(2));
  const word = best;
  assert.equal(d.state.mot, word);
  await waitFor(page, (n) => entity(n, 'fondattack').image === 'spri_fondattack1', { what: 'the pad' });
  await page.evaluate(() => { self.tivloTexts = []; });
  await tap(page, 'fondattack');
  d = await waitFor(page, (n) => n.effects?.some((e) => e.kind === 'damage'), { what: 'the blow' });
  const damage = d.effects.find((e) => e.kind === 'damage').text;
  await pause(page, 1000);
  const lines = await said();
  assert.ok(lines.includes('Mot joué : ' + word.toLowerCase()), `the word said: ${JSON.stringify(lines)}`);
  assert.ok(lines.some((l) => l.endsWith(' : ' + damage)), `the blow said: ${JSON.stringify(lines)}`);
  // Drawn on many frames, fading, always at one height.
  const drawn = await page.evaluate((t) => self.tivloTexts.filter((x) => x.t === t), damage);
  // (WebKitGTK under Xvfb paints a few frames a second here; the game's frames run on.)
  assert.ok(drawn.length >= 2, `the damage drawn ${drawn.length} times`);
  assert.deepEqual([...new Set(drawn.map((x) => x.y))].length, 1, 'the damage rose');
  assert.ok(drawn.at(-1).a <= drawn[0].a);
  if (engine === 'chromium') {
    // The phone back to full motion (Playwright changes it on the open page): the next blow's
    // number rises.
    await page.native.emulateMedia({ reducedMotion: 'no-preference' });
    assert.equal(await page.evaluate(() => TivloHost.reducedMotion()), false);
    d = await waitFor(page, (n) => n.screen !== 'roomcombat' || n.state.attack === 1, { what: 'the hero' });
    if (d.screen === 'roomcombat') {
      const next = bestWord(boxLetters(d).join(''));
      await spell(page, next);
      await waitFor(page, (n) => entity(n, 'fondattack').image === 'spri_fondattack1', { what: 'the pad' });
      await page.evaluate(() => { self.tivloTexts = []; });
      await tap(page, 'fondattack');
      d = await waitFor(page, (n) => n.effects?.some((e) => e.kind === 'damage'), { what: 'the blow' });
      const taken = d.effects.find((e) => e.kind === 'damage').text;
      await pause(page, 800);
      const ys = await page.evaluate((t) => self.tivloTexts.filter((x) => x.t === t).map((x) => x.y), taken);
      assert.ok(new Set(ys).size > 3, 'with full motion the number rises');
    }
  }
  assert.deepEqual(await page.consoleProblems(), []);
});
