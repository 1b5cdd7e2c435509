// The page's side of Tivlo in the browser: it loads the game's files, keeps the save area in
// persistent storage, and gives the game (tivlo.js / tivlo.wasm, compiled from the C++ core)
// its drawing, sound, quit dialog and display services as the object TivloHost.
'use strict';

(function () {
  const BUILD = self.TIVLO_BUILD;  // build.js: version, files, fonts, sounds
  const CACHE = 'tivlo-' + BUILD.version;
  const SAVE_DIR = '/save';
  const DATA_DIR = '/data';

  const canvas = document.getElementById('canvas');
  const ctx = canvas.getContext('2d', { alpha: false });
  const loadingLayer = document.getElementById('loading');

  // What the tests and the curious can read: window.tivlo.dump() is the game's state as JSON,
  // the same as tivlo-sim's dump.
  const tivlo = (self.tivlo = {
    version: BUILD.version,
    firstFrameMs: null,   // performance.now() when the first frame was drawn
    framesDrawn: 0,
    savesFlushed: 0,      // copies of the save area to persistent storage, finished
    savesPending: false,  // a copy is on its way (or waits to be tried again)
    saveFailures: 0,      // copies that failed, each tried again later
    soundsReady: false,
    dictionaryReady: false,  // the dictionary is in and indexed: the fight needs it
    dictionaryReadyMs: null,  // performance.now() when a word could first be checked
    dictionaryTries: 0,      // requests for it, begun
    dictionaryMissing: false,  // a held fight gave up waiting: a tap tries again
    card: null,          // the host's card over the game: { name, buttons: [{ label, left, ... }] }
    offlineReady: null,   // a promise, settled once the service worker holds every file
    picture: null,        // the last frame's picture on the page: left, top, scale, width, height
    savesPersisted: null,  // the browser's answer once asked to keep the saves (installed)
    lastShare: null,      // the last text Le Défi du jour's "Partager" shared or copied
    dump() { return Module.ccall('tivlo_dump', 'string', [], []); },
  });

  function fail(message) {
    loadingLayer.hidden = false;
    loadingLayer.textContent = message;
  }

  // --- Files ---------------------------------------------------------------------------------

  // A file of the game, asked for at once. Once the service worker runs, it answers from its
  // cache; before that (the first visit) the page keeps a copy of what it fetched in the same
  // cache, so the service worker need not download it again.
  const copies = [];
  const controlled = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  async function fetchFile(url, init) {
    const response = await fetch(url, init);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    if (!controlled && self.caches) {
      const copy = response.clone();
      // No Cache Storage (an insecure origin): no copy, and no offline play.
      copies.push(caches.open(CACHE).then((cache) => cache.put(url, copy)).catch(() => {}));
    }
    return response;
  }
  const bytes = (url) => fetchFile(url).then((r) => r.arrayBuffer());

  // The first frame needs the game's code, the first screen's art and the story's face, asked
  // for in that order (index.html preloads them too); the rest of the art, the dictionary and
  // the sounds come after the first frame. The code is compiled as it downloads, while tivlo.js is still on its way.
  const wasmModule = fetchFile('tivlo.wasm').then(async (response) => {
    const copy = response.clone();
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (e) {
      return WebAssembly.compile(await copy.arrayBuffer());
    }
  });

  // --- Art -----------------------------------------------------------------------------------

  // Every picture is an SVG of assets/images, packed in two files: art.json, the first
  // screen's (the story's), which the first frame waits for, and art-rest.json, every other
  // one, fetched once the first frame shows. A picture is decoded when the game first draws
  // it, so the first screen needs only its own; the rest follow in the background once it
  // shows. Each is drawn once into a bitmap at the canvas's real pixel scale, and the bitmaps
  // are what the frames draw.
  const svgText = new Map();  // name -> SVG source
  const svgs = new Map();     // name -> { img, ready }
  const takeArt = (buf) => {
    const art = JSON.parse(new TextDecoder().decode(buf));
    for (const [name, text] of Object.entries(art)) svgText.set(name, text);
  };
  const artReady = bytes('art.json').then((buf) => {
    takeArt(buf);
    performance.mark('tivlo-art');
  });
  // The rest, tried again after a pause that doubles each time until it comes.
  let restOfArtIn = false;
  let restOfArtCame = null;
  const restOfArt = new Promise((resolve) => { restOfArtCame = resolve; });
  function fetchRestOfArt(pause = 1000) {
    bytes('art-rest.json').then((buf) => {
      takeArt(buf);
      restOfArtIn = true;
      restOfArtCame();
    }, () => setTimeout(() => fetchRestOfArt(Math.min(pause * 2, 16000)), pause));
  }

  function svg(name) {
    let s = svgs.get(name);
    if (s || !svgText.has(name)) return s || null;
    const img = new Image();
    s = { img, ready: false, done: null };
    img.src = URL.createObjectURL(new Blob([svgText.get(name)], { type: 'image/svg+xml' }));
    s.done = img.decode().then(() => { s.ready = true; }, () => {});
    svgs.set(name, s);
    return s;
  }

  // The bitmaps the last visit's first frame drew ([name, width, height, scale] each) are made
  // as soon as the art is in, while the game's code is still starting. One made at a scale the
  // page no longer has (a turned phone) is only unused.
  const FIRST_PICTURES = 'tivlo-first-pictures';
  const firstBitmaps = new Map();  // key -> [name, width, height, scale], of the first frame
  artReady.then(() => {
    let kept = [];
    try {
      kept = JSON.parse(localStorage.getItem(FIRST_PICTURES) || '[]');
    } catch (e) { /* no storage, or nothing kept: made when first drawn */ }
    if (!Array.isArray(kept)) return;
    for (const entry of kept) {
      if (!Array.isArray(entry) || entry.length !== 4) continue;
      const [name, w, h, scale] = entry;
      const s = typeof name === 'string' && [w, h, scale].every((n) => n > 0 && n < 1e5) && svg(name);
      if (!s) continue;
      s.done.then(() => {
        if (s.ready && tivlo.firstFrameMs === null) raster(name, s.img, w, h, scale);
      });
    }
  }, () => {});
  function keepFirstPictures() {
    try {
      localStorage.setItem(FIRST_PICTURES, JSON.stringify([...firstBitmaps.values()]));
    } catch (e) { /* no storage: the next visit makes them when first drawn */ }
  }

  // The pictures no screen has drawn yet, one at a time whenever the page has time to spare
  // between frames, while the player reads the story: a slow phone keeps its 30 frames a
  // second. A picture drawn before its turn is decoded then.
  const idle = self.requestIdleCallback
    ? () => new Promise((resolve) => requestIdleCallback(resolve, { timeout: 1000 }))
    : () => new Promise((resolve) => setTimeout(resolve, 30));
  async function decodeTheRest() {
    for (const name of svgText.keys()) {
      if (svgs.has(name)) continue;
      await idle();
      await svg(name).done;
    }
  }

  // --- Fonts ---------------------------------------------------------------------------------

  // fonts.tsv: name, file, size (design units), outline (design units, 0 for none). Several
  // names share a file: each file is one face (WOFF2, only the characters the game draws),
  // loaded once. The game starts once the story's face is in (its lines are the first
  // screen's only texts); the other faces are asked for once the first frame shows. A text
  // whose face is not in yet is drawn in the browser's own face.
  const fonts = new Map();
  const files = [...new Set(BUILD.fonts.map((f) => f.file))];
  const familyOf = (file) => 'tivlo-' + files.indexOf(file);
  for (const f of BUILD.fonts)
    fonts.set(f.name, { family: familyOf(f.file), size: f.size, outline: f.outline });
  const faceIn = new Set();  // families loaded
  const faces = new Map();   // file -> promise
  function loadFace(file) {
    if (!faces.has(file)) {
      faces.set(file, (async () => {
        const face = new FontFace(familyOf(file), await bytes('fonts/' + file));
        document.fonts.add(await face.load());
        faceIn.add(familyOf(file));
      })());
    }
    return faces.get(file);
  }
  const firstFontsReady = Promise.all(BUILD.fonts.filter((f) => BUILD.firstFonts.includes(f.name))
    .map((f) => loadFace(f.file))).then(() => {
    performance.mark('tivlo-fonts');
    // The dialogs in the face of the game's texts.
    if (fonts.has('fontacc'))
      document.body.style.fontFamily = '"' + fonts.get('fontacc').family + '", sans-serif';
  });
  let fontsReady = null;
  function fetchFonts() {
    fontsReady = Promise.all(files.map((file) => loadFace(file).catch(() => {})));
  }

  // --- Checked files -------------------------------------------------------------------------

  // The build names each dictionary file it ships with its size and SHA-256 (build.js,
  // `checked`). What a fetch brings is checked against them before it is used or kept: a
  // captive portal's page or a cut-off body comes with status 200 too.
  const hex = (buf) => [...new Uint8Array(buf)].map((b) => b.toString(16).padStart(2, '0')).join('');

  // SHA-256 in plain script, for a page served over plain HTTP on a local network, where the
  // browser offers no crypto.subtle.
  function sha256Plain(bytes) {
    const K = new Uint32Array([
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2]);
    const h = new Uint32Array([0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f,
      0x9b05688c, 0x1f83d9ab, 0x5be0cd19]);
    const total = Math.ceil((bytes.length + 9) / 64) * 64;
    const data = new Uint8Array(total);
    data.set(bytes);
    data[bytes.length] = 0x80;
    const view = new DataView(data.buffer);
    view.setUint32(total - 8, Math.floor(bytes.length / 0x20000000));
    view.setUint32(total - 4, (bytes.length * 8) >>> 0);
    const w = new Uint32Array(64);
    const rot = (x, n) => (x >>> n) | (x << (32 - n));
    for (let off = 0; off < total; off += 64) {
      for (let i = 0; i < 16; i++) w[i] = view.getUint32(off + i * 4);
      for (let i = 16; i < 64; i++) {
        const a = w[i - 15], b = w[i - 2];
        w[i] = w[i - 16] + (rot(a, 7) ^ rot(a, 18) ^ (a >>> 3)) + w[i - 7] +
          (rot(b, 17) ^ rot(b, 19) ^ (b >>> 10));
      }
      let [a, b, c, d, e, f, g, k] = h;
      for (let i = 0; i < 64; i++) {
        const t1 = (k + (rot(e, 6) ^ rot(e, 11) ^ rot(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i]) >>> 0;
        const t2 = ((rot(a, 2) ^ rot(a, 13) ^ rot(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) >>> 0;
        k = g; g = f; f = e; e = (d + t1) >>> 0; d = c; c = b; b = a; a = (t1 + t2) >>> 0;
      }
      h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
    }
    const out = new DataView(new ArrayBuffer(32));
    h.forEach((v, i) => out.setUint32(i * 4, v));
    return hex(out.buffer);
  }

  // Whether the bytes are the file the build shipped under that name (a file the build names
  // no check for passes as it is). The one check every fetch of a dictionary file goes through.
  async function matchesBuild(name, buf) {
    const want = (BUILD.checked || {})[name];
    if (!want) return true;
    if (buf.byteLength !== want.size) return false;
    const sum = self.crypto && crypto.subtle
      ? hex(await crypto.subtle.digest('SHA-256', buf)) : sha256Plain(new Uint8Array(buf));
    return sum === want.sha256;
  }

  // A dictionary file, checked before it is used or kept. A copy that is not the build's (from
  // the network, or one a cache held) is never kept: a cached one is dropped, and the file is
  // asked for again from the server itself; a second wrong answer rejects, for the caller to
  // try again later. Said once on the console, with what came.
  const saidWrong = new Set();
  // With a signal and a watch (the dictionary's tries): the request can be given up, and the
  // watch is called as each part of the body comes.
  async function fetchChecked(name, { signal, watch } = {}) {
    let dropped = false;
    for (let attempt = 0; attempt < 2; attempt++) {
      const response = await fetch(name, Object.assign(attempt ? { cache: 'reload' } : {}, { signal }));
      if (!response.ok) throw new Error(name + ': ' + response.status);
      const type = response.headers.get('Content-Type') || 'application/octet-stream';
      if (watch) watch();
      const buf = watch ? await readAll(response, watch) : await response.arrayBuffer();
      if (await matchesBuild(name, buf)) {
        // Kept for the service worker (the first visit), or in the place of the copy dropped.
        if ((!controlled || dropped) && self.caches) {
          copies.push(caches.open(CACHE).then((cache) => cache.put(name,
            new Response(buf.slice(0), { headers: { 'Content-Type': type } }))).catch(() => {}));
        }
        return buf;
      }
      if (!saidWrong.has(name)) {
        saidWrong.add(name);
        console.warn('Tivlo: ' + name + ' came as ' + buf.byteLength + ' bytes (' + type +
          ') that are not the build\'s ' + BUILD.checked[name].size + '; asked for again');
      }
      if (self.caches) {
        dropped = await caches.open(CACHE).then((cache) => cache.delete(name)).catch(() => false)
          || dropped;
      }
    }
    throw new Error(name + ': not the file of this build');
  }

  // --- Dictionary ----------------------------------------------------------------------------

  // Fetched once the first frame shows; the game indexes it as soon as it is in, while the
  // story plays (a fight that comes first waits for it). A try that fails, or that hangs (no
  // answer, or no byte for TRY_STALL_MS), is given up and made again after a pause that
  // doubles each time. A fight held for it waits FIGHT_WAIT_MS at most: then the tries stop and
  // the game says the dictionary is missing, until a tap on that message starts a new wait.
  // dicto.ini compiled: the game reads it as the text, from a copy of these bytes.
  const DICTIONARY_FILE = 'dicto.img';
  // Its common words (commun.ini compiled), which only the words named after a blow need:
  // fetched once the dictionary is in, so that a word can be checked as soon as it can.
  const COMMON_FILE = 'commun.img';
  const TRY_STALL_MS = 10000;
  const FIGHT_WAIT_MS = 15000;
  const FIRST_PAUSE_MS = 1000;
  const LONGEST_PAUSE_MS = 16000;
  let dictionaryIn = null;
  const dictReady = new Promise((resolve) => { dictionaryIn = resolve; });
  const dictionary = {
    trying: null,    // the AbortController of the try on its way
    pause: FIRST_PAUSE_MS,
    again: null,     // the timer of the next try
    deadline: null,  // the timer of a held fight's wait
    stopped: false,  // the held fight gave up: no try until a tap
  };

  // The body, read as it comes; the watch gives the try up when nothing comes for a while.
  async function readAll(response, watch) {
    if (!response.body || !response.body.getReader) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      watch();
      parts.push(value);
      size += value.length;
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      all.set(part, at);
      at += part.length;
    }
    return all.buffer;
  }

  function installDictionary(buf) {
    performance.mark('tivlo-dictionary');
    // The file system keeps these very bytes (no copy): nothing else holds on to them.
    Module.FS.writeFile(DATA_DIR + '/' + DICTIONARY_FILE, new Uint8Array(buf), { canOwn: true });
    Module._tivlo_dictionary_in();
    performance.mark('tivlo-dictionary-indexed');
    tivlo.dictionaryReadyMs = performance.now();
    clearTimeout(dictionary.deadline);
    dictionary.deadline = null;
    tivlo.dictionaryReady = true;
    dictionaryIn();
    fetchCommonWords(FIRST_PAUSE_MS);
  }

  // The common words, tried again after a pause that doubles each time until they come.
  let commonIn = null;
  const commonReady = new Promise((resolve) => { commonIn = resolve; });
  function fetchCommonWords(pause) {
    fetchChecked(COMMON_FILE).then((buf) => {
      Module.FS.writeFile(DATA_DIR + '/' + COMMON_FILE, new Uint8Array(buf), { canOwn: true });
      Module._tivlo_common_in();
      commonIn();
    }, () => setTimeout(() => fetchCommonWords(Math.min(pause * 2, LONGEST_PAUSE_MS)), pause));
  }

  function fetchDictionary() {
    if (tivlo.dictionaryReady || dictionary.trying || dictionary.stopped) return;
    clearTimeout(dictionary.again);
    dictionary.again = null;
    const abort = new AbortController();
    dictionary.trying = abort;
    tivlo.dictionaryTries++;
    let stall = null;
    const watch = () => {
      clearTimeout(stall);
      stall = setTimeout(() => abort.abort(), TRY_STALL_MS);
    };
    watch();
    fetchChecked(DICTIONARY_FILE, { signal: abort.signal, watch })
      .then((buf) => {
        clearTimeout(stall);
        if (dictionary.trying !== abort) return;  // given up meanwhile
        dictionary.trying = null;
        installDictionary(buf);
      }, () => {
        clearTimeout(stall);
        if (dictionary.trying !== abort) return;
        dictionary.trying = null;
        if (dictionary.stopped) return;
        dictionary.again = setTimeout(fetchDictionary, dictionary.pause);
        dictionary.pause = Math.min(dictionary.pause * 2, LONGEST_PAUSE_MS);
      });
  }

  // A fight is held for the dictionary: try at once, and wait a bounded time.
  function dictionaryWanted() {
    if (tivlo.dictionaryReady || dictionary.stopped || dictionary.deadline) return;
    dictionary.pause = FIRST_PAUSE_MS;
    fetchDictionary();
    dictionary.deadline = setTimeout(giveUpOnDictionary, FIGHT_WAIT_MS);
  }

  function giveUpOnDictionary() {
    dictionary.deadline = null;
    if (tivlo.dictionaryReady) return;
    dictionary.stopped = true;
    clearTimeout(dictionary.again);
    dictionary.again = null;
    const trying = dictionary.trying;
    dictionary.trying = null;
    if (trying) trying.abort();
    tivlo.dictionaryMissing = true;
    Module._tivlo_dictionary_missing();
  }

  // The player tapped the message that says it is missing.
  function retryDictionary() {
    dictionary.stopped = false;
    tivlo.dictionaryMissing = false;
    dictionaryWanted();
  }

  // --- Drawing -------------------------------------------------------------------------------

  const images = [];  // by the game's image id
  let frame = null;   // the frame being drawn: pixel scale and offsets
  // Bitmaps by picture, design size and scale, least recently used first; bounded by their
  // pixel count.
  const rasters = new Map();
  let rasterPixels = 0;
  const RASTER_BUDGET = 16e6;
  const rasterKey = (name, w, h, scale) => name + '@' + w + 'x' + h + '@' + scale.toFixed(4);

  function raster(name, img, imageW, imageH, scale) {
    const key = rasterKey(name, imageW, imageH, scale);
    let r = rasters.get(key);
    if (r) {
      rasters.delete(key);
      rasters.set(key, r);
      return r;
    }
    const w = Math.max(1, Math.ceil(imageW * scale));
    const h = Math.max(1, Math.ceil(imageH * scale));
    r = document.createElement('canvas');
    r.width = w;
    r.height = h;
    r.getContext('2d').drawImage(img, 0, 0, w, h);
    rasters.set(key, r);
    rasterPixels += w * h;
    for (const [k, old] of rasters) {
      if (rasterPixels <= RASTER_BUDGET || k === key) break;
      rasters.delete(k);
      rasterPixels -= old.width * old.height;
    }
    return r;
  }

  const ALIGN = ['left', 'center', 'right'];
  const BASELINE = ['top', 'middle', 'bottom'];

  // --- Sound ---------------------------------------------------------------------------------

  // The mix's way out: every sound into one master gain, then a limiter. The gain is the
  // desktop's (MixerAudio::kMasterVolume, 92/128 in SDL_mixer's steps), the level at which the
  // sounds are made so that any effect over any music stays under full scale
  // (tools/synth/mixcheck.py reads it from here).
  // The limiter only acts above -1 dBFS, a guard for several sounds landing at once. Web Audio's
  // compressor adds a fixed make-up gain of its own, (1 / its gain at full scale) ^ 0.6, here
  // (1 - 1/20) dB x 0.6 = 0.57 dB; the gain in front takes it back off, so below the threshold
  // the browser plays at exactly the desktop's level.
  const MASTER_GAIN = 0.71875;
  function mixOutput(ctx) {
    const limiter = ctx.createDynamicsCompressor();
    limiter.threshold.value = -1;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.002;
    limiter.release.value = 0.1;
    const master = ctx.createGain();
    master.gain.value = MASTER_GAIN / Math.pow(10, (1 - 1 / 20) * 0.6 / 20);
    master.connect(limiter);
    limiter.connect(ctx.destination);
    return master;
  }

  // Web Audio. Browsers keep sound locked until the page is touched: the context is made on
  // the first touch, click or key, and the sounds are decoded then (those fetched by then;
  // the others as they come). A loop asked for before that starts as soon as it can; a
  // one-shot sound from before is dropped.
  const audio = {
    ctx: null,
    out: null,           // the master gain every sound plays into
    encoded: new Map(),  // name -> ArrayBuffer, fetched after the first frame
    buffers: new Map(),  // name -> AudioBuffer
    playing: [],         // { name, loop, paused, offset, source, startedAt }

    // Called from every touch, click and key, so that the context is resumed inside the
    // player's gesture, which WebKit insists on: the first one, and any after the context was
    // stopped behind the game's back (Safari's "interrupted", by a call or another app).
    unlock() {
      if (this.ctx) {
        const state = this.ctx.state;
        if ((state === 'suspended' || state === 'interrupted') && !document.hidden && !ended)
          this.ctx.resume().catch(() => {});
        return;
      }
      const AC = self.AudioContext || self.webkitAudioContext;
      if (!AC) return;
      this.ctx = new AC();
      this.out = mixOutput(this.ctx);
      this.ctx.resume().catch(() => {});
      for (const name of this.encoded.keys()) this.decode(name);
    },
    decode(name) {
      const data = this.encoded.get(name);
      if (!this.ctx || !data || this.buffers.has(name)) return;
      this.encoded.delete(name);
      // A sound the browser cannot decode stays silent; the game goes on.
      this.ctx.decodeAudioData(data).then((buffer) => {
        this.buffers.set(name, buffer);
        for (const p of this.playing)
          if (p.name === name && !p.paused && !p.source) this.start(p);
      }, () => {});
    },
    start(p) {
      const buffer = this.buffers.get(p.name);
      if (!this.ctx || !buffer) return;
      const source = this.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = p.loop;
      source.connect(this.out);
      const offset = p.loop ? p.offset % buffer.duration : Math.min(p.offset, buffer.duration);
      source.start(0, offset);
      p.source = source;
      p.startedAt = this.ctx.currentTime - offset;
      source.onended = () => {
        if (p.source !== source) return;
        p.source = null;
        if (!p.paused) this.playing.splice(this.playing.indexOf(p) >>> 0, 1);
      };
    },
    halt(p) {
      if (!p.source) return;
      const source = p.source;
      p.source = null;
      p.offset = this.ctx.currentTime - p.startedAt;
      try { source.stop(); } catch (e) { /* already ended */ }
    },
    play(name, loop) {
      const ready = this.ctx && this.ctx.state === 'running' && this.buffers.has(name);
      if (!loop && !ready) return;
      const p = { name, loop, paused: false, offset: 0, source: null, startedAt: 0 };
      this.playing.push(p);
      this.start(p);
    },
    stop(name) {
      for (const p of this.playing.filter((q) => q.name === name)) {
        this.halt(p);
        this.playing.splice(this.playing.indexOf(p), 1);
      }
    },
    stopAll() {
      for (const p of this.playing) this.halt(p);
      this.playing = [];
    },
    pauseAll() {
      for (const p of this.playing) {
        if (p.paused) continue;
        this.halt(p);
        p.paused = true;
      }
    },
    resume(name) {
      for (const p of this.playing) {
        if (p.name !== name || !p.paused) continue;
        p.paused = false;
        this.start(p);
      }
    },
    isPlaying(name) {
      return this.playing.some((p) => p.name === name && !p.paused);
    },
  };

  // Ogg Vorbis where the browser decodes it; MP3 elsewhere (Safari before 18.4).
  const probe = document.createElement('audio');
  const soundFormat = probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') ? 'ogg' : 'mp3';
  tivlo.soundFormat = soundFormat;
  // Fetched once the first frame shows: none can sound before the first touch.
  let soundsReady = null;
  function fetchSounds(after) {
    soundsReady = after.then(() => Promise.all(BUILD.sounds.map((name) =>
      bytes('sounds/' + name + '.' + soundFormat).then((data) => {
        audio.encoded.set(name, data);
        audio.decode(name);
      })))).then(() => { tivlo.soundsReady = true; });
  }

  // --- Goodbye -------------------------------------------------------------------------------

  document.getElementById('again').addEventListener('click', () => location.reload());

  // --- Saves ---------------------------------------------------------------------------------

  // The save area /save is a folder in memory, kept in IndexedDB: the database "/save", its
  // store FILE_DATA, one record per file keyed by its path, { timestamp, mode, contents }, as
  // the game has always written it (earlier builds through Emscripten's IDBFS), so that every
  // save ever made is read. The database is opened at whatever version it stands (another build
  // or tool may have moved it on) and never replaced; a store missing from it is added beside
  // the others. A record that cannot be read is left out alone, and left as it is in storage.
  // A copy that fails is tried again, said once on the console; only a copy that reached
  // storage counts as flushed.
  const SAVE_STORE = 'FILE_DATA';
  const saves = {
    db: null,           // a promise of the open database
    loaded: false,      // storage was read: from then on the copies may write to it
    stored: new Map(),  // path -> the bytes storage holds for it (null for a folder)
    failing: false,     // the last copy failed (said once, until one succeeds)
    retry: 1000,
  };

  function openSaveDb(version) {
    return new Promise((resolve, reject) => {
      let req;
      try {
        req = version ? indexedDB.open(SAVE_DIR, version) : indexedDB.open(SAVE_DIR);
      } catch (e) {
        reject(e);
        return;
      }
      req.onupgradeneeded = () => {
        const db = req.result;
        const store = db.objectStoreNames.contains(SAVE_STORE)
          ? req.transaction.objectStore(SAVE_STORE) : db.createObjectStore(SAVE_STORE);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = (e) => {
        e.preventDefault();
        reject(req.error);
      };
    }).then((db) => {
      if (db.objectStoreNames.contains(SAVE_STORE)) return db;
      // A database of that name without the store: one version up adds it, keeping the rest.
      const next = db.version + 1;
      db.close();
      return openSaveDb(next);
    });
  }

  function saveDb() {
    if (!saves.db) {
      saves.db = openSaveDb().then((db) => {
        // Another page moving the database on closes this connection; the next copy opens it
        // again.
        db.onversionchange = () => {
          db.close();
          saves.db = null;
        };
        db.onclose = () => { saves.db = null; };
        return db;
      });
      saves.db.catch(() => { saves.db = null; });
    }
    return saves.db;
  }

  const errorText = (e) => (e && (e.name || e.message)) ? [e.name, e.message].filter(Boolean).join(': ') : String(e);

  // One record as a file of the save area, or null when it cannot be read: its key must be a
  // path inside /save, its mode a folder's or a file's, a file's contents bytes. A timestamp
  // that is no date is only a timestamp lost: the file is kept.
  function recordAsFile(key, value) {
    if (typeof key !== 'string' || !key.startsWith(SAVE_DIR + '/')) return null;
    const parts = key.slice(SAVE_DIR.length + 1).split('/');
    if (parts.some((p) => p === '' || p === '.' || p === '..')) return null;
    if (!value || typeof value !== 'object' || typeof value.mode !== 'number') return null;
    const FS = Module.FS;
    const t = value.timestamp;
    const when = t instanceof Date && isFinite(t.getTime()) ? t.getTime()
      : (typeof t === 'number' && isFinite(t) ? t : Date.now());
    if (FS.isDir(value.mode)) return { path: key, dir: true, when };
    if (!FS.isFile(value.mode)) return null;
    const c = value.contents;
    let bytes = null;
    if (c instanceof Uint8Array) bytes = c;
    else if (c instanceof ArrayBuffer) bytes = new Uint8Array(c);
    else if (ArrayBuffer.isView(c)) bytes = new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    if (!bytes) return null;
    return { path: key, dir: false, when, bytes };
  }

  // Every record into the save area, before the game opens a file. A database that cannot be
  // opened at all (no IndexedDB, storage refused) leaves the game without saves for this
  // visit, and then nothing is written either: it would overwrite saves it could not read.
  function loadSaves() {
    return saveDb().then((db) => new Promise((resolve, reject) => {
      const records = [];
      const tx = db.transaction([SAVE_STORE], 'readonly');
      const req = tx.objectStore(SAVE_STORE).openCursor();
      req.onsuccess = () => {
        const cursor = req.result;
        if (!cursor) return;
        records.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = () => resolve(records);
      tx.onabort = tx.onerror = (e) => {
        if (e) e.preventDefault();
        reject(tx.error || req.error);
      };
    })).then((records) => {
      const FS = Module.FS;
      const files = [];
      const unread = [];
      for (const [key, value] of records) {
        const f = recordAsFile(key, value);
        if (f) files.push(f);
        else unread.push(String(key));
      }
      // Folders before the files inside them.
      files.sort((x, y) => (x.path < y.path ? -1 : x.path > y.path ? 1 : 0));
      for (const f of files) {
        try {
          if (f.dir) {
            FS.mkdirTree(f.path);
            saves.stored.set(f.path, null);
          } else {
            FS.writeFile(f.path, f.bytes);
            FS.utime(f.path, f.when, f.when);
            saves.stored.set(f.path, f.bytes.slice());
          }
        } catch (e) {
          unread.push(f.path);
        }
      }
      if (unread.length)
        console.warn('Tivlo: ' + unread.length + ' record(s) of the saves could not be read and ' +
          'were left out: ' + unread.join(', '));
      saves.loaded = true;
    }).catch((e) => {
      console.warn('Tivlo: the saves could not be read from the browser\'s storage (' +
        errorText(e) + '); this visit plays without them and saves nothing');
    });
  }

  // What the save area holds now: path -> bytes (null for a folder).
  function saveAreaNow() {
    const FS = Module.FS;
    const now = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const st = FS.stat(path);
        if (FS.isDir(st.mode)) {
          now.set(path, null);
          walk(path);
        } else if (FS.isFile(st.mode)) {
          now.set(path, FS.readFile(path));
        }
      }
    };
    walk(SAVE_DIR);
    return now;
  }

  const sameBytes = (a, b) => {
    if (a === null || b === null) return a === b;
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  };

  // One copy of the save area to storage: the files that changed since the last copy that
  // reached it, and the files the game removed. Resolves once the transaction is complete;
  // rejects when it failed, nothing being counted.
  function copySaves() {
    const FS = Module.FS;
    const now = saveAreaNow();
    const put = [];
    const gone = [];
    for (const [path, bytes] of now) {
      if (!saves.stored.has(path) || !sameBytes(saves.stored.get(path), bytes)) put.push(path);
    }
    for (const path of saves.stored.keys()) if (!now.has(path)) gone.push(path);
    if (!put.length && !gone.length) return Promise.resolve();
    return saveDb().then((db) => new Promise((resolve, reject) => {
      const tx = db.transaction([SAVE_STORE], 'readwrite');
      const store = tx.objectStore(SAVE_STORE);
      // Folders before files, files removed after.
      for (const path of put.sort()) {
        const st = FS.stat(path);
        const bytes = now.get(path);
        const record = { timestamp: new Date(st.mtime), mode: st.mode };
        if (bytes !== null) record.contents = bytes;
        store.put(record, path);
      }
      for (const path of gone.sort().reverse()) store.delete(path);
      tx.oncomplete = () => {
        for (const path of put) saves.stored.set(path, now.get(path));
        for (const path of gone) saves.stored.delete(path);
        resolve();
      };
      tx.onabort = tx.onerror = (e) => {
        if (e) e.preventDefault();
        reject(tx.error || new Error('the copy was stopped'));
      };
    }));
  }

  // One copy at a time; a request during one makes one more afterwards. A failed copy is tried
  // again after a while, longer each time (up to half a minute).
  let syncing = false;
  let syncAgain = false;
  let retryTimer = null;
  function flushSaves() {
    if (!saves.loaded) return;  // what storage holds was never read: nothing is written
    if (syncing) {
      syncAgain = true;
      return;
    }
    if (retryTimer !== null) {
      clearTimeout(retryTimer);
      retryTimer = null;
    }
    syncing = true;
    tivlo.savesPending = true;
    let attempt;
    try {
      attempt = copySaves();
    } catch (e) {
      attempt = Promise.reject(e);
    }
    attempt.then(() => {
      syncing = false;
      tivlo.savesFlushed++;
      if (saves.failing) console.warn('Tivlo: the saves are in the browser\'s storage again');
      saves.failing = false;
      saves.retry = 1000;
      if (syncAgain) {
        syncAgain = false;
        flushSaves();
      } else {
        tivlo.savesPending = false;
      }
    }, (e) => {
      syncing = false;
      syncAgain = false;
      if (!saves.failing)
        console.warn('Tivlo: the saves could not be written to the browser\'s storage (' +
          errorText(e) + '); trying again');
      saves.failing = true;
      tivlo.saveFailures++;
      retryTimer = setTimeout(() => {
        retryTimer = null;
        flushSaves();
      }, saves.retry);
      saves.retry = Math.min(saves.retry * 2, 30000);
    });
  }

  // --- The back navigation -------------------------------------------------------------------

  // One history entry of our own sits on top; the browser's back takes it off, which is the
  // back key, and it is put back. It is pushed on the first touch, since browsers skip
  // entries that a page added before it was used.
  let guarded = false;
  let ended = false;
  function guardHistory() {
    if (guarded || ended) return;
    guarded = true;
    history.pushState({ tivlo: 'guard' }, '');
  }
  addEventListener('popstate', () => {
    if (!guarded || ended) return;
    guarded = false;
    if (Module._tivlo_back) Module._tivlo_back();
    guardHistory();
  });

  // A page out of sight falls silent (its frames stop too), and sounds again when back.
  document.addEventListener('visibilitychange', () => {
    if (!audio.ctx) return;
    if (document.hidden) audio.ctx.suspend().catch(() => {});
    else if (!ended) audio.ctx.resume().catch(() => {});
  });

  // The first touch, click or key unlocks the sound and arms the back guard.
  function firstUse() {
    audio.unlock();
    guardHistory();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'])
    addEventListener(type, firstUse, { capture: true, passive: true });

  // The bars around the screen, from the backdrop's bitmap, in the canvas's pixels; the clip of the
  // screen is lifted while they are drawn and set again after.
  function drawBars(bitmap) {
    const left = Math.round(frame.ox), top = Math.round(frame.oy);
    const width = Math.round(frame.w * frame.scale), height = Math.round(frame.h * frame.scale);
    const right = left + width, bottom = top + height;
    const bw = bitmap.width, bh = bitmap.height;
    ctx.restore();
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    if (top > 0) ctx.drawImage(bitmap, 0, 0, bw, 1, left, 0, width, top + 1);
    if (bottom < frame.ph) ctx.drawImage(bitmap, 0, bh - 1, bw, 1, left, bottom - 1, width, frame.ph - bottom + 1);
    if (left > 0) ctx.drawImage(bitmap, 0, 0, 1, bh, 0, top, left + 1, height);
    if (right < frame.pw) ctx.drawImage(bitmap, bw - 1, 0, 1, bh, right - 1, top, frame.pw - right + 1, height);
    // The corners (a picture kept clear of a notch has bars on all four sides): its own.
    const farX = frame.pw - right + 1, farY = frame.ph - bottom + 1;
    if (left > 0 && top > 0) ctx.drawImage(bitmap, 0, 0, 1, 1, 0, 0, left + 1, top + 1);
    if (right < frame.pw && top > 0) ctx.drawImage(bitmap, bw - 1, 0, 1, 1, right - 1, 0, farX, top + 1);
    if (left > 0 && bottom < frame.ph) ctx.drawImage(bitmap, 0, bh - 1, 1, 1, 0, bottom - 1, left + 1, farY);
    if (right < frame.pw && bottom < frame.ph)
      ctx.drawImage(bitmap, bw - 1, bh - 1, 1, 1, right - 1, bottom - 1, farX, farY);
    ctx.restore();
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, width, height);
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
  }

  // --- The screen's safe area ----------------------------------------------------------------

  // What a phone's notch, rounded corners and home bar cover, in CSS pixels (top, right,
  // bottom, left), read again whenever the page changes size (a turned phone).
  const safeProbe = document.getElementById('safe-area');
  let safeArea = [0, 0, 0, 0];
  function readSafeArea() {
    if (!safeProbe) return;
    const s = getComputedStyle(safeProbe);
    safeArea = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft]
      .map((v) => Math.max(0, parseFloat(v) || 0));
  }
  readSafeArea();
  addEventListener('resize', readSafeArea);
  addEventListener('orientationchange', readSafeArea);

  // --- Said aloud ----------------------------------------------------------------------------

  // What the game shows, in the words a screen reader reads out (the effects layer's, in
  // French): one line each, the last few kept. A player who asked the device for less motion
  // gets the effects layer's texts standing still.
  const spoken = document.getElementById('spoken');
  const SPOKEN_KEPT = 8;
  function say(text) {
    if (!spoken) return;
    const line = document.createElement('p');
    line.textContent = text;
    spoken.appendChild(line);
    while (spoken.childElementCount > SPOKEN_KEPT) spoken.firstElementChild.remove();
  }
  const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');

  // --- The host the game calls ---------------------------------------------------------------

  const fullscreenQuery = matchMedia('(display-mode: fullscreen)');
  const installedQuery = matchMedia('(display-mode: fullscreen), (display-mode: standalone), ' +
    '(display-mode: minimal-ui)');
  const installed = () => installedQuery.matches || navigator.standalone === true;

  self.TivloHost = {
    image(id, name, w, h, ox, oy) {
      images[id] = { id, name, w, h, ox, oy, svg: svg(name) };
    },
    // A frame begins: the canvas's size in its pixels, which are `ratio` to a CSS pixel (the
    // device's, up to two), the pixels per screen unit and the picture's corner in them.
    begin(pw, ph, ratio, scale, ox, oy, w, h) {
      frame = { scale, ox, oy, pw, ph, w, h, complete: true, faces: true, bars: false };
      // Where the picture lies on the page, CSS pixels, and its CSS pixels per screen unit.
      const p = tivlo.picture;
      if (!p || p.left !== ox / ratio || p.top !== oy / ratio || p.scale !== scale / ratio ||
          p.width !== w || p.height !== h)
        tivlo.picture = { left: ox / ratio, top: oy / ratio, scale: scale / ratio, width: w, height: h };
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, pw, ph);
      ctx.save();
      ctx.beginPath();
      ctx.rect(Math.round(ox), Math.round(oy), Math.round(w * scale), Math.round(h * scale));
      ctx.clip();
      ctx.imageSmoothingEnabled = true;
    },
    sprite(id, x, y, sx, sy, rotation, px, py, alpha) {
      const im = images[id];
      if (im && !im.svg) {
        im.svg = svg(im.name);
        // A picture of the rest of the art, not in yet: drawn once it is.
        if (!im.svg && !restOfArtIn) frame.complete = false;
      }
      if (!im || !im.svg) return;
      if (!im.svg.ready) {
        frame.complete = false;  // drawn again with it in the next frame
        return;
      }
      if (!(im.w > 0 && im.h > 0)) {
        im.w = im.svg.img.naturalWidth;
        im.h = im.svg.img.naturalHeight;
      }
      if (!(im.w > 0 && im.h > 0) || sx === 0 || sy === 0) return;
      // A bitmap at the pixel scale; an image drawn larger than its design size gets one at
      // the next power of two, so that it stays sharp without a new bitmap every frame.
      const grow = Math.max(Math.abs(sx), Math.abs(sy));
      const level = grow <= 1 ? 1 : Math.pow(2, Math.ceil(Math.log2(grow)));
      const scale = frame.scale * level;
      const bitmap = raster(im.name, im.svg.img, im.w, im.h, scale);
      if (tivlo.firstFrameMs === null)
        firstBitmaps.set(rasterKey(im.name, im.w, im.h, scale), [im.name, im.w, im.h, scale]);
      ctx.globalAlpha = alpha;
      if (!rotation && sx === 1 && sy === 1) {
        // Upright at its own size (the backdrop, the boxes, the buttons): the bitmap copied as
        // it is, its corner on a whole pixel of the canvas. A canvas without a graphics
        // processor copies it several times faster than it draws one it must filter.
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(bitmap, Math.round(frame.ox + (x - im.ox) * frame.scale),
          Math.round(frame.oy + (y - im.oy) * frame.scale));
      } else {
        ctx.setTransform(frame.scale, 0, 0, frame.scale, frame.ox, frame.oy);
        ctx.translate(x, y);
        // Turned about the image's pivot, an offset from its origin in screen units.
        if (rotation) {
          ctx.translate(px, py);
          ctx.rotate(-rotation * Math.PI / 180);
          ctx.translate(-px, -py);
        }
        ctx.scale(sx, sy);
        // Drawn at about its bitmap's size, it is filtered plainly (the finer filter costs a
        // slow phone much of a frame, for nothing a player could see at that size); drawn
        // smaller, finely.
        ctx.imageSmoothingQuality = Math.min(Math.abs(sx), Math.abs(sy)) / level < 0.9 ? 'high' : 'low';
        ctx.drawImage(bitmap, -im.ox, -im.oy, im.w, im.h);
      }
      // The first picture that covers the whole screen from its top left corner is the
      // backdrop: the bars left over around the screen show it run on, its outermost row or
      // column stretched across each (the sky above, the ground below, its edges at the sides).
      if (!frame.bars && !rotation && x === 0 && y === 0 && im.ox === 0 && im.oy === 0 &&
          im.w * sx >= frame.w - 0.5 && im.h * sy >= frame.h - 0.5) {
        frame.bars = true;
        drawBars(bitmap);
      }
    },
    text(text, font, r, g, b, a, align, valign, x, y) {
      const f = fonts.get(font) || { family: 'sans-serif', size: 24, outline: 0 };
      if (fonts.has(font) && !faceIn.has(f.family)) frame.faces = false;  // drawn again once in
      ctx.setTransform(frame.scale, 0, 0, frame.scale, frame.ox, frame.oy);
      ctx.globalAlpha = 1;
      ctx.font = faceIn.has(f.family) ? f.size + 'px "' + f.family + '", sans-serif'
        : f.size + 'px sans-serif';
      ctx.textAlign = ALIGN[align] || 'left';
      ctx.textBaseline = BASELINE[valign] || 'top';
      const colour = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
      const lines = String(text).split('\n');
      const step = f.size * 1.2;
      const first = valign === 1 ? -(lines.length - 1) * step / 2
        : valign === 2 ? -(lines.length - 1) * step : 0;
      lines.forEach((line, i) => {
        const ly = y + first + i * step;
        if (f.outline > 0) {
          ctx.lineJoin = 'round';
          ctx.lineWidth = f.outline * 2;
          ctx.strokeStyle = 'rgba(30,18,8,' + a / 255 + ')';
          ctx.strokeText(line, x, ly);
        }
        ctx.fillStyle = colour;
        ctx.fillText(line, x, ly);
      });
    },
    // A filled box (the host's cards), its corners rounded by radius; screen units.
    box(x, y, w, h, radius, r, g, b, a) {
      ctx.setTransform(frame.scale, 0, 0, frame.scale, frame.ox, frame.oy);
      ctx.globalAlpha = 1;
      ctx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
      ctx.beginPath();
      const round = Math.min(radius, w / 2, h / 2);
      if (round > 0 && ctx.roundRect) ctx.roundRect(x, y, w, h, round);
      else ctx.rect(x, y, w, h);
      ctx.fill();
    },
    end() {
      ctx.restore();
      tivlo.framesDrawn++;
      // The first frame counts once every picture in it could be drawn.
      if (tivlo.firstFrameMs === null && frame.complete) {
        tivlo.firstFrameMs = performance.now();
        loadingLayer.hidden = true;
        Module._tivlo_first_picture();
        keepFirstPictures();
        afterFirstFrame();
      }
      // Whole: every picture and every face in. The game does not draw a whole frame again
      // while nothing in it changes.
      return frame.complete && frame.faces;
    },

    audio,
    flushSaves,
    dictionaryWanted,
    retryDictionary,

    // The host's card that covers the game (the quit question, the advert), or null.
    card(json) {
      tivlo.card = JSON.parse(json);
    },
    goodbye() {
      ended = true;
      document.getElementById('goodbye').hidden = false;
    },

    say,
    reducedMotion() {
      return lessMotion.matches;
    },

    safeArea(side) {
      return safeArea[side] || 0;
    },

    isFullscreen() {
      return fullscreenQuery.matches || !!document.fullscreenElement;
    },
    setFullscreen(on) {
      const el = document.documentElement;
      if (on && !this.isFullscreen() && el.requestFullscreen) {
        el.requestFullscreen().catch(() => {});
      } else if (!on && document.fullscreenElement && document.exitFullscreen) {
        document.exitFullscreen().catch(() => {});
      }
    },

    // The advertising service's ad-unit identifier: a setting of the page, in index.html.
    adUnit() {
      const meta = document.querySelector('meta[name="tivlo-ad-unit"]');
      return meta ? String(meta.content || '') : '';
    },

    // Le Défi du jour: the local date as YYYYMMDD, read when the challenge opens.
    today() {
      const d = new Date();
      return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
    },
    // The result shared: the system's share sheet where there is one (answers 0: the sheet
    // speaks for itself), else the clipboard (answers 1: the card says it is copied).
    share(text) {
      tivlo.lastShare = text;
      const copy = () => {
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(text).catch(() => {});
        }
      };
      if (navigator.share) {
        navigator.share({ text }).catch((e) => {
          if (!e || e.name !== 'AbortError') copy();
        });
        return 0;
      }
      copy();
      return 1;
    },

    // ?seed=N makes the deals repeatable (for tests); otherwise every run is fresh.
    seedFromUrl() {
      const s = new URLSearchParams(location.search).get('seed');
      return s !== null && /^[0-9]{1,15}$/.test(s) ? Number(s) : -1;
    },
  };

  // --- Start-up ------------------------------------------------------------------------------

  // The page and its scripts, as this visit loaded them, into the build's cache: the browser's
  // own cache still holds them, so nothing is downloaded again.
  function copyThePage() {
    const page = [[location.href, 'index.html'], ['build.js'], ['host.js'], ['tivlo.js']];
    return caches.open(CACHE).then((cache) => Promise.all(page.map(async ([url, name = url]) => {
      if (await cache.match(name)) return;
      const response = await fetch(url, { cache: 'force-cache' });
      if (response.ok) await cache.put(name, response);
    }))).catch(() => {});
  }

  function afterFirstFrame() {
    // The web manifest, named only now: the browser reads it and decodes its icon on the page's
    // own thread, which until the first frame has the game to start.
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    fetchFonts();
    fetchRestOfArt();
    fetchDictionary();
    // On a slow link the dictionary goes first, alone with the fonts: a word can be checked
    // sooner. The sounds follow it, or come after 4 s whatever it does.
    fetchSounds(Promise.race([dictReady, new Promise((resolve) => setTimeout(resolve, 4000))]));
    restOfArt.then(() => setTimeout(decodeTheRest, 0));
    // Offline once loaded: the service worker takes over the cache once the page's own copies
    // are in it (the dictionary and the sounds included), and fetches whatever is still
    // missing.
    tivlo.offlineReady = Promise.all([restOfArt, dictReady, commonReady, soundsReady.catch(() => {}), fontsReady,
      copyThePage()])
      .then(() => Promise.all(copies))
      .then(() => {
        if (!('serviceWorker' in navigator)) return false;
        return navigator.serviceWorker.register('sw.js')
          .then(() => navigator.serviceWorker.ready)
          .then(() => true);
      })
      .catch(() => false);
    // Saves kept from eviction, asked for once the game is installed: on the home screen of
    // an iPhone (standalone, where Safari grants it) as well as full screen elsewhere. In a
    // browser's tab some browsers would ask the player, on a first visit; none is asked there.
    if (navigator.storage && navigator.storage.persist && installed()) {
      navigator.storage.persist().then((kept) => { tivlo.savesPersisted = kept; },
        () => { tivlo.savesPersisted = false; });
    }
  }

  // The saves' database opened at once, and closed: the browser starts its IndexedDB while
  // the game's code is still on its way, and the save area's own opening, after the code,
  // finds it ready. A first visit has no database yet, and none is made here.
  try {
    const warm = indexedDB.open(SAVE_DIR);
    warm.onupgradeneeded = () => warm.transaction.abort();
    warm.onsuccess = () => warm.result.close();
    warm.onerror = (e) => e.preventDefault();
  } catch (e) { /* no IndexedDB: the save area says so when it opens */ }

  self.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => fail('Le jeu s\'est arrêté. Rechargez la page.'),
    // The game's code, asked for first and compiled as it came (wasmModule above).
    instantiateWasm(imports, receive) {
      wasmModule.then(async (module) => {
        const instance = await WebAssembly.instantiate(module, imports);
        performance.mark('tivlo-code');
        receive(instance, module);
      }).catch(() => fail('Le jeu n\'a pas pu être chargé.'));
      return {};
    },
    preRun: [function () {
      const FS = Module.FS;
      performance.mark('tivlo-start');
      // The save area, loaded from persistent storage before the game opens a file.
      FS.mkdir(SAVE_DIR);
      Module.addRunDependency('tivlo-save');
      loadSaves().then(() => {
        performance.mark('tivlo-saves');
        Module.removeRunDependency('tivlo-save');
      });
      // The game's own data: the dictionary, once the first frame shows.
      FS.mkdir(DATA_DIR);
      // The art and the story's face, drawn from the first frame on.
      Module.addRunDependency('tivlo-art');
      Promise.all([artReady, firstFontsReady]).then(
        () => Module.removeRunDependency('tivlo-art'),
        () => fail('Les images du jeu n\'ont pas pu être chargées.'));
    }],
  };
})();
