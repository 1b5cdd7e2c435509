// The game shows before its dictionary is in, and a fight that comes first waits for it: the
// server holds the dictionary back until the player has spelt a word and tapped the attack
// pad, and the word is played once the dictionary arrives, never turned down. A phone of its
// own, on a fresh profile: no service worker has the dictionary yet.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  bestWord, boxLetters, dump, entity, launchPhone, screenshot, startServer, tap, toPage, waitFor,
  waitForFirstFrame, waitForScreen, watchConsole,
} from './lib.mjs';

const NOTICE = 'Chargement du dictionnaire…';

let server, phone, page, problems;

before(async () => {
  server = await startServer({ hold: 'dicto.img' });
  phone = await launchPhone();
  page = phone.context.pages()[0] || await phone.context.newPage();
  problems = watchConsole(page);
});

after(async () => {
  await phone?.close();
  server?.stop();
});

// The texts of every frame drawn from now on, the last frame's last.
async function watchTexts() {
  await page.evaluate(() => {
    const host = self.TivloHost;
    const text = host.text.bind(host);
    const begin = host.begin.bind(host);
    self.tivloTexts = [];
    host.begin = (...a) => {
      self.tivloTexts = [];
      begin(...a);
    };
    host.text = (t, ...rest) => {
      self.tivloTexts.push(t);
      text(t, ...rest);
    };
  });
}

test('a word spelt and played while the dictionary is on its way is played once it comes', async () => {
  await page.goto(server.url + '?seed=7');
  await waitForFirstFrame(page);
  assert.equal(await page.evaluate(() => window.tivlo.dictionaryReady), false);
  assert.equal(server.requests.some((r) => r.path === '/dicto.img'), false,
    'the dictionary is held back, not yet sent');

  // The story and the menus need no dictionary: they run on.
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: 40000, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  await tap(page, 'start');
  await waitForScreen(page, 'roomchapritre');
  await watchTexts();
  await tap(page, 'boutonchap1');
  const fight = await waitForScreen(page, 'roomcombat');

  // The fight runs on while nothing is pressed.
  const running = await waitFor(page, (d) => d.frame >= fight.frame + 10, { what: 'the fight to run' });
  assert.equal(running.screen, 'roomcombat');

  // The player spells the deal's best word and taps the pad. From the first tap on, the fight
  // waits, saying why; the taps wait with it.
  const word = bestWord(boxLetters(running).join(''));
  assert.ok(word.length >= 3, 'the deal spells a word: ' + boxLetters(running).join(''));
  const tapAt = async (name) => {
    const e = entity(running, name);
    const p = await toPage(page, e.x, e.y);
    await page.touchscreen.tap(p.x, p.y);
  };
  const used = new Set();
  let held = null;
  for (const letter of word) {
    const slot = boxLetters(running).findIndex((l, i) => l === letter && !used.has(i)) + 1;
    used.add(slot - 1);
    await tapAt('casevid' + slot);
    if (!held) {
      await page.waitForFunction((notice) => self.tivloTexts.includes(notice), NOTICE);
      held = await dump(page);
      await screenshot(page, 'dictionary-wait');
    }
    await page.waitForTimeout(40);
  }
  await tapAt('fondattack');
  await page.waitForTimeout(300);
  const still = await dump(page);
  assert.equal(still.frame, held.frame, 'the fight holds its frames');
  assert.equal(still.state.mot, '', 'no tap ran before the dictionary came');
  assert.deepEqual(boxLetters(still), boxLetters(running));

  // The dictionary arrives: the taps play in order, the word lights the pad and is played.
  server.release();
  await page.waitForFunction(() => window.tivlo.dictionaryReady, null, { timeout: 20000 });
  const played = await waitFor(page, (d) => d.state.tabmot.length > 0,
    { timeout: 20000, what: `${word} to be played` });
  assert.deepEqual(played.state.tabmot, [word]);
  assert.equal(played.state.mot, '');
  assert.ok(played.frame > held.frame);
  assert.equal(boxLetters(played).filter(Boolean).length, 16, 'sixteen new letters');
  // The notice is gone with the wait.
  await page.waitForFunction((notice) => !self.tivloTexts.includes(notice), NOTICE);
  assert.deepEqual(problems, []);
});
