/*
 * Keeps the entities of the current screen in list_ and drives them through the phases of a frame.
 * Entities are built from registered kinds by make, then listed by spawn or replace. Handlers may
 * spawn and remove freely, because the phases that call them walk copies of the list, or pairs
 * taken from it, and check alive_ before each call. A removed entity moves to graveyard_, so
 * references to it hold until endFrame clears that. Kinds and screens must be registered before
 * they are named, and a screen change waits in pending_ until the frame's phases are over.
 */
#include "runtime/game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "runtime/null_services.h"

namespace tivlo {

Game::Game(Ports ports) : none_(std::make_unique<NullServices>()), ports_(ports) {
  if (!ports_.files) ports_.files = &none_->files;
  if (!ports_.scores) ports_.scores = &none_->scores;
  if (!ports_.random) ports_.random = &none_->random;
  if (!ports_.audio) ports_.audio = &none_->audio;
  if (!ports_.ads) ports_.ads = &none_->ads;
  if (!ports_.quit) ports_.quit = &none_->quit;
  if (!ports_.display) ports_.display = &none_->display;
}
// Defined here, where null_services.h is included: the header only declares NullServices, and
// unique_ptr needs the complete type to delete it.
Game::~Game() = default;

void Game::addKind(KindDef k) {
  if (kinds_.count(k.name)) throw std::logic_error("entity kind already taken: " + k.name);
  if (k.family.empty()) k.family = k.name;
  // The key is copied out first, since k itself is moved from in the emplace call.
  std::string name = k.name;
  kinds_.emplace(std::move(name), std::move(k));
}

void Game::addScreen(ScreenDef s) {
  if (screens_.count(s.name)) throw std::logic_error("screen already taken: " + s.name);
  std::string name = s.name;
  screens_.emplace(std::move(name), std::move(s));
}

void Game::wrongStateType(const std::type_info& asked) const {
  if (!stateType_)
    throw std::logic_error(std::string("the game has no state yet, asked for a ") + asked.name());
  throw std::logic_error(std::string("the game's state is a ") + stateType_->name() + ", not a " +
                         asked.name());
}

const ScreenDef* Game::screen() const { return current_; }

double Game::overlayWidth() const {
  if (overlay_) return overlay_->width;
  const ScreenDef* s = screen();
  return s ? s->width : 0;
}

double Game::overlayHeight() const {
  if (overlay_) return overlay_->height;
  const ScreenDef* s = screen();
  return s ? s->height : 0;
}

// With a design width of 800 and an overlay of 1600, sx(100) is 200. Without an overlay size the
// factor is 1; before any screen is entered, or with a design width of 0, the value comes back
// unchanged.
double Game::sx(double design) const {
  const ScreenDef* s = screen();
  if (!s || s->width <= 0) return design;
  return design * overlayWidth() / s->width;
}

double Game::sy(double design) const {
  const ScreenDef* s = screen();
  if (!s || s->height <= 0) return design;
  return design * overlayHeight() / s->height;
}

bool Game::keyHeld(int code) const {
  return std::find(input_.keys.begin(), input_.keys.end(), code) != input_.keys.end();
}

bool Game::keyWentDown(int code) const { return wentDown_.count(code) > 0; }

std::unique_ptr<Entity> Game::make(const std::string& kind) {
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) throw std::logic_error("unknown entity kind: " + kind);
  auto e = it->second.make();
  e->name_ = it->second.name;
  e->family_ = it->second.family;
  e->image = it->second.image;
  // Ids start at 1 and are not reused, even after the entity is gone.
  e->id_ = nextId_++;
  return e;
}

Entity& Game::spawn(const std::string& kind, double x, double y) {
  std::shared_ptr<Entity> e = make(kind);
  e->x = x;
  e->y = y;
  // Listed before create runs, so the handler can find its own entity or even remove it; in that
  // case the graveyard keeps the returned reference valid until it is next cleared.
  list_.push_back(e);
  e->create(*this);
  return *e;
}

void Game::remove(Entity& e) {
  // Makes a second removal a no-op, also when the destroy handler removes its own entity, so
  // destroy runs once.
  if (!e.alive_) return;
  e.alive_ = false;
  // Keep the object alive until the handler that removed it has returned.
  std::shared_ptr<Entity> keep;
  auto it = std::find_if(list_.begin(), list_.end(), [&](auto& p) { return p.get() == &e; });
  if (it != list_.end()) {
    keep = *it;
    list_.erase(it);
  }
  e.destroy(*this);
  if (keep) graveyard_.push_back(std::move(keep));
}

Entity& Game::replace(Entity& old, const std::string& kind) {
  // Made before anything changes: an unknown kind throws and leaves the old entity in place.
  std::shared_ptr<Entity> e = make(kind);
  e->x = old.x;
  e->y = old.y;
  auto it = std::find_if(list_.begin(), list_.end(), [&](auto& p) { return p.get() == &old; });
  if (it != list_.end()) {
    graveyard_.push_back(*it);
    *it = e;
  } else {
    list_.push_back(e);
  }
  // The new entity already holds the place in the list while the old one's destroy runs, although
  // its own create has not run yet. An entity removed earlier does not get a second destroy.
  if (old.alive_) {
    old.alive_ = false;
    old.destroy(*this);
  }
  e->create(*this);
  return *e;
}

