// Large texts on every engine: the welcome screen's "Grands textes" button turns them on, the
// save area keeps the choice across a reload, and the fight's texts are then drawn in the
// larger faces, inside the picture.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { engine, openPhone } from './engines.mjs';
import {
  DESIGN, screenshot, startServer, tap, tapPoint, toPage, waitFor, waitForFirstFrame,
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

// Every text drawn from now on: its font, where it stands and how wide it came out (screen
// units, measured in the face it was drawn in).
async function watchTexts() {
  await page.evaluate(() => {
    const host = self.TivloHost;
    const text = host.text.bind(host);
    const ctx = document.getElementById('canvas').getContext('2d');
    self.tivloTexts = new Map();
    host.text = (t, font, r, g, b, a, align, valign, x, y) => {
      text(t, font, r, g, b, a, align, valign, x, y);
      const width = ctx.measureText(String(t)).width;
      const left = align === 1 ? x - width / 2 : align === 2 ? x - width : x;
      self.tivloTexts.set(String(t), { font, left, right: left + width, y });
    };
  });
}
const drawn = () => page.evaluate(() => Object.fromEntries(self.tivloTexts));

async function toWelcome() {
  await waitForFirstFrame(page);
  await watchTexts();
  await waitFor(page, (d) => d.entities.some((e) => e.name === 'continueracc' && e.visible),
    { timeout: 40000, what: 'the continue button' });
  await tap(page, 'continueracc');
  await waitForScreen(page, 'roomacceuil');
}

async function waitForText(text, what) {
  const start = Date.now();
  for (;;) {
    const texts = await drawn();
    if (texts[text]) return texts;
    if (Date.now() - start > 15000) throw new Error(`no ${what}: ${Object.keys(texts).join(' | ')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('the welcome button turns large texts on, and a reload keeps them', async () => {
  await page.goto(server.url);
  await toWelcome();
  await waitForText('Grands textes : non', 'button, off');
  // The button's middle, in design units (Host::kLargeTextsButton).
  const p = await toPage(page, 155, 1050);
  await tapPoint(page, p.x, p.y);
  await waitForText('Grands textes : oui', 'button, on');
  const d = await waitForScreen(page, 'roomacceuil');
  assert.equal(d.screen, 'roomacceuil', 'the press reached no button of the screen');

  await page.goto(server.url);
  await toWelcome();
  await waitForText('Grands textes : oui', 'button, on after the reload');
});

test('in the fight the texts are larger and inside the picture', async () => {
  await tap(page, 'start');
  await waitForScreen(page, 'roomchapritre');
  await tap(page, 'boutonchap1');
  await waitForScreen(page, 'roomcombat');
  const texts = await waitForText('Score : 0', 'score');
  const score = texts['Score : 0'];
  assert.equal(score.font, 'fontscoregrand');
  const hint = Object.entries(texts).find(([, v]) => v.font === 'fonteffetgrand');
  assert.ok(hint, 'the first hint, large: ' + JSON.stringify(texts));
  for (const [t, v] of Object.entries(texts)) {
    if (!/grand/.test(v.font)) continue;
    assert.ok(v.left >= 0 && v.right <= DESIGN.width, `${t} inside: ${v.left}..${v.right}`);
    assert.ok(v.y >= 0 && v.y <= DESIGN.height, `${t} at ${v.y}`);
  }
  // The phone's picture for docs/screenshots/web/large-texts.png.
  if (engine === 'chromium') await screenshot(page, 'large-texts-' + page.width + 'x' + page.height);
});
