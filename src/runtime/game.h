// The game runtime: screens of entities, the frame loop, contacts and the draw list.
//
// One frame runs, in this order: key handlers (every frame a key is held), press handlers
// (every frame the pointer is held over an entity's image, also after sliding onto it),
// per-frame updates, contacts (each overlapping pair found once, then both sides' handlers),
// drawing of visible images, overlays. A screen change asked for during a frame takes effect
// at the end of that frame; when several are asked for in one frame, the first one holds.
// A press held across a screen change presses nothing on the new screen until it is let go.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "runtime/draw.h"
#include "runtime/entity.h"
#include "runtime/highscores.h"
#include "runtime/images.h"
#include "runtime/kvfiles.h"
#include "runtime/ports.h"

namespace tivlo {

inline constexpr int kBackKey = 8;

// The platform's services. Any left null is served by a do-nothing stand-in
// (runtime/null_services.h), so Game(Ports{}) runs, silent and forgetful.
struct Ports {
  KeyValueFiles* files = nullptr;
  HighScores* scores = nullptr;
  Random* random = nullptr;
  Audio* audio = nullptr;
  Ads* ads = nullptr;
  QuitDialog* quit = nullptr;
  Display* display = nullptr;
};

// The device's input for one frame.
struct Input {
  bool pointerDown = false;
  double x = 0, y = 0;    // screen units
  std::vector<int> keys;  // key codes held down
  // The pointer was let go and put down again since the last frame (two quick taps that fell
  // between frames): this frame's press is a new one even though the last frame's was down.
  bool pressedAgain = false;
};

struct Placement {
  std::string kind;
  double x = 0, y = 0;  // design units
};

struct ScreenDef {
  std::string name;
  double width = 0, height = 0;            // design size
  std::vector<Placement> entities;         // created in this order on entry
  std::function<void(class Game&)> entry;  // runs after every create handler
};

struct KindDef {
  std::string name;
  std::string family = {};  // left empty for a lone kind: its own family
  std::function<std::unique_ptr<Entity>()> make;
  std::string image;  // the image an entity of this kind has when it is created
};

struct NullServices;

class Game {
 public:
  explicit Game(Ports ports);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Set-up: what the game is made of.
  ImageTable& images() { return images_; }
  const ImageTable& images() const { return images_; }
  // A name already taken is refused (std::logic_error): one kind, one screen per name.
  void addKind(KindDef k);
  template <class T>
  void addKind(std::string name, std::string family, std::string image = {}) {
    addKind(KindDef{std::move(name), std::move(family), [] { return std::make_unique<T>(); },
                    std::move(image)});
  }
  // A kind that is its own family.
  template <class T>
  void addLoneKind(std::string name, std::string image = {}) {
    addKind(KindDef{std::move(name), {}, [] { return std::make_unique<T>(); }, std::move(image)});
  }
  void addScreen(ScreenDef s);
  bool hasKind(std::string_view name) const { return kinds_.count(std::string(name)) > 0; }
  const std::map<std::string, KindDef>& kinds() const { return kinds_; }
  const std::map<std::string, ScreenDef>& screens() const { return screens_; }

  // The game-wide record lives here; handlers reach it through the game they run in. The first
  // call makes it; asking for it as another type is refused (std::logic_error).
  template <class T>
  T& state() {
    if (!state_) {
      state_ = std::make_shared<T>();
      stateType_ = &typeid(T);
    } else if (*stateType_ != typeid(T)) {
      wrongStateType(typeid(T));
    }
    return *static_cast<T*>(state_.get());
  }
  // The record as it stands, for those that only read it; none made yet, or another type, is
  // refused (std::logic_error).
  template <class T>
  const T& state() const {
    if (!state_ || *stateType_ != typeid(T)) wrongStateType(typeid(T));
    return *static_cast<const T*>(state_.get());
  }
  template <class T>
  void setState(std::shared_ptr<T> s) {
    state_ = std::move(s);
    stateType_ = &typeid(T);
  }

  // The ad-unit identifier setting; empty means no adverts.
  std::string adUnit;
  // Whether the sound is switched off outside the game's own rules (the player's choice kept
  // by the effects layer); null: never. The welcome screen opens with the toggle that shows it.
  std::function<bool()> soundSwitchedOff;

