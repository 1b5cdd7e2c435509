// An entity: a small object of some kind, with built-in properties and event handlers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/draw.h"

namespace tivlo {

class Game;

// The value of a field as tools and the tests see it: a number, a text or a list of texts.
class FieldValue {
 public:
  FieldValue(double v) : value_(v) {}                  // NOLINT: a field is written as its value
  FieldValue(std::string v) : value_(std::move(v)) {}  // NOLINT
  FieldValue(std::vector<std::string> v) : value_(std::move(v)) {}  // NOLINT

  bool isNumber() const { return std::holds_alternative<double>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }
  bool isList() const { return std::holds_alternative<std::vector<std::string>>(value_); }
  // The value as that type; a number of another type reads 0, a text "", a list empty.
  double number() const;
  const std::string& text() const;
  const std::vector<std::string>& list() const;
  bool operator==(const FieldValue&) const = default;

 private:
  std::variant<double, std::string, std::vector<std::string>> value_;
};

// An entity's own fields, in the order the entity gives them.
class Fields {
 public:
  void add(const std::string& name, double v) { items_.emplace_back(name, v); }
  void add(const std::string& name, int v) { add(name, static_cast<double>(v)); }
  void add(const std::string& name, const std::string& v) { items_.emplace_back(name, v); }
  void add(const std::string& name, const char* v) { add(name, std::string(v)); }
  void add(const std::string& name, std::vector<std::string> v) {
    items_.emplace_back(name, std::move(v));
  }
  const std::vector<std::pair<std::string, FieldValue>>& items() const { return items_; }
  // The field of that name; nullptr when there is none.
  const FieldValue* find(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, FieldValue>> items_;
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
  int layer = 0;                        // drawing order: lower layers first, then creation order
  DrawRole drawRole = DrawRole::Plain;  // the role of its sprite in the draw list

 private:
  friend class Game;
  std::string name_, family_;
  std::uint64_t id_ = 0;
  bool alive_ = true;
};

// A kind with no handlers of its own (markers, icons, decorations).
class PlainEntity : public Entity {};

}  // namespace tivlo