void Game::removeAll(std::string_view name) {
  for (auto& e : snapshot())
    if (e->alive_ && e->name_ == name) remove(*e);
}

const Entity* Game::find(std::string_view name, int nth) const {
  // The && chain lowers nth only on a match: with nth 2 the first match takes it to 1 and the
  // second to 0, which is returned. An nth below 1 finds nothing.
  for (const auto& e : list_)
    if (e->alive_ && e->name_ == name && --nth == 0) return e.get();
  return nullptr;
}

Entity* Game::find(std::string_view name, int nth) {
  // as_const selects the const overload; without it this function would call itself endlessly.
  return const_cast<Entity*>(std::as_const(*this).find(name, nth));
}

const Entity* Game::findFamily(std::string_view family, int nth) const {
  for (const auto& e : list_)
    if (e->alive_ && e->family_ == family && --nth == 0) return e.get();
  return nullptr;
}

Entity* Game::findFamily(std::string_view family, int nth) {
  return const_cast<Entity*>(std::as_const(*this).findFamily(family, nth));
}

std::vector<Entity*> Game::entities() {
  std::vector<Entity*> out;
  for (auto& e : list_)
    if (e->alive_) out.push_back(e.get());
  return out;
}

std::vector<const Entity*> Game::entities() const {
  std::vector<const Entity*> out;
  for (const auto& e : list_)
    if (e->alive_) out.push_back(e.get());
  return out;
}

int Game::count(std::string_view name) const {
  int n = 0;
  for (auto& e : list_) n += (e->alive_ && e->name_ == name) ? 1 : 0;
  return n;
}

int Game::countFamily(std::string_view family) const {
  int n = 0;
  for (auto& e : list_) n += (e->alive_ && e->family_ == family) ? 1 : 0;
  return n;
}

std::optional<Rect> Game::extent(const Entity& e) const {
  const ImageInfo* info = images_.find(e.image);
  if (!info) return std::nullopt;
  // A negative scale mirrors the image and swaps its edges, hence the min and max below. With
  // width 40, originX 10 and kx -1, l is 10 and r is -30, so the box runs from x - 30 to x + 10.
  const double kx = sx(1) * e.scaleX, ky = sy(1) * e.scaleY;
  const double l = -info->originX * kx, r = (info->width - info->originX) * kx;
  const double t = -info->originY * ky, b = (info->height - info->originY) * ky;
  if (e.rotation == 0) {
    return Rect{e.x + std::min(l, r), e.y + std::min(t, b), e.x + std::max(l, r),
                e.y + std::max(t, b)};
  }
  // The box around the turned image, turned about its pivot. Counter-clockwise on screen,
  // where y grows downward.
  const double pvx = (info->turnX() - info->originX) * kx,
               pvy = (info->turnY() - info->originY) * ky;
  const double a = e.rotation * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Starts inside out, so that the first corner sets all four sides.
  Rect box{1e300, 1e300, -1e300, -1e300};
  for (double px : {l, r}) {
    for (double py : {t, b}) {
      const double dx = px - pvx, dy = py - pvy;
      // At 90 degrees c is 0 and s is 1: a corner 10 to the right of the pivot lands 10 above it,
      // at a smaller y.
      const double rx = pvx + dx * c + dy * s, ry = pvy - dx * s + dy * c;
      box.left = std::min(box.left, e.x + rx);
      box.right = std::max(box.right, e.x + rx);
      box.top = std::min(box.top, e.y + ry);
      box.bottom = std::max(box.bottom, e.y + ry);
    }
  }
  return box;
}

void Game::start(const std::string& screen) { enter(screen); }

void Game::gotoScreen(const std::string& screen) {
  if (!pending_) pending_ = screen;
}

void Game::enter(const std::string& name) {
  // Looked up before the old screen is torn down, so an unknown name throws with the current
  // entities untouched.
  auto it = screens_.find(name);
  if (it == screens_.end()) throw std::logic_error("unknown screen: " + name);
  // Leaving a screen takes every entity with it; no destroy handler runs for them.
  for (auto& e : list_) e->alive_ = false;
  graveyard_.insert(graveyard_.end(), list_.begin(), list_.end());
  list_.clear();
  screen_ = name;
  // Must be set before the placements are spawned, because sx and sy scale by the current screen's
  // design size.
  current_ = &it->second;
  screenFrames_ = 0;
  heldFromLastScreen_ = input_.pointerDown;
  const ScreenDef& def = it->second;
  // Each create runs as its entity is spawned, so it cannot find placements that come later in the
  // list; work that needs them all belongs in entry.
  for (const Placement& p : def.entities) spawn(p.kind, sx(p.x), sy(p.y));
  if (def.entry) def.entry(*this);
}

