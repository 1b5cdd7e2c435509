// The browser's saves and dictionary against a hostile store: IndexedDB records that cannot be
// read, the save database at another version, a foreign 2 MiB chap.ini, copies to storage that
// fail, and a dictionary answered wrongly once (a captive portal's page with status 200). Each
// is followed by play and a reload, with nothing lost. Every test is a phone of its own, on a
// fresh profile.
import assert from 'node:assert/strict';
import { afterEach, before, after, test } from 'node:test';
import {
  dump, entity, launchPhone, playBestWord, startServer, tap, waitFor, waitForFirstFrame,
  waitForScreen,
} from './lib.mjs';

// The story shows its continue button after 570 frames, 19 s at 30 frames a second.
const STORY_MS = 40000;
const FILE_MODE = 0o100644;

let server, phone, page, said;

before(async () => { server = await startServer(); });
after(() => server?.stop());
afterEach(async () => {
  await phone?.close();
  phone = null;
});

async function freshPhone() {
  phone = await launchPhone();
  page = phone.context.pages()[0] || await phone.context.newPage();
  said = [];
  page.on('console', (m) => said.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => said.push('page error: ' + e.message));
}

// The save database as a test puts it there before the game's first visit, from a page of the
// same origin (the server's "not found" page).
async function seedSaves(setup) {
  await page.goto(server.url + 'no-such-page');
  await page.evaluate(setup);
  said.length = 0;  // the "not found" page's own complaints
}

// Every record of the save database: key -> { timestamp, mode, text or size }.
async function storedSaves() {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/save');
    req.onsuccess = () => {
      const db = req.result;
      const out = { version: db.version, stores: [...db.objectStoreNames], records: {} };
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      const cur = tx.objectStore('FILE_DATA').openCursor();
      cur.onsuccess = () => {
        const c = cur.result;
        if (!c) return;
        const v = c.value || {};
        const bytes = v.contents instanceof Uint8Array ? v.contents : null;
        out.records[c.key] = {
          date: v.timestamp instanceof Date,
          size: bytes ? bytes.length : null,
          text: bytes && bytes.length < 4096 ? new TextDecoder().decode(bytes) : null,
        };
        c.continue();
      };
      tx.oncomplete = () => {
        db.close();
        resolve(out);
      };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }));
}

async function flushed() {
  await page.waitForFunction(() => window.tivlo.savesFlushed > 0 && !window.tivlo.savesPending,
    null, { timeout: 20000 });
}

// From the story to the chapter screen, by taps as a player makes them.
async function toTheChapters() {
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  await tap(page, 'start');
  return waitForScreen(page, 'roomchapritre');
}

// A fight of chapter 1 and one word played in it: the deal, the counts and the chapter locks
// are all in the save area then.
async function playAWord() {
  await tap(page, 'boutonchap1');
  const entered = await waitForScreen(page, 'roomcombat');
  const word = await playBestWord(page);
  assert.ok(word, 'a word was played');
  const d = await dump(page);
  assert.ok(d.state.tabmot.length > 0, `${word} was taken as a word`);
  return entered;
}

// A reload, and the save area as the game then reads it.
async function reloadedFiles() {
  await flushed();
  const before = (await dump(page)).files;
  await page.reload();
  await waitForFirstFrame(page);
  return { before, after: (await dump(page)).files };
}

const text = (s) => new TextEncoder().encode(s);

