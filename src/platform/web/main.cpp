// Tivlo in the browser: the game's core compiled to WebAssembly, over a 2D canvas.
//
// The page's script (host.js) has by now mounted the save area (/save, kept in the browser's
// persistent storage) and loaded the art and the fonts of the first screen; it puts the
// dictionary in the data folder (/data) once the first frame shows, and says so
// (tivlo_dictionary_in). The host (host/host.h) owns the game and its loop; this file hands it
// the time on each animation frame and the page's events, copies the save area to persistent
// storage after a frame that wrote to it, and draws what the host shows into the canvas: the
// game's draw list and the overlay, or the host's card. While the dictionary is still on its
// way, the fight's frames wait for it, for a while (dictionary_gate.h).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "effects/narrator.h"
#include "game/setup.h"
#include "host/host.h"
#include "platform/web/dictionary_gate.h"
#include "platform/web/save_watch.h"
#include "platform/web/web_ports.h"
#include "runtime/game.h"
#include "runtime/process.h"
#include "sim/dump.h"
#include "state/names.h"

// clang-format off
EM_JS(void, host_image, (int id, const char* name, double w, double h, double ox, double oy), {
  TivloHost.image(id, UTF8ToString(name), w, h, ox, oy);
});
EM_JS(void, host_begin, (int pw, int ph, double ratio, double scale, double ox, double oy, double w, double h), {
  TivloHost.begin(pw, ph, ratio, scale, ox, oy, w, h);
});
EM_JS(void, host_sprite, (int id, double x, double y, double sx, double sy, double rot, double px, double py, double alpha), {
  TivloHost.sprite(id, x, y, sx, sy, rot, px, py, alpha);
});
EM_JS(void, host_text, (const char* text, const char* font, int r, int g, int b, int a, int align, int valign, double x, double y), {
  TivloHost.text(UTF8ToString(text), UTF8ToString(font), r, g, b, a, align, valign, x, y);
});
EM_JS(void, host_box, (double x, double y, double w, double h, double radius, int r, int g, int b, int a), {
  TivloHost.box(x, y, w, h, radius, r, g, b, a);
});
EM_JS(int, host_end, (), { return TivloHost.end() ? 1 : 0; });
// The edges a phone's notch, corners and home bar cover (0 top, 1 right, 2 bottom, 3 left), CSS px.
EM_JS(double, host_safe_area, (int side), { return TivloHost.safeArea(side); });
EM_JS(void, host_say, (const char* text), { TivloHost.say(UTF8ToString(text)); });
EM_JS(int, host_reduced_motion, (), { return TivloHost.reducedMotion() ? 1 : 0; });
EM_JS(void, host_flush_saves, (), { TivloHost.flushSaves(); });
EM_JS(void, host_goodbye, (), { TivloHost.goodbye(); });
EM_JS(double, host_seed, (), { return TivloHost.seedFromUrl(); });
EM_JS(char*, host_ad_unit, (), { return allocateUTF8(TivloHost.adUnit()); });
EM_JS(void, host_dictionary_wanted, (), { TivloHost.dictionaryWanted(); });
EM_JS(void, host_card, (const char* json), { TivloHost.card(UTF8ToString(json)); });
EM_JS(void, host_dictionary_retry, (), { TivloHost.retryDictionary(); });
EM_JS(int, host_today, (), { return TivloHost.today(); });
EM_JS(int, host_share, (const char* text), { return TivloHost.share(UTF8ToString(text)); });
// clang-format on

namespace {

using namespace tivlo;
using namespace tivlo::web;

constexpr const char* kSaveDir = "/save";
constexpr const char* kDataDir = "/data";
constexpr const char* kCanvas = "#canvas";

std::string pageAdUnit() {
  // The ad-unit identifier, a setting of the page (index.html); empty switches adverts off.
  char* adUnit = host_ad_unit();
  std::string unit = adUnit ? adUnit : "";
  std::free(adUnit);
  return unit;
}

struct App {
  App(std::uint64_t seed, bool deterministic)
      : random(seed, deterministic), host(ports(), hostOptions()) {}

  static HostOptions hostOptions() {
    HostOptions o;
    o.adUnit = pageAdUnit();
    o.effects = true;
    o.quitCard = true;  // the quit question on the host's card, as on the desktop
    return o;
  }

  Ports ports() {
    Ports p;
    p.files = &files;
    p.scores = &scores;
    p.random = &random;
    p.audio = &audio;
    p.display = &display;
    return p;
  }

