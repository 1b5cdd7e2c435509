// Tivlo in a phone's browser, end to end: a phone of 390 x 844 CSS pixels (engines.mjs, on the
// engine TIVLO_ENGINE names: Chromium, Firefox or WebKit) played through the game's own screens.
// The tests run in order and share one browser profile, as one player's phone would: the saves
// of one test are there for the next. A test that needs what only one engine's driver gives
// says so and runs on that engine alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { engine, openPhone } from './engines.mjs';
import {
  boxLetters, dump, entity, pause, playBestWord, readyToAttack, screenshot, spell, bestWord, startServer,
  tap, tapPoint, toPage, waitFor, waitForFirstFrame, waitForScreen,
} from './lib.mjs';

// The story shows its continue button after 570 frames, 19 s at 30 frames a second.
const STORY_MS = 40000;

const chromiumOnly = (why) => (engine === 'chromium' ? false : 'Chromium only: ' + why);

let server, page;
const figures = {};

before(async () => {
  server = await startServer();
  page = await openPhone();
});

after(async () => {
  if (Object.keys(figures).length) console.log(`figures ${engine} ` + JSON.stringify(figures));
  await page?.close();
  await server?.stop();
});

const shot = (name) => screenshot(page, engine === 'chromium' ? name : `${engine}-${name}`);

// From a fresh page to the combat screen of a chapter, by taps as a player makes them.
async function playFromTheStory(chapter) {
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  await tap(page, 'start');
  await waitForScreen(page, 'roomchapritre');
  await tap(page, 'boutonchap' + chapter);
  return waitForScreen(page, 'roomcombat');
}

test('the page loads, draws its first frame and says nothing on the console', async () => {
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const d = await dump(page);
  assert.equal(d.screen, 'roomintro');
  // The game keeps running: frames go by.
  const later = await waitFor(page, (n) => n.frame >= d.frame + 15, { what: 'frames' });
  assert.ok(later.frame > d.frame);
  const timing = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const files = performance.getEntriesByType('resource').map((r) => ({
      name: new URL(r.name).pathname.slice(1), transfer: r.transferSize, body: r.encodedBodySize,
      decoded: r.decodedBodySize,
    }));
    files.push({ name: 'index.html', transfer: nav.transferSize, body: nav.encodedBodySize,
      decoded: nav.decodedBodySize });
    return { firstFrameMs: window.tivlo.firstFrameMs, files };
  });
  figures.firstFrameMs = Math.round(timing.firstFrameMs);
  const sum = (list, key) => list.reduce((a, f) => a + (f[key] || 0), 0);
  const game = timing.files.filter((f) => f.name !== 'dicto.img' && !f.name.startsWith('sounds/'));
  figures.gameBytesOnTheWire = sum(game, 'body');
  figures.files = timing.files;
  figures.dictionaryBytesOnTheWire = sum(timing.files.filter((f) => f.name === 'dicto.img'), 'body');
  await shot('story');
  // The canvas covers the page, with two pixels for every CSS pixel on this phone of three
  // device pixels (the compositor stretches it to the device's).
  const [w, h, cssW, cssH, ratio] = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return [c.width, c.height, r.width, r.height, devicePixelRatio];
  });
  assert.deepEqual([w, h, cssW, cssH, ratio], [390 * 2, 844 * 2, 390, 844, 3]);
  assert.deepEqual(await page.consoleProblems(), []);
});