test('a record that cannot be read is left out alone, and the saves go on', async () => {
  await freshPhone();
  await seedSaves(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/save', 21);
    req.onupgradeneeded = () => {
      req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const bytes = (s) => new TextEncoder().encode(s);
      store.put({ timestamp: new Date(), mode: 0o100644,
        contents: bytes('[chapitre]\nchap2=unlock\n') }, '/save/chap.ini');
      // A timestamp that is no date: the file is still read.
      store.put({ timestamp: 'hier', mode: 0o100644,
        contents: bytes('[bonus]\nboost=Nw==\ntri=OQ==\n') }, '/save/bonus.ini');
      // Contents that are no bytes: this record alone is left out.
      store.put({ timestamp: new Date(), mode: 0o100644, contents: 'n\'importe quoi' },
        '/save/letre.ini');
      store.put(42, '/save/scores.ini');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }));
  await page.goto(server.url + '?seed=3');
  await waitForFirstFrame(page);
  const first = await dump(page);
  assert.equal(first.files['chap.ini'], '[chapitre]\nchap2=unlock\n');
  assert.equal(first.files['bonus.ini'], '[bonus]\nboost=Nw==\ntri=OQ==\n');
  assert.equal(first.files['letre.ini'], undefined);
  assert.equal(said.filter((l) => /could not be read and were left out/.test(l)).length, 1,
    said.join('\n'));

  const chapters = await toTheChapters();
  assert.equal(entity(chapters, 'lock2')?.visible ?? false, false, 'chapter 2 stays open');
  const fight = await playAWord();
  assert.equal(fight.state.boost, 7, 'the counts of the file whose timestamp was lost');
  assert.equal(fight.state.melange, 9);
  const { before, after: files } = await reloadedFiles();
  assert.deepEqual(files, before);
  assert.match(files['letre.ini'], /\[letre\]/);
  const stored = await storedSaves();
  assert.equal(stored.records['/save/bonus.ini'].date, true, 'its timestamp is a date again');
  assert.match(stored.records['/save/letre.ini'].text, /\[letre\]/);
  assert.equal(stored.records['/save/chap.ini'].text, '[chapitre]\nchap2=unlock\n');
  assert.ok(!said.some((l) => /^error|page error/.test(l)), said.join('\n'));
});

test('a save database at another version is opened and read, never replaced', async () => {
  await freshPhone();
  await seedSaves(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/save', 30);
    req.onupgradeneeded = () => {
      const db = req.result;
      db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      db.createObjectStore('autre');
    };
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction(['FILE_DATA', 'autre'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
        contents: new TextEncoder().encode('[chapitre]\nchap2=unlock\nchap3=unlock\n') },
      '/save/chap.ini');
      tx.objectStore('autre').put('gardé', 'clé');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }));
  await page.goto(server.url + '?seed=4');
  await waitForFirstFrame(page);
  assert.equal((await dump(page)).files['chap.ini'], '[chapitre]\nchap2=unlock\nchap3=unlock\n');
  const chapters = await toTheChapters();
  assert.equal(entity(chapters, 'lock3')?.visible ?? false, false, 'chapter 3 stays open');
  await playAWord();
  const { before, after: files } = await reloadedFiles();
  assert.deepEqual(files, before);
  assert.match(files['bonus.ini'], /boost=/);
  const stored = await storedSaves();
  assert.equal(stored.version, 30);
  assert.deepEqual(stored.stores.sort(), ['FILE_DATA', 'autre']);
  assert.match(stored.records['/save/bonus.ini'].text, /boost=/);
  const kept = await page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open('/save');
    req.onsuccess = () => {
      const get = req.result.transaction(['autre']).objectStore('autre').get('clé');
      get.onsuccess = () => { req.result.close(); resolve(get.result); };
    };
  }));
  assert.equal(kept, 'gardé', 'the other store is left as it was');
});

test('a foreign 2 MiB chap.ini is set aside and the game\'s own saves are kept', async () => {
  await freshPhone();
  await seedSaves(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/save', 21);
    req.onupgradeneeded = () => {
      req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const big = new Uint8Array(2 << 20).fill(0x78);
      big.set(new TextEncoder().encode('[chapitre]\nchap2=unlock\n;'));
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: big },
        '/save/chap.ini');
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
  }));
  await page.goto(server.url + '?seed=5');
  await waitForFirstFrame(page);
  const chapters = await toTheChapters();
  assert.equal(entity(chapters, 'lock2')?.visible, true, 'the foreign file is read as absent');
  assert.ok(said.some((l) => /chap\.ini .*moved aside to chap\.ini\.large-1/.test(l)), said.join('\n'));
  const d = await dump(page);
  assert.match(d.files['chap.ini'], /^\[chapitre\]\nchap2=lock\n/, 'the game wrote its own');
  await playAWord();
  const { before, after: files } = await reloadedFiles();
  assert.deepEqual(files, before);
  assert.match(files['chap.ini'], /^\[chapitre\]\nchap2=lock\n/);
  const stored = await storedSaves();
  assert.equal(stored.records['/save/chap.ini.large-1'].size, 2 << 20, 'kept whole, aside');
  assert.match(stored.records['/save/chap.ini'].text, /^\[chapitre\]\nchap2=lock\n/);
  // Nothing more is said about it on this visit: the file of the game is the game's.
  assert.equal(said.filter((l) => /too large/.test(l)).length, 1, said.join('\n'));
});