  const Ports& ports() const { return ports_; }
  KeyValueFiles& files() { return *ports_.files; }
  HighScores& scores() { return *ports_.scores; }
  Random& random() { return *ports_.random; }
  Audio& audio() { return *ports_.audio; }
  Ads& ads() { return *ports_.ads; }
  QuitDialog& quitDialog() { return *ports_.quit; }
  Display& display() { return *ports_.display; }

  // Running.
  void start(const std::string& screen);  // enters the first screen at once
  void frame(const Input& in);
  void gotoScreen(const std::string& screen);  // at the end of the frame
  const std::string& screenName() const { return screen_; }
  const ScreenDef* screen() const;
  std::uint64_t frameCount() const { return frames_; }          // frames run since start
  std::uint64_t screenFrames() const { return screenFrames_; }  // frames since the screen opened
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  const DrawList& drawList() const { return draw_; }

  // Screen units: design units times overlay size over design size, per axis.
  void setOverlaySize(std::optional<Size> s) { overlay_ = s; }
  double overlayWidth() const;
  double overlayHeight() const;
  double sx(double design) const;  // horizontal design units to screen units
  double sy(double design) const;
  double middleX() const { return overlayWidth() / 2; }

  // Input as the handlers see it.
  bool pointerDown() const { return input_.pointerDown; }
  bool newPress() const { return newPress_; }
  double pointerX() const { return input_.x; }
  double pointerY() const { return input_.y; }
  bool keyHeld(int code) const;
  bool keyWentDown(int code) const;

  // Entities.
  Entity& spawn(const std::string& kind, double x, double y);  // screen units
  void remove(Entity& e);
  // Replaces e by an entity of another kind at the same position and place in the list:
  // e's destroy runs, then the new one's create.
  Entity& replace(Entity& e, const std::string& kind);
  void removeAll(std::string_view name);  // every entity of that kind name
  // The nth alive entity of that name, or of that family; null when there is none.
  Entity* find(std::string_view name, int nth = 1);
  const Entity* find(std::string_view name, int nth = 1) const;
  Entity* findFamily(std::string_view family, int nth = 1);
  const Entity* findFamily(std::string_view family, int nth = 1) const;
  template <class T>
  T* findAs(std::string_view name) {
    return dynamic_cast<T*>(find(name));
  }
  template <class T>
  const T* findAs(std::string_view name) const {
    return dynamic_cast<const T*>(find(name));
  }
  std::vector<Entity*> entities();  // alive entities, in list order
  std::vector<const Entity*> entities() const;
  int count(std::string_view name) const;
  int countFamily(std::string_view family) const;
  // The entity's image extent in screen units (empty optional when it has no known image).
  std::optional<Rect> extent(const Entity& e) const;

 private:
  void enter(const std::string& screen);
  std::unique_ptr<Entity> make(const std::string& kind);
  [[noreturn]] void wrongStateType(const std::type_info& asked) const;
  std::vector<std::shared_ptr<Entity>> snapshot() const { return list_; }
  // The phases of a frame, in the order frame() runs them.
  void takeInput(const Input& in);
  void sendKeys();
  void sendPresses();
  void stepEntities();
  void sendContacts();
  void drawEntities();
  void endFrame();

  std::unique_ptr<NullServices> none_;  // stands in for the ports left null
  Ports ports_;
  ImageTable images_;
  std::map<std::string, KindDef> kinds_;
  std::map<std::string, ScreenDef> screens_;
  std::shared_ptr<void> state_;
  const std::type_info* stateType_ = nullptr;
  std::vector<std::shared_ptr<Entity>> list_;
  std::vector<std::shared_ptr<Entity>> graveyard_;  // removed this frame, freed at its end
  std::string screen_;
  // The screen entered, kept at hand: sx and sy ask for it for every position of a frame.
  // Screens are only ever added, so the entry stays where it is.
  const ScreenDef* current_ = nullptr;
  std::optional<std::string> pending_;
  std::optional<Size> overlay_;
  Input input_;
  bool prevPointer_ = false, newPress_ = false, heldFromLastScreen_ = false;
  std::set<int> prevKeys_, wentDown_;
  std::uint64_t frames_ = 0, screenFrames_ = 0, nextId_ = 1;
  bool quit_ = false;
  DrawList draw_;
};

}  // namespace tivlo
