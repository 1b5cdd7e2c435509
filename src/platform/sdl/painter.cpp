/*
 * Turns draw lists into SDL render calls through caches that fill on demand. A sprite goes from
 * its file (source) to a texture of a given size (imageTexture), a text from an open font
 * (openFont) to a coloured texture (textTexture); boxes are drawn directly as rectangles or
 * triangles. Using a texture stamps it with frame_, and endFrame advances that count and frees the
 * stale ones. A frame is therefore drawGame, then further drawOverlay calls if wanted, then
 * endFrame, and a Cached pointer must not be kept past endFrame. Item positions are in the list's
 * units; View maps them to output pixels.
 */
#include "platform/sdl/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>
#include <vector>

#include "runtime/ini_disk.h"
#include "runtime/utf8.h"

namespace tivlo::desktop {

namespace fs = std::filesystem;

namespace {

// Pictures not drawn for this many frames are freed.
constexpr std::uint64_t kKeepFrames = 90;
// Frames an image's drawn size must hold still before it is rasterised at exactly that size.
constexpr std::uint64_t kSettleFrames = 15;
// The font of texts whose font the table does not name, and of glyphs a font lacks.
constexpr double kDefaultFontSize = 22;
constexpr const char* kFallbackFontName = "DejaVuSans.ttf";
constexpr const char* kSystemFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The dark outline drawn around outlined fonts.
constexpr SDL_Color kOutlineColour{28, 16, 8, 255};

// The code points of UTF-8 text (malformed bytes read as U+FFFD).
std::vector<std::uint32_t> codePoints(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::decode(s, i);
    out.push_back(c.code);
    i += c.length;
  }
  return out;
}

// All or nothing: one missing glyph makes textTexture set the whole text in the fallback face, so
// faces are not mixed within a text. A newline needs no glyph, as it only breaks the line.
bool fontCovers(TTF_Font* f, const std::string& text) {
  for (std::uint32_t cp : codePoints(text))
    if (cp != '\n' && !TTF_GlyphIsProvided32(f, cp)) return false;
  return true;
}

// The wrap length 0 breaks lines at newlines alone, never by width. The caller frees the surface;
// null means that rendering failed.
SDL_Surface* renderLine(TTF_Font* f, const std::string& text, SDL_Color c, bool wrapped) {
  return wrapped ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0)
                 : TTF_RenderUTF8_Blended(f, text.c_str(), c);
}

// The surface stays the caller's to free. Linear filtering matters whenever the texture is not
// drawn one to one, as with bitmaps and with art whose size is changing.
SDL_Texture* toTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

}  // namespace

// What is known of an image name between frames. It outlives the rasters made from it, so a
// texture that endFrame dropped can be made again without reading the file. SVG art is kept as
// text because each size is rasterised anew.
struct Painter::Source {
  enum class Kind { Missing, Svg, Bitmap } kind = Kind::Missing;
  std::string svg;
  SDL_Surface* bitmap = nullptr;
  // The drawn size in whole pixels last time, and the frame it last changed: art whose size
  // keeps changing (a breathing hero, a window being resized) is rasterised in steps.
  int lastW = 0, lastH = 0;
  // Tells "never resized" from "resized in frame 0"; without it all art would count as changing
  // during the first 15 frames.
  bool resized = false;
  std::uint64_t resizedAt = 0;
  ~Source() {
    if (bitmap) SDL_FreeSurface(bitmap);
  }
};

// Keeps a reference to the image table, which must outlive the painter. A missing fonts.tsv is
// parsed as empty text, and a missing bundled fallback font gives way to the system's copy.
Painter::Painter(SDL_Renderer* renderer, const fs::path& dataDir, const ImageTable& images)
    : renderer_(renderer),
      imagesDir_(dataDir / "images"),
      fontsDir_(dataDir / "fonts"),
      images_(images) {
  fonts_ = parseFontTable(readFile(fontsDir_ / "fonts.tsv").value_or(""));
  std::error_code ec;
  fallbackFont_ = fs::exists(fontsDir_ / kFallbackFontName, ec) ? fontsDir_ / kFallbackFontName
                                                                : fs::path(kSystemFallbackFont);
  // Needed for translucent fills such as the placeholder's: SDL's default draw mode ignores alpha.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
  for (auto& [k, c] : rasters_) SDL_DestroyTexture(c.texture);
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
  // openFont also stores failed opens, so the map can hold null fonts.
  for (auto& [k, f] : openFonts_)
    if (f) TTF_CloseFont(f);
}