  SaveFlag saved;
  std::unique_ptr<KeyValueFiles> diskFiles = makeDiskKeyValueFiles(kSaveDir, kDataDir);
  std::unique_ptr<HighScores> diskScores = makeDiskHighScores(kSaveDir);
  WatchedFiles files{*diskFiles, saved};
  WatchedScores scores{*diskScores, saved};
  StdRandom random;
  WebAudio audio;
  effects::Narrator narrator;
  WebDisplay display;
  Host host;
  DictionaryGate dictionary;
  bool dictionaryHeld = false;     // the fight's frames are held for the dictionary
  std::string notice;              // what the held fight says
  std::string card = "null";       // the host's card as the page was told of it
  bool firstPictureShown = false;  // every picture of the first frame is drawn

  int canvasW = 0, canvasH = 0;  // the canvas's pixels
  double canvasRatio = 1;        // its pixels per CSS pixel
  bool redraw = true, ended = false;
  // The last frame drawn whole (every picture and face in), and where: a frame that would draw
  // the same again is not drawn, which spares the page a copy of the whole canvas.
  std::vector<DrawItem> shown;
  std::array<double, 5> shownAt{};
  bool shownWhole = false;
  std::unordered_map<std::string, int> imageIds;
  std::string dumpText;
};

App* app = nullptr;

// The canvas's pixels per CSS pixel: the device's, up to two. A phone of three device pixels
// shows the canvas stretched half as large again by its compositor, a little softer in the
// smallest texts but readable, and every frame's copy of the canvas then moves 44 % of the
// pixels: the fight keeps its pace on a slow phone.
constexpr double kMaxPixelRatio = 2;

double pixelRatio() {
  const double r = emscripten_get_device_pixel_ratio();
  return r > 0 ? std::min(r, kMaxPixelRatio) : 1;
}

// --- Drawing --------------------------------------------------------------------------------

// Sizes the canvas to the surface, in its pixels, and fits the picture into it.
void layoutCanvas() {
  Size s = app->display.surface();
  if (s.width <= 0 || s.height <= 0) s = app->display.windowSize();
  const double ratio = pixelRatio();
  const int pw = std::max(1, static_cast<int>(s.width * ratio + 0.5));
  const int ph = std::max(1, static_cast<int>(s.height * ratio + 0.5));
  if (pw != app->canvasW || ph != app->canvasH) {
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    emscripten_set_element_css_size(kCanvas, s.width, s.height);
    app->canvasW = pw;
    app->canvasH = ph;
  }
  app->canvasRatio = ratio;
  const Insets insets{host_safe_area(0), host_safe_area(1), host_safe_area(2), host_safe_area(3)};
  app->host.fit(s.width, s.height, ratio, insets);
}

int imageId(const std::string& name) {
  auto it = app->imageIds.find(name);
  if (it != app->imageIds.end()) return it->second;
  const int id = static_cast<int>(app->imageIds.size()) + 1;
  app->imageIds.emplace(name, id);
  const ImageInfo* info = app->host.game().images().find(name);
  const ImageInfo i = info ? *info : ImageInfo{};
  host_image(id, name.c_str(), i.width, i.height, i.originX, i.originY);
  return id;
}

void drawOne(const DrawItem& d) {
  switch (d.type) {
    case DrawItem::Type::Sprite:
      host_sprite(imageId(d.image), d.x, d.y, d.scaleX, d.scaleY, d.rotation, d.pivotX, d.pivotY,
                  d.alpha);
      break;
    case DrawItem::Type::Text:
      host_text(d.text.c_str(), d.font.c_str(), d.color.r, d.color.g, d.color.b, d.color.a,
                static_cast<int>(d.align), static_cast<int>(d.valign), d.x, d.y);
      break;
    case DrawItem::Type::Box:
      host_box(d.x, d.y, d.width, d.height, d.radius, d.color.r, d.color.g, d.color.b, d.color.a);
      break;
  }
}

// The card of the host that covers the game, told to the page (window.tivlo.card: its name and
// its buttons in card units, or null), for the page's own use and its tests.
void sayCard() {
  std::string json = "null";
  if (app->host.quitShowing()) {
    json = R"({"name":"quit","buttons":[)";
    const auto buttons = app->host.quitCard().buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const Rect& r = buttons[i].box;
      json += (i ? "," : "") + std::string(R"({"label":")") + buttons[i].label + R"(","left":)" +
              std::to_string(r.left) + R"(,"top":)" + std::to_string(r.top) + R"(,"right":)" +
              std::to_string(r.right) + R"(,"bottom":)" + std::to_string(r.bottom) + "}";
    }
    json += "]}";
  } else if (app->host.cardShowing()) {
    json = R"({"name":"advert","buttons":[]})";
  }
  if (json == app->card) return;
  app->card = json;
  host_card(json.c_str());
}

void draw() {
  sayCard();
  layoutCanvas();
  const Letterbox& b = app->host.letterbox();
  const double w = b.screenW, h = b.screenH;
  std::vector<DrawItem> items;
  const auto add = [&items](const DrawList& list) {
    items.insert(items.end(), list.items.begin(), list.items.end());
  };
  if (app->host.cardShowing()) {
    add(app->host.cardList());
  } else {
    add(app->host.gameList());
    add(app->host.overlay());
  }
  const std::array<double, 5> at = {static_cast<double>(app->canvasW),
                                    static_cast<double>(app->canvasH), b.pixelScale(),
                                    b.pixelOffsetX(), b.pixelOffsetY()};
  if (app->shownWhole && at == app->shownAt && items == app->shown) return;
  host_begin(app->canvasW, app->canvasH, app->canvasRatio, b.pixelScale(), b.pixelOffsetX(),
             b.pixelOffsetY(), w, h);
  for (const DrawItem& d : items) drawOne(d);
  app->shownWhole = host_end() != 0;
  app->shownAt = at;
  app->shown = std::move(items);
}

// --- The dictionary's wait -----------------------------------------------------------------

// The held fight's word, through the effects layer (which lists it and draws it), and drawn.
void sayWhyHeld() {
  const std::string text = app->dictionary.notice(app->dictionaryHeld);
  if (text == app->notice) return;
  app->notice = text;
  app->host.notice(text);
  app->redraw = true;
}

// A press while the held fight says the dictionary is missing answers the message: the page
// tries again, and the press, which is no press on the game, is kept from it until let go.
bool pressedTheMessage() {
  if (!app->dictionaryHeld || !app->dictionary.missing()) return false;
  app->dictionary.retry();
  host_dictionary_retry();
  sayWhyHeld();
  return true;
}

// --- The loop -------------------------------------------------------------------------------

void end() {
  app->ended = true;
  emscripten_cancel_main_loop();
  app->audio.stopAll();
  host_flush_saves();
  host_goodbye();
}

void tick() {
  if (app->ended) return;
  const int ran = app->host.advance(emscripten_get_now() / 1000);
  if (app->host.quitRequested()) {
    end();
    return;
  }
  if (ran > 0 || app->redraw) {
    if (app->redraw) app->shownWhole = false;  // drawn again whatever it shows
    app->redraw = false;
    draw();
  }
}

// --- Input ----------------------------------------------------------------------------------

// The canvas fills the page from its top left corner, so a client point is a point of the
// surface, which the host's letterbox turns into screen units.
long primaryTouch = -1;  // the finger that plays; other fingers are ignored
long messageTouch = -1;  // the finger that tapped the dictionary's message
bool messageClick = false;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  if (!app || app->ended) return EM_FALSE;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const double x = static_cast<double>(t.clientX);
    const double y = static_cast<double>(t.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (primaryTouch >= 0 || messageTouch >= 0) continue;
      if (pressedTheMessage()) {
        messageTouch = t.identifier;
        continue;
      }
      primaryTouch = t.identifier;
      app->host.pointerDown(x, y);
    } else if (t.identifier == messageTouch) {
      if (type != EMSCRIPTEN_EVENT_TOUCHMOVE) messageTouch = -1;
    } else if (t.identifier == primaryTouch) {
      app->host.pointerMove(x, y);
      if (type != EMSCRIPTEN_EVENT_TOUCHMOVE) {
        app->host.pointerUp();
        primaryTouch = -1;
      }
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events over the game
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (!app || app->ended) return EM_FALSE;
  const double x = static_cast<double>(e->clientX);
  const double y = static_cast<double>(e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (e->button != 0) return EM_FALSE;
    if (pressedTheMessage()) {
      messageClick = true;
      return EM_FALSE;
    }
    app->host.pointerDown(x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button != 0) return EM_FALSE;
    if (messageClick) {
      messageClick = false;
      return EM_FALSE;
    }
    app->host.pointerMove(x, y);
    app->host.pointerUp();
  } else if (messageClick) {
    return EM_FALSE;
  } else {
    app->host.pointerMove(x, y);
  }
  return EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  if (!app || app->ended) return EM_FALSE;
  const std::string key = e->key;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  // Escape is the back key (on the quit card, "Non").
  if (key == "Escape") {
    if (down && e->repeat) return EM_TRUE;
    if (down) {
      app->host.backDown();
    } else {
      app->host.backUp();
    }
    return EM_TRUE;
  }
  // At a desk, letters, Backspace, Enter, Space and Shift+B tap the combat screen's entities;
  // on the quit card, the keys that answer it.
  if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
  if (!down && app->host.quitShowing()) return EM_TRUE;
  if (!down) return deskPressForKey(key, e->shiftKey != 0) ? EM_TRUE : EM_FALSE;
  return app->host.deskKey(key, e->shiftKey != 0, e->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
  if (!app) return EM_FALSE;
  // The surface follows the page (a turned phone, a resized window); the welcome screen's fit
  // makes the same change when it is entered.
  app->display.resizeSurface(app->display.windowSize());
  app->redraw = true;
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!app) return EM_FALSE;
  if (e->hidden) {
    app->host.releaseAll();
    host_flush_saves();
  }
  return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
  if (app) app->host.releaseAll();
  return EM_FALSE;
}

void listen() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
}

}  // namespace

