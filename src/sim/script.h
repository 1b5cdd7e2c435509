// tivlo-sim scripts: one command a line, run against a headless game. The commands, their
// arguments and their help are one table (scriptCommands(); `tivlo-sim --help` prints it).
// NAME is an entity's name ("casevid3", "fondattack"), or "name#k" for the k-th of several;
// "# ..." is a comment and blank lines are skipped.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/harness.h"

namespace tivlo {

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

// Splits a script into command lines; never fails (unknown commands are found when run).
std::vector<ScriptLine> parseScript(const std::string& text);

struct ScriptResult {
  bool ok = true;
  std::string error;  // "line N: ..." when not ok
};

// What a command works on: the game, where its dumps go, and what to do after each dump.
struct ScriptRun {
  Harness& h;
  std::ostream& out;
  const std::function<void(Harness&)>& onDump;
};

struct ScriptCommand {
  const char* name;
  const char* args;      // as the help shows them: "NAME FRAMES", "[MAX]"; "" for none
  int minArgs, maxArgs;  // maxArgs -1: any number
  const char* help;
  // Runs the command with its arguments; returns "" or what went wrong.
  std::string (*run)(ScriptRun& r, const std::vector<std::string>& args);
};

const std::vector<ScriptCommand>& scriptCommands();
// The table as help text, one command a line.
std::string scriptHelp();

// Runs the lines; `out` receives the dumps. onDump, when set, is called after each dump.
ScriptResult runScript(Harness& h, const std::vector<ScriptLine>& lines, std::ostream& out,
                       const std::function<void(Harness&)>& onDump = {});

}  // namespace tivlo