// The negated test also catches NaN. Above 16 pixels the size goes up to the next power 2^(n/16):
// 100 gives log2 * 16 = 106.3, so n = 107, 2^(107/16) = 103.07 and the result 104, which all whole
// sizes from 99 to 103 share. The 1e-9 keeps a size already on a step, such as 64, from being
// pushed to the next one by floating-point error.
int Painter::rasterSize(double pixels) {
  if (!(pixels > 0)) return 1;
  if (pixels <= 16) return static_cast<int>(std::ceil(pixels));
  const double steps = std::ceil(std::log2(pixels) * 16 - 1e-9);
  return static_cast<int>(std::ceil(std::exp2(steps / 16) - 1e-9));
}

// Looks on disk once per name and remembers a miss as well, so an image without a file costs no
// file access in later frames. The entry is held by pointer and never erased, so the reference
// stays good for the painter's life.
Painter::Source& Painter::source(const std::string& name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return *it->second;
  auto s = std::make_unique<Source>();
  std::error_code ec;
  const fs::path svg = imagesDir_ / (name + ".svg"), png = imagesDir_ / (name + ".png");
  // The SVG wins over a PNG of the same name. If it is empty or unreadable the name stays Missing;
  // the PNG is not tried.
  if (fs::is_regular_file(svg, ec)) {
    s->svg = readFile(svg).value_or("");
    if (!s->svg.empty()) s->kind = Source::Kind::Svg;
  } else if (fs::is_regular_file(png, ec)) {
    s->bitmap = IMG_Load(png.c_str());
    if (s->bitmap) s->kind = Source::Kind::Bitmap;
  }
  return *sources_.emplace(name, std::move(s)).first->second;
}

// Loads the file as a side effect. The answer turns false later if imageTexture finds that the art
// cannot be rasterised.
bool Painter::hasImageFile(const std::string& name) {
  return source(name).kind != Source::Kind::Missing;
}

