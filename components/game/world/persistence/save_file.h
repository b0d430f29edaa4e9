// The saved game's file: a header the load and save screens read on its own, then the body (the
// VM's snapshot and the game's world, lists, HUD, camera and audio state). save_file.cpp documents
// the layout and runs the rows in their order; the rows live in save_rows_*.cpp by subject.
#pragma once

#include <cstdint>
#include <string>

#include "game_record.h"
#include "tesk/save_header_info.h"

namespace tesk::game {

inline constexpr uint32_t kSaveVersion = 0x10204;
inline constexpr char16_t kSaveMagic[] = u"Tesk1-SAVE";

// First versions of the fields a reader skips in older files.
enum SaveVersion : uint32_t {
  kSaveLastStatistics = 0x500,  // the ten statistics of the header, up to and with this version
  kSaveBody = 0x500,            // everything from the snapshot to the patients
  kSavePlayerName = 0x600,
  kSavePlanners = 0x700,
  kSaveVehicles = 0x800,
  kSaveNotices = 0x900,
  kSaveEpisodeTitle = 0xa00,
  kSaveDescription = 0xa01,
  kSaveCharacterHeader = 0xa05,
  kSaveDroppedRooms = 0xa07,
  kSaveMiniMapFlags = 0xa08,
  kSaveCamera = 0xa09,
  kSaveGymOutlines = 0xb00,
  kSaveMenuFlags = 0xb01,
  kSaveDilation = 0xb02,
  kSaveConversation = 0xb03,
  kSaveFadeAlpha = 0xb04,
  kSaveExperience = 0xb05,
  kSaveNextEpisode = 0xb06,
  kSaveFreePitch = 0x10000,
  kSaveSound = 0x10100,
  kSaveMusic = 0x10200,
  kSaveVersionedSound = 0x10201,
  kSaveChecksum = 0x10202,
  kSaveEdictEnd = 0x10203,  // each edict's end, so that an ended edict's row shows until it retires
  kSaveFreeYaw = 0x10204,   // the camera's turn, which the player gives it
  kSaveBasketball = 0x10204,  // basketball mode, its wheel and scoreboard, and the ball where it is
};

// Longest texts a reader takes, in UTF-16 units without the terminator.
inline constexpr uint32_t kSavedPathUnits = 512;
inline constexpr uint32_t kSavedNameUnits = 256;
inline constexpr uint32_t kSavedTextUnits = 4096;

// One save or load in progress: the game, its stream and the file's version. `reports` turns the
// progress messages and heap logs on (SaveC's and LoadC's own); the image a load keeps of the
// running game is written and read without them. A load's check (`checking`) reads every row as
// the load reads it and refuses what the load refuses, but changes nothing of the game or of the
// components it reads into: a load runs it over the whole file before it touches the running game.
struct SaveContext {
  RTInstance self;
  GamePrivateData& game;
  RTInstance stream;
  uint32_t version;
  bool reports;
  RTInstance actors = nullptr;  // the RTTeskActor singleton, no reference of the context's
  bool checking = false;
  uint32_t nextEpisode = 0;     // read from the file: the load raises "DoNextEpisode" at its end
  float clock = 0.0f;           // read with the environment, set once the environment is in
  uint32_t characters = 0;      // the characters of the file, counted by a check for the places after them
  uint32_t environment = 0;     // the file's environment, read by a check for the planners it must have

  bool Has(uint32_t since) const { return version >= since; }
  // The progress message at level 5, when reporting.
  void Progress(const char16_t* text) const;
  // The heap statistics line with the tag, when reporting.
  void Heap(const char16_t* tag) const;
  // An object reference of the snapshot read: the object, null for none; false when the reference
  // names no object of the snapshot. A check only sees whether it names one (the object it gives is
  // not one to use).
  bool ReadObjectReference(ScriptObject* object) const;
};

// Writes the whole file at the context's version (fields newer than it left out), sealed with its
// checksum from kSaveChecksum on, which is why the stream is a memory stream; false at the first
// write refused. The snapshot's object references stay in the VM's patch table for the
// caller to free.
bool WriteSavedGame(SaveContext& save, const char16_t* description);

// Reads the header into `info` (zeroed first; what it read is freed again on failure), with the
// character block into the character screen when `characterBlock` is set (else the block is read
// and dropped); `version` gets the file's version. False for another magic, a version newer than
// kSaveVersion or a read refused.
bool ReadSaveHeaderFrom(GamePrivateData& game, RTInstance stream, SaveHeaderInfo* info, bool characterBlock,
                        uint32_t* version);

// Reads the body of a file whose header was read (the context holds its version) into the game,
// whose world has been reset; false at the first row refused. A check reads and checks it up to the
// sound rows, whose damage a load reports and goes past.
bool ReadSavedGameBody(SaveContext& load);

}  // namespace tesk::game