test('a copy to storage that fails is tried again, said once, and never counted', async () => {
  await freshPhone();
  await page.goto(server.url + '?seed=6');
  await waitForFirstFrame(page);
  // The next three writes to the store fail as a full disk does.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    let failures = 3;
    IDBObjectStore.prototype.put = function (...args) {
      if (failures > 0) {
        failures--;
        throw new DOMException('the disk is full', 'QuotaExceededError');
      }
      return put.apply(this, args);
    };
  });
  await toTheChapters();  // writes chap.ini
  await page.waitForFunction(() => window.tivlo.saveFailures >= 1);
  assert.equal(await page.evaluate(() => window.tivlo.savesFlushed), 0,
    'no copy counted while none reached storage');
  assert.equal(await page.evaluate(() => window.tivlo.savesPending), true);
  await page.waitForFunction(() => window.tivlo.savesFlushed > 0, null, { timeout: 30000 });
  assert.equal(said.filter((l) => /could not be written to the browser's storage/.test(l)).length,
    1, said.join('\n'));
  assert.ok(said.some((l) => /in the browser's storage again/.test(l)), said.join('\n'));
  await playAWord();
  const { before, after: files } = await reloadedFiles();
  assert.deepEqual(files, before);
  assert.match(files['chap.ini'], /chap2=lock/);
  assert.match(files['letre.ini'], /\[letre\]/);
});

test('a wrong dictionary answered once is never used nor kept, and words play', async () => {
  await freshPhone();
  const build = JSON.parse((await (await fetch(server.url + 'build.js')).text())
    .replace(/^[^]*?self\.TIVLO_BUILD = /, '').replace(/;\s*$/, ''));
  const want = build.checked['dicto.img'];
  assert.ok(want && want.size > 1e6 && /^[0-9a-f]{64}$/.test(want.sha256), 'the build names it');
  // The first answer is a captive portal's page, with status 200.
  let wrong = 0;
  await page.route('**/dicto.img', (route) => {
    if (wrong++ === 0) {
      return route.fulfill({ status: 200, contentType: 'text/html',
        body: '<html><body>Connectez-vous au Wi-Fi de la gare</body></html>' });
    }
    return route.continue();
  });
  await page.goto(server.url + '?seed=8');
  await waitForFirstFrame(page);
  await page.waitForFunction(() => window.tivlo.dictionaryReady, null, { timeout: 30000 });
  assert.equal(wrong, 2, 'asked for again after the wrong answer');
  assert.equal(said.filter((l) => /dicto\.img came as \d+ bytes/.test(l)).length, 1, said.join('\n'));
  await toTheChapters();
  await playAWord();
  assert.equal(await page.evaluate(() => window.tivlo.offlineReady), true);
  const cached = await page.evaluate(async (name) => {
    const r = await (await caches.open('tivlo-' + self.TIVLO_BUILD.version)).match(name);
    return r ? (await r.arrayBuffer()).byteLength : -1;
  }, 'dicto.img');
  assert.equal(cached, want.size, 'the right dictionary is the one kept');
  // The next visit reads it from the cache, and a word still plays.
  const { before, after: files } = await reloadedFiles();
  assert.deepEqual(files, before);
  await page.waitForFunction(() => window.tivlo.dictionaryReady, null, { timeout: 30000 });
  await toTheChapters();
  await playAWord();
});