// Finds or makes the texture for this name and size. Null tells the caller to draw without it: the
// file is missing, or the surface or texture could not be made.
Painter::Cached* Painter::imageTexture(const std::string& name, int w, int h) {
  Source& src = source(name);
  if (src.kind == Source::Kind::Missing) return nullptr;
  if (src.kind == Source::Kind::Bitmap) w = h = 0;  // one texture at the file's own size
  auto key = std::make_tuple(name, w, h);
  auto it = rasters_.find(key);
  if (it == rasters_.end()) {
    SDL_Surface* surface = nullptr;
    bool owned = true;
    if (src.kind == Source::Kind::Svg) {
      SDL_RWops* rw = SDL_RWFromConstMem(src.svg.data(), static_cast<int>(src.svg.size()));
      surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
      // SDL_image leaves the stream open after reading the SVG, so it is closed here whether or
      // not the load worked.
      if (rw) SDL_RWclose(rw);
      ++rasterisations_;
    } else {
      surface = src.bitmap;
      // The bitmap's surface belongs to the Source, which needs it again if this texture is
      // dropped; only a fresh SVG surface is freed below.
      owned = false;
    }
    if (!surface) {
      std::fprintf(stderr, "tivlo: cannot draw image %s: %s\n", name.c_str(), SDL_GetError());
      // Marking the name Missing prints the error once and stops a new attempt in every frame.
      src.kind = Source::Kind::Missing;
      return nullptr;
    }
    Cached c;
    c.texture = toTexture(renderer_, surface);
    c.w = surface->w, c.h = surface->h;
    if (owned) SDL_FreeSurface(surface);
    // A failed texture is not cached, so the next draw tries again.
    if (!c.texture) return nullptr;
    it = rasters_.emplace(key, c).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// The outline width is a setting of the font object itself, so the fill and the outline of one
// face need separate entries. Fonts stay open until the painter is destroyed, which must come
// before TTF_Quit.
TTF_Font* Painter::openFont(const fs::path& file, int px, int outline) {
  auto key = std::make_tuple(file.string(), px, outline);
  auto it = openFonts_.find(key);
  if (it != openFonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  // Null is stored too, so an unreadable file is tried once for each size and outline.
  openFonts_[key] = f;
  return f;
}

// Resolves the font name to a face, renders fill and outline at the view's scale, and caches the
// result. Null means there is nothing to draw: the text is empty, or no font or texture could be
// had.
Painter::Cached* Painter::textTexture(const std::string& font, const std::string& text, Color color,
                                      double scale) {
  if (text.empty()) return nullptr;
  FontSpec face{"", kDefaultFontSize, 0};
  fs::path file = fallbackFont_;
  if (auto it = fonts_.find(font); it != fonts_.end()) {
    face = it->second;
    file = fontsDir_ / face.file;
  }
  // The default size 22 at scale 1.5 opens at 33; a tiny scale still gives at least 1.
  const int px = std::max(1, static_cast<int>(std::lround(face.size * scale)));
  // A face with an outline keeps at least one pixel of it: 3 at scale 0.1 rounds to 0 and becomes
  // 1. A face without one stays at 0.
  const int outline =
      face.outline > 0 ? std::max(1, static_cast<int>(std::lround(face.outline * scale))) : 0;
  char colour[16];
  std::snprintf(colour, sizeof colour, "%02x%02x%02x", color.r, color.g, color.b);
  // Alpha is left out of the key because drawText applies it to the finished texture, so a fading
  // text reuses one entry. The key names the requested font, even when the fallback face ends up
  // rendering it.
  std::string key = font + '\x1f' + std::to_string(px) + '\x1f' + colour + '\x1f' + text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = openFont(file, px, 0);
    if (!f || !fontCovers(f, text)) {
      // A font that cannot be read, or lacks a glyph: the whole text in the fallback face.
      if (TTF_Font* fb = openFont(fallbackFont_, px, 0)) f = fb, file = fallbackFont_;
    }
    if (!f) return nullptr;
    const bool wrapped = text.find('\n') != std::string::npos;
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* fill = renderLine(f, text, SDL_Color{color.r, color.g, color.b, 255}, wrapped);
    if (!fill) return nullptr;
    SDL_Surface* surface = fill;
    if (outline > 0) {
      TTF_Font* of = openFont(file, px, outline);
      if (of) TTF_SetFontWrappedAlign(of, TTF_WRAPPED_ALIGN_CENTER);
      SDL_Surface* back = of ? renderLine(of, text, kOutlineColour, wrapped) : nullptr;
      if (back) {
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        // The outlined surface reaches further by the outline's width on each side, so the fill
        // moves in by that much to sit in its middle. If the outline cannot be rendered, the plain
        // fill is used.
        SDL_Rect at{outline, outline, fill->w, fill->h};
        SDL_BlitSurface(fill, nullptr, back, &at);
        SDL_FreeSurface(fill);
        surface = back;
      }
    }
    Cached c;
    c.texture = toTexture(renderer_, surface);
    c.w = surface->w, c.h = surface->h;
    SDL_FreeSurface(surface);
    if (!c.texture) return nullptr;
    it = texts_.emplace(std::move(key), c).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// Takes edges, not a size: r and b are the right and bottom in the list's units.
void Painter::fillRect(double l, double t, double r, double b, Color c, const View& view) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect rect{static_cast<float>(view.toOutX(l)), static_cast<float>(view.toOutY(t)),
                 static_cast<float>((r - l) * view.scale),
                 static_cast<float>((b - t) * view.scale)};
  SDL_RenderFillRectF(renderer_, &rect);
}

void Painter::drawBox(const DrawItem& d, const View& view) {
  // The radius cannot exceed half the shorter side: a 40 by 20 box asking for 15 gets 10. Under
  // half an output pixel the corners would not show, so a plain rectangle does.
  const double r = std::min(d.radius, std::min(d.width, d.height) / 2) * view.scale;
  if (r < 0.5) {
    fillRect(d.x, d.y, d.x + d.width, d.y + d.height, d.color, view);
    return;
  }
  // A fan about the centre through the outline (four quarter circles joined by the sides),
  // and around it a ring one pixel wide fading out, which smooths the rounded edges.
  const auto l = static_cast<float>(view.toOutX(d.x)), t = static_cast<float>(view.toOutY(d.y));
  const auto w = static_cast<float>(d.width * view.scale),
             h = static_cast<float>(d.height * view.scale);
  const auto fr = static_cast<float>(r);
  const SDL_Color solid{d.color.r, d.color.g, d.color.b, d.color.a};
  const SDL_Color clear{d.color.r, d.color.g, d.color.b, 0};
  // Larger corners get more segments: a radius of 20 pixels gives 10, under 8 gives 3, and 32 or
  // more gives 16.
  const int steps = std::clamp(static_cast<int>(r / 2), 3, 16);  // per quarter circle
  const SDL_FPoint corners[4] = {
      {l + w - fr, t + fr}, {l + w - fr, t + h - fr}, {l + fr, t + h - fr}, {l + fr, t + fr}};
  // Vertex 0 is the centre. After it come pairs, the solid inner point at an odd index and its
  // clear outer point at the next even one; the index arithmetic below relies on this layout.
  std::vector<SDL_Vertex> v{{{l + w / 2, t + h / 2}, solid, {0, 0}}};
  for (int k = 0; k < 4; ++k) {
    for (int s = 0; s <= steps; ++s) {
      // Corner k sweeps from (k - 1) * 90 degrees to k * 90. With y pointing down that runs
      // clockwise from the top, so the corners must be listed top right, bottom right, bottom
      // left, top left.
      const double a =
          (static_cast<double>(k) - 1 + static_cast<double>(s) / steps) * std::numbers::pi / 2;
      const auto cx = static_cast<float>(std::cos(a)), cy = static_cast<float>(std::sin(a));
      const SDL_FPoint c = corners[k];
      v.push_back({{c.x + (fr - 0.5f) * cx, c.y + (fr - 0.5f) * cy}, solid, {0, 0}});
      v.push_back({{c.x + (fr + 0.5f) * cx, c.y + (fr + 0.5f) * cy}, clear, {0, 0}});
    }
  }
  // The number of point pairs, 4 * (steps + 1): a radius of 20 gives 44 pairs and 89 vertices.
  const int n = (static_cast<int>(v.size()) - 1) / 2;
  std::vector<int> index;
  for (int i = 0; i < n; ++i) {
    const int in = 1 + 2 * i, out = in + 1;
    // The modulo joins the last pair to the first and closes the shape.
    const int nextIn = 1 + 2 * ((i + 1) % n), nextOut = nextIn + 1;
    // One slice of the solid fan, then two triangles for the fading quad outside it.
    index.insert(index.end(), {0, in, nextIn, in, out, nextOut, in, nextOut, nextIn});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

void Painter::drawPlaceholder(const DrawItem& d, const ImageInfo& info, const View& view) {
  const double kx = d.scaleX, ky = d.scaleY;
  // The item's position is where the image's origin lands. A negative scale swaps the edges: width
  // 64, origin 32, x 100 and scale -1 give l = 132 and r = 68, which min and max put back in
  // order.
  const double l = d.x - info.originX * kx, r = d.x + (info.width - info.originX) * kx;
  const double t = d.y - info.originY * ky, b = d.y + (info.height - info.originY) * ky;
  const double left = std::min(l, r), right = std::max(l, r);
  const double top = std::min(t, b), bottom = std::max(t, b);
  fillRect(left, top, right, bottom, Color{70, 70, 90, 150}, view);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 200);
  SDL_FRect edge{static_cast<float>(view.toOutX(left)), static_cast<float>(view.toOutY(top)),
                 static_cast<float>((right - left) * view.scale),
                 static_cast<float>((bottom - top) * view.scale)};
  SDL_RenderDrawRectF(renderer_, &edge);
  if (Cached* label = textTexture("", d.image, Color{255, 255, 255, 255}, view.scale * 0.6)) {
    SDL_FRect at{static_cast<float>(view.toOutX((left + right) / 2) - label->w / 2.0),
                 static_cast<float>(view.toOutY((top + bottom) / 2) - label->h / 2.0),
                 static_cast<float>(label->w), static_cast<float>(label->h)};
    SDL_RenderCopyF(renderer_, label->texture, nullptr, &at);
  }
}

// Picks a raster size, then places the texture so that the image's origin falls on the item's
// position. Art without a usable texture becomes a placeholder of the same size.
void Painter::drawSprite(const DrawItem& d, const View& view) {
  const ImageInfo* info = images_.find(d.image);
  if (!info) {
    // A name the table lacks has no size, so it gets a 64 by 64 box centred on the position.
    static const ImageInfo unknown{64, 64, 32, 32};
    drawPlaceholder(d, unknown, view);
    return;
  }
  // Output pixels per image unit, per axis; a negative scale mirrors the image about its origin.
  const double kx = d.scaleX * view.scale, ky = d.scaleY * view.scale;
  const double w = info->width * std::abs(kx), h = info->height * std::abs(ky);
  if (w < 0.5 || h < 0.5) return;
  Source& src = source(d.image);
  const int exactW = std::max(1, static_cast<int>(std::lround(w)));
  const int exactH = std::max(1, static_cast<int>(std::lround(h)));
  // The first draw is not a change, so new art is rasterised at its exact size at once. The size
  // is remembered per image, not per item: one picture drawn at two sizes in a frame counts as
  // changing for as long as that lasts.
  if (exactW != src.lastW || exactH != src.lastH) {
    if (src.lastW != 0) src.resized = true, src.resizedAt = frame_;
    src.lastW = exactW, src.lastH = exactH;
  }
  // Art last resized in frame 100 uses stepped sizes up to frame 114 and its exact size from 115.
  const bool changing = src.resized && frame_ - src.resizedAt < kSettleFrames;
  Cached* tex = changing ? imageTexture(d.image, rasterSize(w), rasterSize(h))
                         : imageTexture(d.image, exactW, exactH);
  if (!tex) {
    drawPlaceholder(d, *info, view);
    return;
  }
  const double X = view.toOutX(d.x), Y = view.toOutY(d.y);
  // The origin's distance from the drawn left edge. Mirrored art measures it from the other side:
  // width 100 with origin 30 gives 70.
  const double ox = (kx >= 0 ? info->originX : info->width - info->originX) * std::abs(kx);
  const double oy = (ky >= 0 ? info->originY : info->height - info->originY) * std::abs(ky);
  SDL_FRect dst{static_cast<float>(X - ox), static_cast<float>(Y - oy), static_cast<float>(w),
                static_cast<float>(h)};
  if (!changing && d.rotation == 0 && tex->w == exactW && tex->h == exactH) {
    // One texel to one pixel, on whole pixels: as sharp as the art is.
    dst = SDL_FRect{std::round(dst.x), std::round(dst.y), static_cast<float>(tex->w),
                    static_cast<float>(tex->h)};
  }
  // Turned about the image's pivot (its origin unless the image table says otherwise).
  SDL_FPoint centre{static_cast<float>(ox + d.pivotX * view.scale),
                    static_cast<float>(oy + d.pivotY * view.scale)};
  int flip = SDL_FLIP_NONE;
  if (kx < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (ky < 0) flip |= SDL_FLIP_VERTICAL;
  // The texture is shared through the cache and keeps the last alpha set on it, so every draw sets
  // its own.
  SDL_SetTextureAlphaMod(tex->texture,
                         static_cast<Uint8>(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255)));
  // The game turns counter-clockwise; SDL turns clockwise.
  SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &dst, -d.rotation, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

// The position is an anchor: centred text at x 400 with a texture 120 wide starts at 340. The
// texture's size includes the outline. Rounding to whole pixels keeps the glyphs from being
// blurred by filtering.
void Painter::drawText(const DrawItem& d, const View& view) {
  Cached* tex = textTexture(d.font, d.text, d.color, view.scale);
  if (!tex) return;
  double left = view.toOutX(d.x), top = view.toOutY(d.y);
  if (d.align == Align::Center) left -= tex->w / 2.0;
  if (d.align == Align::Right) left -= tex->w;
  if (d.valign == VAlign::Middle) top -= tex->h / 2.0;
  if (d.valign == VAlign::Bottom) top -= tex->h;
  SDL_SetTextureAlphaMod(tex->texture, d.color.a);
  SDL_FRect dst{static_cast<float>(std::round(left)), static_cast<float>(std::round(top)),
                static_cast<float>(tex->w), static_cast<float>(tex->h)};
  SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

void Painter::fillBars(const DrawList& list, const View& view) {
  // The backdrop: a picture that covers the whole screen from its top left corner.
  const DrawItem* back = nullptr;
  const ImageInfo* info = nullptr;
  for (const DrawItem& d : list.items) {
    if (d.type != DrawItem::Type::Sprite || d.rotation != 0 || d.x != 0 || d.y != 0) continue;
    const ImageInfo* i = images_.find(d.image);
    // The half unit of slack lets a scaled picture that falls just short through. The first match
    // is taken; without one the bars stay black.
    if (i && i->originX == 0 && i->originY == 0 && i->width * d.scaleX >= list.width - 0.5 &&
        i->height * d.scaleY >= list.height - 0.5) {
      back = &d, info = i;
      break;
    }
  }
  if (!back) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // The same rounding as drawSprite's exact size, so once the art has settled both use one cached
  // raster.
  const int w = std::max(1, static_cast<int>(std::lround(info->width * back->scaleX * view.scale)));
  const int h =
      std::max(1, static_cast<int>(std::lround(info->height * back->scaleY * view.scale)));
  Cached* tex = imageTexture(back->image, w, h);
  if (!tex) return;
  // Its outermost row or column, stretched across each bar: the sky goes on above, the ground
  // below, and the picture's edges run on to the window's sides.
  const int left = static_cast<int>(std::floor(view.offsetX));
  const int top = static_cast<int>(std::floor(view.offsetY));
  const int right = left + static_cast<int>(std::ceil(view.width));
  const int bottom = top + static_cast<int>(std::ceil(view.height));
  const int pw = static_cast<int>(std::ceil(view.width)),
            ph = static_cast<int>(std::ceil(view.height));
  // Clears any alpha that an earlier sprite left on the shared texture.
  SDL_SetTextureAlphaMod(tex->texture, 255);
  auto strip = [&](SDL_Rect src, SDL_Rect dst) {
    if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, tex->texture, &src, &dst);
  };
  // Each strip reaches one pixel into the view, so rounding leaves no gap; the picture is drawn
  // over it afterwards. With an output 1000 wide and a view of 600 at offset 200, the right strip
  // starts at 799 and is 201 wide.
  strip({0, 0, tex->w, 1}, {left, 0, pw, top + 1});
  strip({0, tex->h - 1, tex->w, 1}, {left, bottom - 1, pw, outH - bottom + 1});
  strip({0, 0, 1, tex->h}, {0, top, left + 1, ph});
  strip({tex->w - 1, 0, 1, tex->h}, {right - 1, top, outW - right + 1, ph});
}

// The clip must be off while fillBars paints, since the bars lie outside the view. drawOverlay
// then sets the clip and draws the items.
void Painter::drawGame(const DrawList& list, const View& view) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  fillBars(list, view);
  drawOverlay(list, view);
}

void Painter::drawOverlay(const DrawList& list, const View& view) {
  if (list.items.empty()) return;
  SDL_Rect clip{static_cast<int>(std::floor(view.offsetX)),
                static_cast<int>(std::floor(view.offsetY)), static_cast<int>(std::ceil(view.width)),
                static_cast<int>(std::ceil(view.height))};
  SDL_RenderSetClipRect(renderer_, &clip);
  // List order is paint order: later items cover earlier ones. The clip keeps art that overhangs
  // the screen out of the bars.
  for (const DrawItem& d : list.items) {
    switch (d.type) {
      case DrawItem::Type::Sprite:
        drawSprite(d, view);
        break;
      case DrawItem::Type::Text:
        drawText(d, view);
        break;
      case DrawItem::Type::Box:
        drawBox(d, view);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// The count advances before the test, so a texture last drawn in frame 10 goes at the end of frame
// 100, after 90 frames without use.
void Painter::endFrame() {
  ++frame_;
  auto stale = [&](const Cached& c) { return c.lastUsed + kKeepFrames < frame_; };
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    if (stale(it->second)) {
      SDL_DestroyTexture(it->second.texture);
      it = rasters_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (stale(it->second)) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tivlo::desktop
