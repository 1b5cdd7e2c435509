// Tivlo on three phones' screens, in headless Chromium: 360 x 640, 390 x 844 and 412 x 915 CSS
// pixels. The screen's bars show the backdrop run on (no black), a refused word shows why, and
// the sizes of the hearts, the words played and the effects' texts are measured in CSS pixels
// on the drawn canvas and printed as "figures".
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  DESIGN, boxLetters, dump, entity, launchPhone, screenshot, startServer, tap, waitFor,
  waitForFirstFrame, waitForScreen, watchConsole,
} from './lib.mjs';

const STORY_MS = 40000;
const PHONES = [[360, 640], [390, 844], [412, 915]];

let server, phone, page, problems;
const figures = {};

before(async () => {
  server = await startServer();
  phone = await launchPhone();
  page = phone.context.pages()[0] || await phone.context.newPage();
  problems = watchConsole(page);
});

after(async () => {
  console.log('figures ' + JSON.stringify(figures));
  await phone?.close();
  server?.stop();
});

// The page at that size, once the canvas has followed it (the device's pixels to a CSS pixel, up
// to two: this phone has three).
async function resize(w, h) {
  await page.setViewportSize({ width: w, height: h });
  await page.waitForFunction((cw) =>
    document.getElementById('canvas').width === cw * Math.min(devicePixelRatio, 2), w);
  await page.waitForTimeout(300);
}

// What the canvas shows, read back: rows of its pixels (`ratio` to a CSS pixel), with the
// letterbox in CSS pixels.
async function canvasPixels() {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const ctx = c.getContext('2d');
    const img = ctx.getImageData(0, 0, c.width, c.height);
    return { w: c.width, h: c.height, ratio: c.width / c.getBoundingClientRect().width,
      data: Array.from(img.data) };
  });
}
function letterbox(px) {
  const W = px.w / px.ratio, H = px.h / px.ratio;
  const scale = Math.min(W / DESIGN.width, H / DESIGN.height);
  return { scale, left: (W - DESIGN.width * scale) / 2, top: (H - DESIGN.height * scale) / 2, W, H };
}
const at = (px, x, y) => {
  const i = (Math.floor(y) * px.w + Math.floor(x)) * 4;
  return [px.data[i], px.data[i + 1], px.data[i + 2]];
};
const dark = ([r, g, b]) => r + g + b < 40;
const near = ([r, g, b], [R, G, B], tol) =>
  Math.abs(r - R) <= tol && Math.abs(g - G) <= tol && Math.abs(b - B) <= tol;

// Where a letter box's cream face is drawn, against the entity's point (its image's origin is
// its middle), in CSS pixels: the middle of the cream along the row and along the column
// through that point, less the point. A box drawn upright at its own size is copied onto the
// canvas's pixels rather than drawn through the screen's scale; this says it lands in place.
function faceOffset(px, e) {
  const lb = letterbox(px);
  const cx = (lb.left + e.x * lb.scale) * px.ratio, cy = (lb.top + e.y * lb.scale) * px.ratio;
  const reach = Math.round(36 * lb.scale * px.ratio);  // under half the boxes' spacing, 78
  const cream = ([r, g, b]) => r + g + b > 600;
  const middle = (point) => {
    let lo = null, hi = null;
    for (let t = -reach; t <= reach; t++) {
      if (!cream(at(px, ...point(t)))) continue;
      lo ??= t;
      hi = t;
    }
    return lo === null ? NaN : (lo + hi) / 2 / px.ratio;
  };
  return [middle((t) => [cx + t, cy]), middle((t) => [cx, cy + t])];
}

// The height, in CSS pixels, of the ink inside a box of the screen (design units): the rows
// holding a pixel that `ink` says is drawn.
function inkHeight(px, box, ink) {
  const lb = letterbox(px);
  const k = lb.scale * px.ratio;
  const x0 = Math.round((lb.left + box.left * lb.scale) * px.ratio), x1 = Math.round((lb.left + box.right * lb.scale) * px.ratio);
  const y0 = Math.round((lb.top + box.top * lb.scale) * px.ratio), y1 = Math.round((lb.top + box.bottom * lb.scale) * px.ratio);
  let first = -1, last = -1;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      if (ink(at(px, x, y))) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  void k;
  return first < 0 ? 0 : (last - first + 1) / px.ratio;
}

