// A small world to save and load: the started game over the small hospital ("Tesk", two route
// planners), in the world at clock 123.25 with no characters (the recording actor makes none), a
// game object of the class SaveHost whose load calls and events print their names, a player named
// "Dr. Vezar", a PropThing (a prop's object with a "node" member) in the game object's member
// "prop" and the data root in a fresh folder; the world has been saved and loaded once, as a load
// leaves it. (Objects the tests need are made before that load: an object of a small class
// constructed after a snapshot read leaves core blocks at shutdown from the second test of a
// process on.) The save file's writer runs in the test's
// process on the game's record (at any version); loads, saves and headers go through the game's
// methods.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "environment_fixture.h"
#include "host/temp_dir.h"
#include "save_file.h"
#include "tesk/save_header_info.h"

namespace gametest {

// What a refused load must leave as it was: the whole game as the writer writes it, and what the
// file keeps only as a float or not at all.
struct RunningGame {
  std::string image;
  double clock;
  double dilation;
  uint8_t screenMode;
  uint8_t previousScreenMode;
  uint8_t menuReturnScreenMode;
  int32_t frontEndActive;
  uint32_t paused;
};

// A place in a saved file: where a row or a group of rows starts, by what ends before it.
struct Boundary {
  std::string after;
  uint32_t offset;
};

class SaveWorld : public EnvironmentTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override;
  void InstallMore(tesk::testing::CoreHost& host) override;
  void SetUp() override;
  void TearDown() override;
  // The screen's width the game starts at (its height three quarters of it).
  virtual int32_t ScreenWidth() const { return 1024; }
  // The core and the game started again as SetUp starts them, in the same folder: a game that has
  // played nothing of the test's games.
  void StartAfresh();

  // The file the writer writes of the running game at the version (no reports); empty when it is
  // refused.
  std::string Written(uint32_t version, const char16_t* description = u"small world");
  // The places of the file written at the version: its start, the end of the magic, the version and
  // the header, the end of each group of rows that SaveC reports, the start of the sound rows, the
  // start of the music rows and the end.
  std::vector<Boundary> Boundaries(uint32_t version = tesk::game::kSaveVersion);

  RTSuccess LoadBytes(const std::string& bytes);
  RTSuccess LoadSlot(int32_t slot);
  RTSuccess SaveSlot(int32_t slot, const char16_t* description);
  RTSuccess ReadHeader(const std::string& bytes, tesk::game::SaveHeaderInfo* info);
  std::filesystem::path SlotFile(int32_t slot) const;

  RunningGame Running();
  // The running game is the one before: field by field, and the image's first differing byte.
  void ExpectRunning(const RunningGame& before);
  // After any load: input is accepted, the loading screen's pump is no longer called by the VM's
  // reads and the snapshot's patch table is empty.
  void ExpectLoadEnded();
  // The game object's member of the name := the object (the object, or null when refused; the
  // host: the game object unless given); and the object it holds.
  scripting::Symbol Keep(const char16_t* member, scripting::Symbol object, scripting::Symbol host = nullptr);
  scripting::Symbol Kept(const char16_t* member);
  // The load's calls and events the game object heard, once its queued events have run.
  std::string Heard();
  // Debug output lines since the mark.
  void MarkLog() { logMark_ = host_.DebugLog().size(); }
  std::vector<std::string> LogSinceMark() const { return LogLines(logMark_); }
  size_t LoggedSinceMark(const std::string& text) const { return Logged(text, logMark_); }

  const std::filesystem::path& folder() const { return folder_.path(); }
  RTInstance actors();

 private:
  tesk::testing::TempDir folder_;
  size_t logMark_ = 0;
};

std::string Utf8(const char16_t* text);
std::string Hex(uint32_t value);
// The four bytes a file holds for a count.
std::string U32Bytes(uint32_t value);

}  // namespace gametest
