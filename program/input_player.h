// Plays an input file into the main window: before each pass of the message pump it turns the next
// command into SDL events on SDL's queue, so that they reach the window's handlers and the game as
// the player's own input does, and a frame is drawn between two commands. Waiting commands hold
// the rest: a number of passes, a time of the wall clock, or a debug output line holding a text.
// A recording writes the rasterizer's calls of one frame. Saves and loads call the game between
// two passes, as the save and load screens do; a quit ends the run. Each change of the screen
// cursor that the game made is written to the debug output. A wait-line whose line has not come
// within kLongestLineWait of the run's clock gives up: the run ends there.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "input_script.h"
#include "platform/window.h"

namespace tesk {

// What the save, load and quit commands call: the game's SaveC and LoadC, each saying whether it
// succeeded, and the end of the run (the last frame kept as a closing frame limit keeps it).
struct GameCalls {
  std::function<bool(int32_t slot, const std::u16string& description)> save;
  std::function<bool(int32_t slot)> load;
  std::function<void()> quit;
};

class InputPlayer {
 public:
  // Listens to the debug output from now on; `shotFolder` receives the shot and record commands' files.
  InputPlayer(InputScript script, std::filesystem::path shotFolder, GameCalls game);
  ~InputPlayer();
  InputPlayer(const InputPlayer&) = delete;
  InputPlayer& operator=(const InputPlayer&) = delete;

  // One pass of the message pump: the waits that are over end, the shots, saves and loads reached
  // act, then one input command (or one step of a drag) is pushed for `window`. A pass that a save
  // or load pumps while it runs (the loading screen) plays nothing.
  void Step(const platform::Window& window);
  bool finished() const { return next_ >= script_.size(); }
  // A wait-line held longer than kLongestLineWaitSeconds: the file can go no further.
  bool gaveUp() const { return gaveUp_; }
  // The command the player stands at, as "line N (COMMAND)"; empty when finished.
  std::string Position() const;

 private:
  // False while the waiting command at `next_` still holds.
  bool WaitIsOver(const InputCommand& command);
  // Pushes the events of the input command at `next_` for this pass; true when it is done.
  bool Play(const InputCommand& command, const platform::Window& window);
  void MoveTo(const platform::Window& window, int x, int y);
  void Button(const platform::Window& window, platform::MouseButton button, bool pressed, int x, int y);
  void Shoot(const InputCommand& command) const;
  // Starts recording the rasterizer's calls into the command's file, or with none stops.
  void Record(const InputCommand* command) const;
  void CallGame(const InputCommand& command);
  // "input: cursor ID" when the screen cursor is no longer the one last reported.
  void ReportCursor();
  void Hear(std::u16string_view text);
  void Advance();

  InputScript script_;
  std::filesystem::path shotFolder_;
  GameCalls game_;
  bool callingGame_ = false;  // a save or load is running
  size_t next_ = 0;
  uint32_t passes_ = 0;  // passes the current command has taken so far
  std::chrono::steady_clock::time_point sleepEnd_;
  uint64_t lineWaitEnd_ = 0;  // the run's clock when the wait-line at `next_` gives up
  bool gaveUp_ = false;
  int x_ = -1;  // the pointer as the injected events left it (-1: not moved yet)
  int y_ = -1;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  int cursor_;  // the screen cursor last reported (at the start: the one shown then)
  std::mutex heardLock_;
  std::deque<std::string> heard_;  // debug output lines not yet passed by a wait-line
};

}  // namespace tesk