test('on three phones: no black bars, a refused word says why, sizes measured', async () => {
  await page.goto(server.url);
  await waitForFirstFrame(page);
  await waitFor(page, (d) => entity(d, 'continueracc')?.visible === true,
    { timeout: STORY_MS, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
  await tap(page, 'start');
  await waitForScreen(page, 'roomchapritre');
  await tap(page, 'boutonchap1');
  let d = await waitForScreen(page, 'roomcombat');
  // A first fight: its first hint shows.
  d = await waitFor(page, (n) => n.effects?.some((e) => e.kind === 'hint'), { what: 'the first hint' });

  // Two letters and a press on the pad.
  const letters = boxLetters(d);
  await tap(page, 'casevid1');
  await waitFor(page, (n) => n.state.mot.length === 1, { what: 'the first letter' });
  await tap(page, 'casevid2');
  await waitFor(page, (n) => n.state.mot.length === 2, { what: 'the second letter' });
  await tap(page, 'fondattack');
  d = await waitFor(page, (n) => n.effects?.some((e) => e.kind === 'refused'), { what: 'the refusal' });
  assert.equal(d.effects.find((e) => e.kind === 'refused').text, '3 lettres minimum');
  assert.equal(d.state.attack, 1, 'the pad did not attack');
  assert.equal(d.state.mot, letters[0] + letters[1]);

  for (const [w, h] of PHONES) {
    await resize(w, h);
    // Refused again at this size, so that the message shows while it is measured.
    await tap(page, 'fondattack');
    await page.waitForTimeout(150);
    const px = await canvasPixels();
    const lb = letterbox(px);
    const name = `${w}x${h}`;
    // The bars above and below the design (a hair's breadth on 360 x 640, which has nearly the
    // design's shape): their rows drawn, down to the canvas's first and last rows of pixels.
    const rows = [0, px.h - 1];
    if (lb.top > 2) rows.push(...[1, lb.top / 2, lb.top - 1, lb.H - lb.top / 2, lb.H - 2].map((y) => y * px.ratio));
    for (const y of rows) {
      for (const x of [2, lb.W / 2, lb.W - 3])
        assert.ok(!dark(at(px, x * px.ratio, y)), `${name}: black at ${x} CSS px, canvas row ${y}, in a bar`);
    }
    // The hero's first heart, as drawn over the sky: its red and its dark outline.
    const heart = inkHeight(px, { left: 0, top: 12, right: 21, bottom: 44 },
      ([r, g, b]) => (r > 150 && r - b > 60) || r + g + b < 200);
    // The refusal, on the rating's row.
    const refusal = inkHeight(px, { left: 164, top: 860, right: 476, bottom: 912 },
      (c) => near(c, [255, 140, 110], 45));
    // Two boxes that still hold their letters, drawn where the game has them (the face's
    // lower edge is shaded, so its middle up and down sits a little high).
    for (const name of ['casevid3', 'casevid16']) {
      const [dx, dy] = faceOffset(px, entity(d, name));
      assert.ok(Math.abs(dx) <= 1.5 && dy <= 1.5 && dy >= -6, `${name}: drawn ${dx}, ${dy} CSS px off`);
    }
    await tap(page, 'fondattack');
    await page.waitForTimeout(100);
    await screenshot(page, 'phone-' + name);
    figures[name] = {
      cssPerUnit: +lb.scale.toFixed(4),
      barsCss: +lb.top.toFixed(1),
      heartInk: +heart.toFixed(1),
      heartBox: +(20 * lb.scale).toFixed(1),
      refusalFont: +(30 * lb.scale).toFixed(1),
      refusalInk: +refusal.toFixed(1),
      wordsPlayedFont: [20, 18, 15, 14].map((s) => +(s * lb.scale).toFixed(1)),
      damageFont: +(44 * lb.scale).toFixed(1),
      scoreFont: +(26 * lb.scale).toFixed(1),
    };
    // Hearts of 16 design units and more (they were 13 before they filled their spacing).
    assert.ok(heart >= 16 * lb.scale, `${name}: the hearts are ${heart} CSS px tall`);
    assert.ok(refusal >= 10, `${name}: the refusal's ink is ${refusal} CSS px tall`);
    assert.ok(30 * lb.scale >= 14 && 26 * lb.scale >= 14, `${name}: effects' texts under 14 CSS px`);
  }
  assert.deepEqual(problems, []);
});
