// Every screen of the menus can be entered, every entity on it has a picture the image table
// knows, and the dump shows each kind's own fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/game.h"
#include "sim/harness.h"
#include "sim/json.h"

namespace tivlo {
namespace {

// Enters the menu screens one after another, each in a harness of its own, and compares what the
// game holds with what the tests expect of it: the design size, an image known to the table for
// each visible entity, and the fields in the JSON dump. The dump is searched as plain text, so
// these checks depend on its exact layout.
TEST(MenuScreens, EveryEntityHasAKnownImageAndTheDesignSize) {
  for (const char* screen : {"roomintro", "roomacceuil", "roomapropos", "roomchapritre",
                             "roomcontinuer", "roomfin", "roomover", "roomscore"}) {
    SCOPED_TRACE(screen);
    Harness h;
    ASSERT_NO_THROW(h.enter(screen));
    const ScreenDef* def = h.game().screen();
    EXPECT_EQ(def->width, 640);
    EXPECT_EQ(def->height, 1136);
    for (Entity* e : h.game().entities()) {
      if (e->name() == "initchap") continue;  // works unseen
      EXPECT_NE(h.game().images().find(e->image), nullptr) << e->name() << ": " << e->image;
    }
    h.frames(2);
  }
}

TEST(MenuScreens, TheDumpShowsEachKindsFields) {
  struct Case {
    const char* screen;
    const char* entity;
    std::vector<std::string> fields;
  } cases[] = {
      {"roomintro", "tivloacc", {"vite", "posinit", "tempsaffiche"}},
      {"roomintro", "bullepenser", {"vite", "posinit"}},
      {"roomintro", "continueracc", {"temsvis"}},
      {"roomacceuil", "volon", {"clicks", "tempschange"}},
      {"roomcontinuer", "tivlocontinuer", {"afficher"}},
      {"roomfin", "tivlofin", {"afficher"}},
      {"roomscore", "coupe", {"afficher"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entity);
    Harness h;
    h.enter(c.screen);
    const std::string dump = h.dump();
    // Matches only if name is the first key of the entity's object and the dump has no spaces
    // between tokens.
    const auto from = dump.find(std::string("{\"name\":\"") + c.entity + "\"");
    ASSERT_NE(from, std::string::npos) << dump;
    const auto fields = dump.find("\"fields\":{", from);
    // Cuts from this entity's fields to the next closing brace, so a field of another entity
    // cannot satisfy the check. A brace inside a value would end the cut early.
    const std::string own = dump.substr(fields, dump.find('}', fields) - fields);
    for (const std::string& f : c.fields)
      EXPECT_NE(own.find("\"" + f + "\":"), std::string::npos) << f << " not in " << own;
  }
}

}  // namespace
}  // namespace tivlo