// Called by the page's script.
extern "C" {

// The browser's back navigation: the back key, for one frame (on the quit card, "Non").
EMSCRIPTEN_KEEPALIVE void tivlo_back() {
  if (!app || app->ended) return;
  app->host.backDown();
  app->host.backUp();
}

// The dictionary is in /data: index it now, so that the first word checked is as quick as the
// others, and let a held fight go on.
EMSCRIPTEN_KEEPALIVE void tivlo_dictionary_in() {
  if (!app || app->dictionary.in()) return;
  app->diskFiles->prefetch(names::kDictFile, Place::Data);
  app->dictionary.open();
}

// The dictionary's common words are in /data (fetched after it): the effects layer reads them.
EMSCRIPTEN_KEEPALIVE void tivlo_common_in() {
  if (app && app->host.effects()) app->host.effects()->commonWordsCame();
}

// The page gave up on this wait for the dictionary: the held fight says so.
EMSCRIPTEN_KEEPALIVE void tivlo_dictionary_missing() {
  if (!app) return;
  app->dictionary.miss();
  sayWhyHeld();
}

// Every picture of the first frame is drawn: the game's clock may start.
EMSCRIPTEN_KEEPALIVE void tivlo_first_picture() {
  if (app) app->firstPictureShown = true;
}

// The same JSON as tivlo-sim's dump.
EMSCRIPTEN_KEEPALIVE const char* tivlo_dump() {
  if (!app) return "";
  app->dumpText = dumpJson(app->host.game(), kSaveDir, app->host.effects(), &app->host.challenge());
  return app->dumpText.c_str();
}

}  // extern "C"

