#!/usr/bin/env node
// A small static server for the browser game, on this machine only (127.0.0.1): it sends the
// precompressed .br or .gz copy that bundle.mjs made when the browser accepts it, with the
// right types (application/wasm lets the browser compile the game while it downloads).
//
//   node tools/web/serve.mjs --dir build-web [--port 8080] [--log] [--hold FILE]
// (--port 0: any free port). It prints "serving DIR on http://127.0.0.1:PORT/" once it listens.
// Every answer has an ETag, so that a browser asking again for a file it holds gets a short
// "304 Not Modified". --log prints each request: method, path, status, coding, bytes sent.
// --hold FILE (for the tests: a slow link for one file) keeps every request for FILE waiting
// until the line "release" comes on the standard input.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.ini': 'text/plain; charset=utf-8',
  '.tsv': 'text/tab-separated-values; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff2': 'font/woff2',
};

function options() {
  const argv = process.argv.slice(2);
  const opt = { dir: null, port: 8080, log: false, hold: null };
  for (let i = 0; i < argv.length; i += 2) {
    if (argv[i] === '--dir') opt.dir = argv[i + 1];
    else if (argv[i] === '--port') opt.port = Number(argv[i + 1]);
    else if (argv[i] === '--hold') opt.hold = '/' + String(argv[i + 1]).replace(/^\/+/, '');
    else if (argv[i] === '--log') opt.log = !!(i--);
    else usage();
  }
  if (!opt.dir || !Number.isInteger(opt.port) || opt.port < 0 || opt.port > 65535) usage();
  return opt;
}

function usage() {
  console.error('usage: serve.mjs --dir DIR [--port PORT] [--log] [--hold FILE]');
  process.exit(2);
}

const opt = options();
const root = fs.realpathSync(path.resolve(opt.dir));

// The file a request path names, or null. The path comes from outside: it is decoded once,
// must be a plain relative path of named segments (no "..", no empty or dot segments, no
// backslash or NUL), and the file it reaches must lie inside the served folder once every
// link is resolved.
function resolve(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.endsWith('/')) decoded += 'index.html';
  const parts = decoded.split('/').slice(1);
  if (parts.some((p) => p === '' || p === '.' || p === '..' || /[\\\0]/.test(p))) return null;
  const file = path.join(root, ...parts);
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return null;
  }
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  return fs.statSync(real).isFile() ? real : null;
}

function accepts(header, coding) {
  return String(header || '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    if (name.trim().toLowerCase() !== coding) return false;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

// The held file's requests, waiting for "release".
let released = !opt.hold;
const waiting = [];
if (opt.hold) {
  let input = '';
  process.stdin.setEncoding('utf8');
  process.stdin.on('data', (d) => {
    input += d;
    if (!released && input.split('\n').some((l) => l.trim() === 'release')) {
      released = true;
      for (const go of waiting.splice(0)) go();
    }
  });
}

const server = http.createServer((req, res) => {
  const urlPath = (req.url || '/').split('?')[0].split('#')[0];
  if (!released && urlPath === opt.hold) {
    // A request given up by the browser meanwhile (its socket closed) is not answered.
    waiting.push(() => {
      if (!res.destroyed && !req.socket.destroyed) answer(req, res);
    });
    return;
  }
  answer(req, res);
});

function answer(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const urlPath = (req.url || '/').split('?')[0].split('#')[0];
  const file = urlPath.startsWith('/') ? resolve(urlPath) : null;
  if (!file) {
    if (opt.log) console.log(`${req.method} ${JSON.stringify(urlPath)} 404`);
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    return;
  }
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    // The service worker keeps the game offline; the browser asks again for everything else,
    // and the worker itself is always fetched anew so that a new build is found.
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  let body = file;
  for (const [coding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepts(req.headers['accept-encoding'], coding) && fs.existsSync(file + ext)) {
      body = file + ext;
      headers['Content-Encoding'] = coding;
      break;
    }
  }
  const stat = fs.statSync(body);
  headers.ETag = `"${stat.size.toString(36)}-${Math.round(stat.mtimeMs).toString(36)}"`;
  const coding = headers['Content-Encoding'] || 'identity';
  const known = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
  if (known.includes(headers.ETag)) {
    delete headers['Content-Encoding'];
    if (opt.log) console.log(`${req.method} ${urlPath} 304 ${coding} 0`);
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  if (opt.log) console.log(`${req.method} ${urlPath} 200 ${coding} ${stat.size}`);
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  fs.createReadStream(body).pipe(res);
}

server.listen(opt.port, '127.0.0.1', () => {
  const { port } = server.address();
  console.log(`serving ${path.relative(process.cwd(), root) || '.'} on http://127.0.0.1:${port}/`);
});