test('the first frame needs only what it draws; nothing is downloaded twice', async () => {
  const { firstFrameMs, files, sounds } = await page.evaluate(() => ({
    firstFrameMs: window.tivlo.firstFrameMs,
    sounds: self.TIVLO_BUILD.sounds.length,
    files: performance.getEntriesByType('resource').map((r) => ({
      name: new URL(r.name).pathname.slice(1), start: r.startTime, end: r.responseEnd })),
  }));
  // The dictionary and the sounds are asked for once the first frame shows; the code, the
  // art and the story's face came before it, the code first.
  const late = files.filter((f) => f.name === 'dicto.img' || f.name.startsWith('sounds/'));
  assert.equal(late.length, 1 + sounds);
  for (const f of late) assert.ok(f.start >= firstFrameMs, `${f.name} asked for after the first frame`);
  // So is the web manifest (and so its icons), which is for installing, when the browser asks
  // for it at all.
  for (const f of files.filter((g) => g.name === 'manifest.webmanifest'))
    assert.ok(f.start >= firstFrameMs, `${f.name} asked for after the first frame`);
  for (const name of ['tivlo.wasm', 'art.json', 'fonts/Quicksand-Medium.woff2']) {
    const f = files.find((g) => g.name === name);
    assert.ok(f && f.end <= firstFrameMs, `${name} in before the first frame`);
  }
  const wasm = files.find((f) => f.name === 'tivlo.wasm');
  assert.ok(files.filter((f) => !f.name.endsWith('.js') && f.name !== 'index.html')
    .every((f) => f.start >= wasm.start), 'the code is asked for before the other files');
  assert.ok(files.every((f) => !/\.(ttf|otf)$/.test(f.name)), 'the fonts come as WOFF2');
  // The icons that the page and its manifest name, which the browser decodes on the page's
  // thread while the game starts, are PNGs: an SVG there costs a picture's decoding.
  const icons = await page.evaluate(async () => [
    ...[...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')]
      .map((l) => l.getAttribute('href')),
    ...(await (await fetch(document.querySelector('link[rel="manifest"]').href)).json()).icons
      .map((i) => i.src)]);
  assert.ok(icons.length >= 3);
  for (const icon of icons) assert.match(icon, /^icons\/[\w-]+\.png$/, 'the icon ' + icon);
  // Once the service worker holds the game, the server has sent each file once: the worker
  // took what the page had fetched, and what the browser had (the manifest, the icon) came
  // back as "not modified".
  assert.equal(await page.evaluate(() => window.tivlo.offlineReady), true);
  const sent = new Map();
  for (const r of server.requests.filter((q) => q.status === 200))
    sent.set(r.path, (sent.get(r.path) || 0) + 1);
  const twice = [...sent].filter(([, n]) => n > 1).map(([p]) => p);
  figures.sentTwice = twice;
  // Held to on Chromium. Firefox fetches build.js a second time for the worker's copy, and
  // WebKitGTK's automation session (no disk cache, preloads unmatched) every preloaded file:
  // kept in the figures, not failed.
  if (engine === 'chromium') assert.deepEqual(twice, [], 'files sent twice');
  assert.ok(sent.has('/tivlo.wasm') && sent.has('/dicto.img'));
  figures.firstVisitRequests = server.requests.map((r) => `${r.path} ${r.status} ${r.bytes}`);
});

test('every sound decodes, in Ogg Vorbis and in the MP3 kept for Safari', async () => {
  const lengths = await page.evaluate(async () => {
    const out = {};
    for (const name of self.TIVLO_BUILD.sounds) {
      for (const format of ['ogg', 'mp3']) {
        const data = await (await fetch(`sounds/${name}.${format}`)).arrayBuffer();
        const decoded = await new OfflineAudioContext(1, 1, 44100).decodeAudioData(data);
        (out[name] ||= {})[format] = decoded.duration;
      }
    }
    return out;
  });
  for (const [name, { ogg, mp3 }] of Object.entries(lengths)) {
    assert.ok(ogg > 0.05, name + ' lasts');
    assert.ok(Math.abs(mp3 - ogg) < 0.1, `${name}: ${mp3} s in MP3, ${ogg} s in Ogg`);
  }
});

test('taps go through the story, welcome and chapter screens into chapter 1', async () => {
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await shot('story-told');
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  // The first touch unlocked the sound: the main music, asked for by the story, now plays.
  await page.waitForFunction(() => TivloHost.audio.ctx?.state === 'running' &&
    TivloHost.audio.playing.some((p) => p.name === 'soundprincipal' && !!p.source), null,
  { timeout: 10000, what: 'the music' });
  await pause(page, 300);
  await shot('welcome');
  await tap(page, 'start');
  const chapters = await waitForScreen(page, 'roomchapritre');
  assert.equal(entity(chapters, 'lock2')?.visible, true, 'chapter 2 starts locked');
  await shot('chapters');
  await tap(page, 'boutonchap1');
  const d = await waitForScreen(page, 'roomcombat');
  assert.equal(d.state.chap, 1);
  assert.equal(d.state.nomchap, 'Chapitre 01');
  assert.equal(boxLetters(d).filter(Boolean).length, 16);
});

test('tapping boxes spells a valid word and tapping the pad plays it', async () => {
  const start = await dump(page);
  const word = bestWord(boxLetters(start).join(''));
  assert.ok(word.length >= 3, 'the deal spells a word: ' + boxLetters(start).join(''));
  const spelt = await spell(page, word);
  assert.equal(spelt.state.mot, word);
  const valid = await waitFor(page, (d) => entity(d, 'fondattack').image === 'spri_fondattack1',
    { what: 'the pad to light up' });
  assert.equal(entity(valid, 'note').visible, true, 'the rating marker shows');
  await shot('word');
  await tap(page, 'fondattack');
  const played = await waitFor(page, (d) => d.state.tabmot.length === start.state.tabmot.length + 1,
    { what: 'the word to be played' });
  assert.equal(played.state.tabmot.at(-1), word);
  assert.equal(played.state.mot, '');
  assert.notDeepEqual(boxLetters(played), boxLetters(start), 'sixteen new letters');
  await pause(page, 400);
  await shot('attack');
});

test('the shuffle button deals fresh letters and spends one shuffle', async () => {
  // Hero home again, and the shuffle's cool-down over.
  const before = await waitFor(page, (d) => entity(d, 'bonusmelanger').fields.tempsclick >= 90,
    { what: 'the shuffle to be ready' });
  assert.ok(before.state.melange > 0, 'a shuffle to spend');
  await tap(page, 'bonusmelanger');
  const after = await waitFor(page, (d) => d.state.melange === before.state.melange - 1,
    { what: 'the shuffle' });
  assert.notDeepEqual(boxLetters(after), boxLetters(before));
  assert.equal(boxLetters(after).filter(Boolean).length, 16);
  const saved = after.files['bonus.ini'];
  assert.match(saved, new RegExp('tri=' + Buffer.from(String(after.state.melange)).toString('base64')));
});

test('clearing chapter 1 unlocks chapter 2; a house advert rewards it', async () => {
  // What is said for a screen reader from here on, and what the effects layer showed on each
  // drawn frame, by kind.
  await page.evaluate(() => {
    self.tivloSaid = [];
    new MutationObserver((changes) => {
      for (const c of changes) for (const n of c.addedNodes) self.tivloSaid.push(n.textContent);
    }).observe(document.getElementById('spoken'), { childList: true });
    self.tivloShown = {};
    const end = TivloHost.end.bind(TivloHost);
    TivloHost.end = () => {
      end();
      for (const e of JSON.parse(self.tivlo.dump()).effects || [])
        if (e.text && !(self.tivloShown[e.kind] ||= []).includes(e.text)) self.tivloShown[e.kind].push(e.text);
    };
  });
  let shuffles = 0;
  for (let attacks = 0; attacks < 40; attacks++) {
    // Looked at once the hero can strike, so that the monster seen is the one the word hits.
    const d = await waitFor(page, readyToAttack, { what: 'the hero to be ready' });
    if (d.screen !== 'roomcombat') break;
    // The pad asks for an advert 900 frames (30 s) after the combat screen opened: the last
    // monster waits for it, so that the chapter's end has one to show (a long word can beat it
    // at one blow).
    if (entity(d, 'monstre5')) {
      await waitFor(page, (n) => n.screen !== 'roomcombat' || entity(n, 'fondattack').fields.load === 1,
        { timeout: 40000, what: 'the advert request' });
    }
    await playBestWord(page);
    // The word's own award is counted when it is played.
    const now = await dump(page);
    if (now.screen === 'roomcombat') shuffles = now.state.melange;
  }
  const d = await waitForScreen(page, 'roomcontinuer', 20000);
  assert.match(d.files['chap.ini'], /chap2=unlock/);
  // Said for a screen reader: the monsters beaten, the bonuses earned, the chapter's end.
  const { saidLines, shown } = await page.evaluate(() => ({ saidLines: self.tivloSaid, shown: self.tivloShown }));
  assert.ok(shown.fallen?.length, 'a monster was seen beaten');
  for (const t of shown.fallen) assert.ok(saidLines.includes(t), `"${t}" said`);
  for (const t of shown.bonus || []) assert.ok(saidLines.some((l) => l.endsWith(t)), `"${t}" said`);
  assert.ok(saidLines.some((l) => l.startsWith(d.state.nomchap + ' ')), "the chapter's end said");
  // The advert was ready: the panel granted a shuffle, saved it, and the card shows, holding
  // the game's frames back.
  const reward = await waitFor(page, (n) => n.state.melange > shuffles, { what: 'the reward' });
  assert.equal(reward.state.melange, shuffles + 1);
  assert.ok(reward.entities.some((e) => e.fields.afficher === 1), 'the panel showed its advert');
  assert.match(reward.files['bonus.ini'],
    new RegExp('tri=' + Buffer.from(String(reward.state.melange)).toString('base64')));
  await pause(page, 400);
  const held = await dump(page);
  await pause(page, 400);
  assert.equal((await dump(page)).frame, held.frame, 'no game frame under the advert');
  await shot('advert');
  // Its close button (top right of the card) works once 5 s have gone by.
  await pause(page, 5500);
  const close = await toPage(page, 518, 60);
  await tapPoint(page, close.x, close.y);
  const after = await waitFor(page, (n) => n.frame > held.frame + 5, { what: 'the game again' });
  assert.equal(after.screen, 'roomcontinuer', 'the closing tap went to the card, not the game');
  await pause(page, 300);
  await shot('chapter-cleared');
});

test('a reload keeps the bonus counts and the unlocked chapters', async () => {
  // Saves are copied to persistent storage within the frame that wrote them; a player cannot
  // reload faster than that copy, and neither does this test.
  await page.waitForFunction(() => !window.tivlo.savesPending && window.tivlo.savesFlushed > 0,
    null, { what: 'the saves to be kept' });
  const before = await dump(page);
  await page.reload();
  await waitForFirstFrame(page);
  const fresh = await dump(page);
  assert.equal(fresh.screen, 'roomintro');
  assert.equal(fresh.files['bonus.ini'], before.files['bonus.ini']);
  assert.equal(fresh.files['chap.ini'], before.files['chap.ini']);
  // And the game reads them: chapter 2 stands open and the bonus counts are the saved ones.
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  if (engine === 'chromium') {
    // The phone turned (Playwright resizes the page; the other drivers open it at one size):
    // the page is wider than high, the game stands in the middle, and taps still land where
    // they are aimed.
    const native = page.native;
    await native.setViewportSize({ width: 844, height: 390 });
    await native.waitForFunction(() =>
      document.getElementById('canvas').width === 844 * Math.min(devicePixelRatio, 2));
    await pause(page, 200);
    await shot('welcome-landscape');
  }
  await tap(page, 'start');
  const chapters = await waitForScreen(page, 'roomchapritre');
  if (engine === 'chromium') {
    await page.native.setViewportSize({ width: 390, height: 844 });
    // Upright again: wait until the canvas has followed, or the tap below lands by the old
    // letterbox.
    await page.native.waitForFunction(() =>
      document.getElementById('canvas').width === 390 * Math.min(devicePixelRatio, 2));
    await pause(page, 200);
  }
  assert.equal(entity(chapters, 'lock2')?.visible ?? false, false, 'chapter 2 is open');
  assert.equal(entity(chapters, 'lock3')?.visible, true, 'chapter 3 is still locked');
  await tap(page, 'boutonchap2');
  const combat = await waitForScreen(page, 'roomcombat');
  assert.equal(combat.state.chap, 2);
  assert.equal(combat.state.melange, before.state.melange);
  assert.equal(combat.state.boost, before.state.boost);
});

test('installable, full screen and upright once installed',
  { skip: chromiumOnly("the installability check is Chromium's DevTools protocol") }, async () => {
    const native = page.native;
    const cdp = await native.context().newCDPSession(native);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = JSON.parse((await cdp.send('Page.getAppManifest')).data);
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    await cdp.detach();
  });

test('with the network cut after the first load, a reload still plays', async () => {
  const offline = await page.evaluate(() => window.tivlo.offlineReady);
  assert.equal(offline, true, 'the service worker holds the game');
  // The network cut, in every engine alike: the server is gone, nothing answers on its port.
  const port = new URL(server.url).port;
  await server.stop();
  try {
    await page.reload();
    await waitForFirstFrame(page);
    const combat = await playFromTheStory(1);
    assert.equal(combat.state.chap, 1);
    // The dictionary came from the cache too: a word is found valid and played.
    const word = await playBestWord(page);
    const d = await dump(page);
    assert.equal(d.state.tabmot.at(-1), word);
  } finally {
    server = await startServer({ port });
  }
});

test('the back key asks whether to quit: "Non" goes on, "Oui" ends the game',
  { skip: chromiumOnly("Playwright's history, keyboard and element taps") }, async () => {
  const native = page.native;
  await page.reload();
  await waitForFirstFrame(page);
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  // The browser's back navigation is the phone's back key: the host's quit card, drawn in the
  // canvas as on the desktop, over frames that stand still.
  const card = () => page.evaluate(() => window.tivlo.card);
  const tapButton = async (label) => {
    const b = (await card()).buttons.find((x) => x.label === label);
    const p = await toPage(page, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    await page.tapAt(p.x, p.y);
  };
  await native.goBack({ waitUntil: 'commit' }).catch(() => {});
  await page.waitForFunction(() => window.tivlo.card?.name === 'quit');
  assert.deepEqual((await card()).buttons.map((b) => b.label), ['Oui', 'Non']);
  const asking = await dump(page);
  await pause(page, 300);
  assert.equal((await dump(page)).frame, asking.frame, 'no frame runs under the card');
  await shot('quit-dialog');
  await tapButton('Non');
  await page.waitForFunction(() => window.tivlo.card === null);
  const goingOn = await dump(page);
  await waitFor(page, (d) => d.frame > goingOn.frame + 5, { what: 'the welcome screen to go on' });
  assert.equal((await dump(page)).screen, 'roomacceuil');
  // Escape is the back key too, and answers "Non" on the card (a press of its own, a few frames
  // after the one that asked: frames see a key as held or not, and no more).
  await native.keyboard.press('Escape');
  await page.waitForFunction(() => window.tivlo.card?.name === 'quit');
  await pause(page, 200);
  await native.keyboard.press('Escape');
  await page.waitForFunction(() => window.tivlo.card === null);
  // The key that answered counts for nothing until let go: the next press comes a few frames on.
  const answered = await dump(page);
  await waitFor(page, (d) => d.frame > answered.frame + 3, { what: 'the welcome screen to go on' });
  // Asked again: "Oui" ends the game with a goodbye.
  await native.keyboard.press('Escape');
  await page.waitForFunction(() => window.tivlo.card?.name === 'quit');
  await tapButton('Oui');
  await native.locator('#goodbye').waitFor({ state: 'visible' });
  const ended = await dump(page);
  await pause(page, 300);
  assert.equal((await dump(page)).frame, ended.frame, 'no frame runs after the goodbye');
  await shot('goodbye');
});

test('nothing was said on the console', async () => {
  assert.deepEqual(await page.consoleProblems(), []);
});