int main() {
  tivlo::ignoreFileSizeSignal();
  const double seed = host_seed();
  if (seed >= 0) {
    app = new App(static_cast<std::uint64_t>(seed), /*deterministic=*/true);
  } else {
    std::random_device rd;
    app = new App((static_cast<std::uint64_t>(rd()) << 32) ^ rd(), /*deterministic=*/false);
  }
  // Copied to persistent storage after the frame that wrote to the save area.
  app->host.addAfterFrame([](Host&) {
    if (app->saved.take()) host_flush_saves();
  });
  // What the effects layer shows, said for a screen reader (the page's live region); and the
  // device's wish for less motion, handed to the layer.
  app->host.addAfterFrame([](Host& h) {
    effects::Layer* fx = h.effects();
    if (!fx) return;
    fx->setReducedMotion(host_reduced_motion() != 0);
    for (const std::string& s : app->narrator.afterFrame(h.game(), *fx)) host_say(s.c_str());
  });
  // The first frame's pictures are decoded once it asks for them: the story's clock starts when
  // the player sees it, so the second frame waits, the first drawn again meanwhile. A frame
  // of the fight that may check a word waits for the dictionary; the picture is drawn again
  // with the notice when that wait starts and when it ends.
  app->host.holdLogic = [] {
    if (!app->firstPictureShown && app->host.logicFrames() > 0) {
      app->redraw = true;
      return true;
    }
    const bool held = app->dictionary.holds(app->host.game(), app->host.input().pointerDownNext());
    if (held != app->dictionaryHeld) {
      app->dictionaryHeld = held;
      // The page's bounded wait starts with the fight's.
      if (held) host_dictionary_wanted();
      sayWhyHeld();
    }
    return held;
  };
  // Le Défi du jour: the page's local date, read when the welcome screen's button is pressed;
  // its result shared through the system's share sheet, or copied where there is none.
  app->host.today = [] {
    const int ymd = host_today();
    return defi::Date{ymd / 10000, ymd / 100 % 100, ymd % 100};
  };
  app->host.onShare = [](const std::string& text) {
    return host_share(text.c_str()) ? std::string("R\xC3\xA9sultat copi\xC3\xA9") : std::string();
  };
  app->display.resizeSurface(app->display.windowSize());
  listen();
  app->host.start(kFirstScreen);
  emscripten_set_main_loop(tick, 0, EM_FALSE);
  return 0;
}
