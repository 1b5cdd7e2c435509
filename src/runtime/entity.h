// An entity: a small object of some kind, with built-in properties and event handlers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/draw.h"

namespace tivlo {

class Game;

// An entity's own fields, as tools and the tests see them (name, JSON value text).
class Fields {
 public:
  void add(const std::string& name, double v);
  void add(const std::string& name, int v) { add(name, static_cast<double>(v)); }
  void add(const std::string& name, const std::string& v);
  void add(const std::string& name, const char* v) { add(name, std::string(v)); }
  const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

class Entity {
 public:
  virtual ~Entity() = default;

  // Handlers; a kind overrides the ones it needs.
  virtual void create(Game&) {}
  virtual void step(Game&) {}
  virtual void press(Game&) {}
  virtual void key(Game&, int /*code*/) {}
  virtual void contact(Game&, Entity& /*other*/) {}
  virtual void overlay(Game&, DrawList&) {}
  virtual void destroy(Game&) {}
  // Only entities that answer contacts are tested for overlaps.
  virtual bool takesContacts() const { return false; }
  virtual void fields(Fields&) const {}

  // The kind's name as the game knows it ("casevid3", "mine", "monstre7") and its family
  // ("casevid", "minlettre", "monstre"; a lone kind is its own family).
  const std::string& name() const { return name_; }
  const std::string& family() const { return family_; }
  std::uint64_t id() const { return id_; }
  bool alive() const { return alive_; }

  // Built-in properties. Position in screen units; rotation in degrees, counter-clockwise,
  // read back exactly as set.
  double x = 0, y = 0;
  std::string image;
  bool visible = true;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;
  int layer = 0;  // drawing order: lower layers first, then creation order

 private:
  friend class Game;
  std::string name_, family_;
  std::uint64_t id_ = 0;
  bool alive_ = true;
};

// A kind with no handlers of its own (markers, icons, decorations).
class PlainEntity : public Entity {};

}  // namespace tivlo
