// Tivlo at home on an iPhone, checked on every engine (WebKit is the iPhone's; the others
// hold to the same): the page covers the screen under the notch and the home bar, the game's
// picture keeps clear of them while its backdrop runs on under them, the home screen gets its
// icon and colours, and the sound starts again from a touch after the phone stopped it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { engine, openPhone, sleep } from './engines.mjs';
import {
  DESIGN, dump, entity, screenshot, startServer, tap, tapPoint, waitFor, waitForFirstFrame,
  waitForScreen,
} from './lib.mjs';

let server, page;

before(async () => {
  server = await startServer();
  page = await openPhone();
});

after(async () => {
  await page?.close();
  await server?.stop();
});

test('the home screen: full screen under the notch, its icon and launch colours', async () => {
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const head = await page.evaluate(async () => {
    const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content ?? null;
    const icon = document.querySelector('link[rel="apple-touch-icon"]');
    const bitmap = await createImageBitmap(await (await fetch(icon.href)).blob());
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const corners = [[0, 0], [c.width - 1, 0], [0, c.height - 1], [c.width - 1, c.height - 1]]
      .map(([x, y]) => g.getImageData(x, y, 1, 1).data[3]);
    const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    return {
      viewport: meta('viewport'), capable: meta('apple-mobile-web-app-capable'),
      statusBar: meta('apple-mobile-web-app-status-bar-style'), theme: meta('theme-color'),
      title: meta('apple-mobile-web-app-title'), icon: [bitmap.width, bitmap.height], corners,
      manifest, loading: getComputedStyle(document.getElementById('loading')).backgroundColor,
      safeAreaRule: [...document.styleSheets].flatMap((s) => [...s.cssRules])
        .map((r) => r.cssText).find((t) => t.startsWith('#safe-area')) || '',
    };
  });
  assert.match(head.viewport, /viewport-fit=cover/);
  assert.equal(head.capable, 'yes', 'opens standalone from the home screen');
  assert.equal(head.statusBar, 'black-translucent', 'the picture runs on under the status bar');
  assert.equal(head.title, 'Tivlo');
  assert.deepEqual(head.icon, [180, 180]);
  // iOS puts black behind a clear pixel: the icon is opaque to its corners.
  assert.deepEqual(head.corners, [255, 255, 255, 255]);
  // The launch colours: the theme, the manifest's and the loading screen's are one.
  assert.equal(head.manifest.background_color, head.theme);
  assert.equal(head.manifest.theme_color, head.theme);
  const hex = (rgb) => '#' + rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('');
  assert.equal(hex(head.loading), head.theme);
  assert.ok(['fullscreen', 'standalone'].includes(head.manifest.display));
  // The insets the game keeps clear of are the browser's own.
  for (const side of ['top', 'right', 'bottom', 'left'])
    assert.match(head.safeAreaRule, new RegExp(`env\\(safe-area-inset-${side}`));
  // In a browser's tab nobody is asked to keep the saves (some browsers would ask the player).
  assert.equal(await page.evaluate(() => window.tivlo.offlineReady), true);
  assert.equal(await page.evaluate(() => window.tivlo.savesPersisted), null);
});

// The insets of a phone with a deep notch and a home bar, wider than the bars the picture
// leaves on a 390 x 844 page (76 CSS px each), so that the picture has to move for them.
const NOTCH = { top: 120, right: 0, bottom: 50, left: 0 };

async function canvasRows(rows) {
  return page.evaluate((ys) => {
    const c = document.getElementById('canvas');
    const g = c.getContext('2d');
    const ratio = c.width / c.getBoundingClientRect().width;  // the canvas's pixels per CSS pixel
    return ys.map((y) => {
      const d = g.getImageData(0, Math.round(y * ratio), c.width, 1).data;
      let dark = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 40) dark++;
      return dark / (d.length / 4);
    });
  }, rows);
}

test('nothing to tap under the notch or the home bar; the backdrop runs on under them', async () => {
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: 40000, what: 'the continue button' });
  const plain = await page.evaluate(() => window.tivlo.picture);
  // The page's safe area as a phone with a notch reports it.
  await page.evaluate((n) => {
    document.getElementById('safe-area').style.padding =
      `${n.top}px ${n.right}px ${n.bottom}px ${n.left}px`;
    dispatchEvent(new Event('resize'));
  }, NOTCH);
  await page.waitForFunction((n) => (self.tivlo.picture?.top ?? 0) >= n.top - 0.5, NOTCH,
    { what: 'the picture to move clear of the notch' });
  const p = await page.evaluate(() => window.tivlo.picture);
  const W = page.width, H = page.height;
  const tol = 0.5;
  assert.ok(p.top >= NOTCH.top - tol, `the picture's top ${p.top} under the notch`);
  assert.ok(p.top + p.height * p.scale <= H - NOTCH.bottom + tol, 'the picture over the home bar');
  assert.ok(p.left >= NOTCH.left - tol && p.left + p.width * p.scale <= W - NOTCH.right + tol);
  assert.ok(p.scale < plain.scale, 'the picture shrank to fit the safe area');
  // Every entity of the screen lies inside the picture, so inside the safe area.
  const d = await dump(page);
  for (const e of d.entities.filter((n) => n.visible)) {
    assert.ok(e.x >= 0 && e.x <= DESIGN.width && e.y >= 0 && e.y <= DESIGN.height,
      `${e.name} at ${e.x}, ${e.y}`);
  }
  await sleep(200);
  // The rows under the notch and the home bar are the backdrop run on, not black.
  const dark = await canvasRows([2, NOTCH.top / 2, NOTCH.top - 3, H - NOTCH.bottom / 2, H - 2]);
  for (const share of dark) assert.ok(share === 0, `a row under an inset is ${share * 100}% black`);
  await screenshot(page, `notch-${engine}`);
  // And a tap lands where it is aimed: the continue button, drawn lower and smaller.
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
});

test('the sound starts from a touch, and again after the phone stopped it', async () => {
  // The first touch (the tap above) made the sound's context and started it, inside the touch.
  await page.waitForFunction(() => TivloHost.audio.ctx?.state === 'running', null,
    { timeout: 10000, what: 'the sound to run' });
  // A call or another app stops it behind the game's back (Safari's "interrupted"): the next
  // touch starts it again, inside that touch, as WebKit requires.
  await page.evaluate(() => TivloHost.audio.ctx.suspend());
  await page.waitForFunction(() => TivloHost.audio.ctx.state === 'suspended', null, { what: 'the pause' });
  await sleep(500);
  assert.equal(await page.evaluate(() => TivloHost.audio.ctx.state), 'suspended', 'nothing resumed it unasked');
  // A touch on the bar above the picture, where nothing of the game is.
  await tapPoint(page, page.width / 2, 10);
  await page.waitForFunction(() => TivloHost.audio.ctx.state === 'running', null,
    { timeout: 10000, what: 'the sound to run again' });
  assert.equal((await dump(page)).screen, 'roomacceuil', 'the touch on the bar did nothing else');
  assert.deepEqual(await page.consoleProblems(), []);
});