void Game::frame(const Input& in) {
  takeInput(in);
  sendKeys();
  sendPresses();
  stepEntities();
  sendContacts();
  drawEntities();
  endFrame();
}

// The frame's input, and what went down since the last frame.
void Game::takeInput(const Input& in) {
  input_ = in;
  // True only on the frame a press begins. prevPointer_ and prevKeys_ still hold the last frame's
  // input here, as endFrame updates them last.
  newPress_ = input_.pointerDown && (!prevPointer_ || input_.pressedAgain);
  wentDown_.clear();
  for (int code : input_.keys)
    if (!prevKeys_.count(code)) wentDown_.insert(code);
  ++frames_;
  // Handlers on a screen's first frame therefore read 1, while create and entry handlers run
  // during enter read 0.
  ++screenFrames_;
}

// Keys, every frame they are held.
void Game::sendKeys() {
  if (input_.keys.empty()) return;
  for (auto& e : snapshot()) {
    for (int code : input_.keys) {
      // Checked for each key, since the handler for one key may remove the entity before the next
      // is sent.
      if (!e->alive_) break;
      e->key(*this, code);
    }
  }
}

// Presses, every frame the pointer is held over an entity's image. A press that began on an
// earlier screen presses nothing here until it is let go: a finger still down on "oui"
// must not take a letter from the tray that the next screen puts under it.
void Game::sendPresses() {
  if (!input_.pointerDown || input_.pressedAgain) heldFromLastScreen_ = false;
  if (!input_.pointerDown || heldFromLastScreen_) return;
  for (auto& e : snapshot()) {
    if (!e->alive_) continue;
    // Measured at the entity's turn, so moves made by earlier handlers count. Each alive entity
    // under the pointer is pressed, whatever its layer or visible flag.
    auto box = extent(*e);
    if (box && box->contains(input_.x, input_.y)) e->press(*this);
  }
}

void Game::stepEntities() {
  for (auto& e : snapshot())
    if (e->alive_) e->step(*this);
}

// Contacts: find every overlapping pair first, then run both sides of each.
void Game::sendContacts() {
  // The boxes are taken before any contact handler runs, so a handler that moves an entity neither
  // adds nor cancels a pair this frame.
  std::vector<std::pair<std::shared_ptr<Entity>, Rect>> takers;
  for (auto& e : list_) {
    if (!e->alive_ || !e->takesContacts()) continue;
    if (auto box = extent(*e)) takers.emplace_back(e, *box);
  }
  std::vector<std::pair<std::shared_ptr<Entity>, std::shared_ptr<Entity>>> pairs;
  for (std::size_t i = 0; i < takers.size(); ++i)
    for (std::size_t j = i + 1; j < takers.size(); ++j)
      if (takers[i].second.overlaps(takers[j].second))
        pairs.emplace_back(takers[i].first, takers[j].first);
  for (auto& [a, b] : pairs) {
    if (a->alive_ && b->alive_) a->contact(*this, *b);
    // Checked again because a's handler may have removed either of the two.
    if (a->alive_ && b->alive_) b->contact(*this, *a);
  }
}

// Drawing: visible images by layer, then in list order; then the overlays.
void Game::drawEntities() {
  draw_.items.clear();
  draw_.width = overlayWidth();
  draw_.height = overlayHeight();
  std::vector<Entity*> visible;
  for (auto& e : list_)
    if (e->alive_ && e->visible && !e->image.empty()) visible.push_back(e.get());
  // Must be stable to keep list order within a layer: layers 1, 0, 1 draw the second entity, then
  // the first, then the third.
  std::stable_sort(visible.begin(), visible.end(),
                   [](const Entity* a, const Entity* b) { return a->layer < b->layer; });
  for (Entity* e : visible) {
    const double kx = sx(1) * e->scaleX, ky = sy(1) * e->scaleY;
    draw_.sprite(e->image, e->x, e->y, kx, ky, e->rotation);
    draw_.items.back().role = e->drawRole;
    if (const ImageInfo* info = images_.find(e->image); info && info->hasPivot) {
      // The pivot is given relative to the entity's position, in scaled units: pivotX 30 with
      // originX 10 and kx 2 gives 40.
      draw_.items.back().pivotX = (info->pivotX - info->originX) * kx;
      draw_.items.back().pivotY = (info->pivotY - info->originY) * ky;
    }
  }
  // Overlays also run for entities that are invisible or have no image.
  for (auto& e : snapshot())
    if (e->alive_) e->overlay(*this, draw_);
}

// This frame's input kept to tell the next one's fresh presses; the entities removed during
// the frame freed; the screen asked for entered.
void Game::endFrame() {
  prevPointer_ = input_.pointerDown;
  prevKeys_ = std::set<int>(input_.keys.begin(), input_.keys.end());
  graveyard_.clear();
  if (pending_) {
    // Copied and reset before entering, so that a gotoScreen called by a create or entry handler
    // of the new screen is kept for the end of the next frame instead of being lost.
    std::string next = *pending_;
    pending_.reset();
    enter(next);
  }
}

}  // namespace tivlo
