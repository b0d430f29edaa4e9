// The saved game's file. Little-endian items without padding, through the typed stream helpers:
// u32, float, byte (a flag: 0 or 1), text (u32 count of UTF-16 units, then count + 1 units with the
// terminator when count > 0), vector and colour (three floats), object reference (the scripting
// component's form: the snapshot's object number, 0 for none), instance path (a text). "from" is
// the first version that has the row; the writer writes kSaveVersion unless a test asks for older.
//
// Header
//   H1  text "Tesk1-SAVE"
//   H2  u32 version
//   H3  u32 the scenario of the game object's Persistents
//   H4  float the game clock
//   H5  10 x u32 statistics, only up to 0x500 (never written now)
//   H6  text the player's playerName                                          from 0x600
//   H7  text the game object's currEpTitle                                    from 0xa00
//   H8  text the description                                                  from 0xa01
//   H9  the character block (character_block.cpp)                             from 0xa05
// Body (a file below 0x500 goes from the header straight to B17)
//   B1  the VM's snapshot (VNStreamOut)
//   B2  u32 environment index
//   B3  float game clock
//   B4  object reference: the game object; B5 the player object
//   B6  byte wrecking ball shown; B7 byte glue truck
//   B8  u32 n, n route-planner streams (stage -1)                             from 0x700
//   B9  the minimap flags (minimap_flags.cpp)                                 from 0xa08
//   B10 the vehicles (RTTeskActor::StreamVehiclesOut)                         from 0x800
//   B11 the character block again
//   B12 u32 n, n x {byte assembled body, text skin name or body path, the character's block}
//   B13 u32 n, n x {byte has object, [object reference], instance path}: the highlightable props
//   B14 u32 n, n x {object reference, instance path}: the beds
//   B15 3 x {u32 n, n instance paths}: GameChairs, GameSigChairs, GamePediaChairs
//   B16 the patient list (patient_section.cpp)
//   B17 u32 n, n x u32 actor index: doctors; B18 newbies; B19 staff
//   B20 u32 n, n edicts {float expiry, text description, text title, byte fireable, byte retired,
//       byte extra value, byte failed, text status, text fail reason, [panel widget from 0xa00],
//       [float end: clock seconds, -1 while running, from 0x10203]}           B20 to B25 from 0x900
//   B21 the info screen's log list box (widget block)
//   B22 u32 n, n x {text, float time, icon widget block}: conversation entries
//   B23 u32 n, n x {object reference, object reference}: curbside requests
//   B24 u32 n, n x {text, float time}: hints
//   B25 3 x u32 the equipped super powers (-1 free)
//   B26 4 icon widget blocks: the boost icons                                 from 0xa00
//   B27 the timer's stream (RTTeskTimer)
//   B28 u32 n, n room names: rooms with dropped lights                        from 0xa07
//   B29 the camera block (save_rows_camera.cpp)                               from 0xa09
//   B30 byte gym outlines                                                     from 0xb00
//   B31 byte capture-dog panel, byte toxic option                             from 0xb01
//   B32 float time dilation                                                   from 0xb02
//   B33 u32 n, n problem records of 16 items (save_rows_hud.cpp)               B33 to B36 from 0xb03
//   B34 byte conversation mode; B35 u32 disposition; B36 byte map mode
//   B37 u32 prestige; B38 u32 experience level; B39 u32 star state            from 0xb05
//   B40 byte next episode                                                     from 0xb06
//   B40a the basketball (save_rows_basketball.cpp)                            from 0x10204
//   B41 the sound effects (sound_effect_section.cpp)                          from 0x10100
//       without the section's version and count before 0x10201
//   B42 the music (music_section.cpp)                                         from 0x10200
//   B43 u32 the CRC-32 of every byte before it (save_seal.cpp)                from 0x10202
// Nothing follows B43; the rows' readers do not look at it, SavedGameIntact does before them.
#include "save_file.h"

#include "char_screen.h"
#include "character_block.h"
#include "game_context.h"
#include "kivo/support/stream_values.h"
#include "kivo/support/wide_string.h"
#include "minimap.h"
#include "music.h"
#include "patient_section.h"
#include "save_rows.h"
#include "save_seal.h"
#include "slot_files.h"
#include "sound_effects.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

// The script member of an object that the header takes; a missing one fails the save.
bool MemberNumber(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t* number) {
  varno::RTVarnoConstantValue value{};
  if (!ReadAttribute(game, object, name, varno::kTypeNumber, &value)) return false;
  *number = value.value.word;
  return true;
}

bool MemberText(GamePrivateData& game, ScriptObject object, const char16_t* name, std::u16string* text) {
  varno::RTVarnoConstantValue value{};
  if (!ReadAttribute(game, object, name, varno::kTypeString, &value)) return false;
  *text = value.value.text ? value.value.text : u"";
  Core().ArrayFree(nullptr, value.value.text);
  return true;
}

// A text cut to what a reader takes, so that the file stays readable.
std::u16string Cut(std::u16string text, uint32_t units) {
  if (text.size() > units) text.resize(units);
  return text;
}

bool WriteHeader(SaveContext& save, const char16_t* description) {
  GamePrivateData& game = save.game;
  const ScriptObject persistents = ReadObject(game, game.gameObject, u"Persistents");
  uint32_t scenario = 0;
  std::u16string playerName;
  std::u16string title;
  if (!persistents || !MemberNumber(game, persistents, u"Scenario", &scenario) ||
      (save.Has(kSavePlayerName) && !MemberText(game, game.playerObject, u"playerName", &playerName)) ||
      (save.Has(kSaveEpisodeTitle) && !MemberText(game, game.gameObject, u"currEpTitle", &title)))
    return false;
  RTInstance s = save.stream;
  if (!kivo::StreamWriteWString(s, kSaveMagic) || !kivo::StreamWriteUInt(s, save.version) ||
      !kivo::StreamWriteUInt(s, scenario) || !kivo::StreamWriteFloat(s, static_cast<float>(game.gameClock)))
    return false;
  if (!save.Has(kSaveLastStatistics + 1))
    for (uint32_t i = 0; i < kSaveStatisticCount; ++i)
      if (!kivo::StreamWriteUInt(s, 0)) return false;
  return (!save.Has(kSavePlayerName) || kivo::StreamWriteWString(s, Cut(playerName, kSavedNameUnits).c_str())) &&
         (!save.Has(kSaveEpisodeTitle) || kivo::StreamWriteWString(s, Cut(title, kSavedTextUnits).c_str())) &&
         (!save.Has(kSaveDescription) ||
          kivo::StreamWriteWString(s, Cut(description ? description : u"", kSavedTextUnits).c_str())) &&
         (!save.Has(kSaveCharacterHeader) || (game.charScreen && CharScreenStreamOut(*game.charScreen, s)));
}

// The sound effects in the form of the file's version.
bool WriteSound(SaveContext& save) {
  if (!save.Has(kSaveSound)) return true;
  return save.Has(kSaveVersionedSound) ? SFXStreamOut(save.game, save.stream)
                                       : SFXStreamOutUnversioned(save.game, save.stream);
}

// Row bodies run in order; each report and heap log follows its row.
bool WriteBody(SaveContext& save) {
  GamePrivateData& game = save.game;
  RTInstance s = save.stream;
  if (save.Has(kSaveBody)) {
    if (!WriteVmSnapshot(save)) return false;
    save.Progress(u"SaveC(): VNStreamOut() complete");
    if (!WriteEnvironmentIndex(save) || !WriteWorldState(save) || !WriteRoutePlanners(save)) return false;
    save.Progress(u"SaveC(): Pathing stream complete");
    if (save.Has(kSaveMiniMapFlags)) StreamOutMiniMapFlags(save.self, s);
    if (!WriteVehicles(save)) return false;
    save.Progress(u"SaveC(): Vehicles Stream complete");
    if (!game.charScreen || !CharScreenStreamOut(*game.charScreen, s)) return false;
    save.Progress(u"SaveC(): Char Stream complete");
    if (!WriteActors(save)) return false;
    save.Progress(u"SaveC(): Actor Wrappers complete");
    if (!WriteProps(save)) return false;
    save.Progress(u"SaveC(): Prop locations complete");
    if (!WriteBeds(save)) return false;
    save.Progress(u"SaveC(): Bed locations complete");
    if (!WriteChairs(save)) return false;
    save.Progress(u"SaveC(): Chair locations complete");
    if (!WritePatientSection(game, s)) return false;
    save.Progress(u"SaveC(): Patient list complete");
  }
  if (!WritePeople(save, game.lists.doctorList)) return false;
  save.Progress(u"SaveC(): Doctor list complete");
  if (!WritePeople(save, game.lists.newbieList)) return false;
  save.Progress(u"SaveC(): Newbie list complete");
  if (!WritePeople(save, game.lists.staffList)) return false;
  save.Progress(u"SaveC(): Staff list complete");
  if (save.Has(kSaveNotices)) {
    if (!WriteEdicts(save)) return false;
    save.Progress(u"SaveC(): Edict list complete");
    if (!WriteLogList(save) || !WriteConversationEntries(save)) return false;
    save.Progress(u"SaveC(): Conversation list complete");
    if (!WriteCurbsideRequests(save)) return false;
    save.Progress(u"SaveC(): Curbisde list complete");
    if (!WriteHints(save)) return false;
    save.Progress(u"SaveC(): Game hints complete");
    if (!WriteSuperPowers(save) || !WriteBoostIcons(save)) return false;
    save.Progress(u"SaveC(): HUD icons complete");
  }
  if (!WriteTimer(save)) return false;
  save.Progress(u"SaveC(): Timers complete");
  if (!WriteDroppedRooms(save)) return false;
  save.Progress(u"SaveC(): Dropped rooms complete");
  if (!WriteCamera(save)) return false;
  save.Progress(u"SaveC(): Camera state complete");
  return WriteGymOutlines(save) && WriteConversationState(save) && WriteStanding(save) && WriteBasketball(save) &&
         WriteSound(save) && (!save.Has(kSaveMusic) || MusicStreamOut(game, s));
}

void ClearInfo(SaveHeaderInfo* info) {
  FreeSaveHeaderInfo(*info);
  *info = SaveHeaderInfo{};
}

bool ReadText(RTInstance stream, char16_t** text) {
  return kivo::StreamReadWStringBounded(stream, kSavedTextUnits, text);
}

// A character block, into the character screen when `apply`, else read and dropped: a damaged
// block fails either way.
bool ReadCharacterBlockInto(GamePrivateData& game, RTInstance stream, bool apply) {
  if (apply) return game.charScreen && CharScreenStreamIn(*game.charScreen, stream);
  CharacterBlock block;
  return ReadCharacterBlock(stream, &block);
}

}  // namespace

void SaveContext::Progress(const char16_t* text) const {
  if (reports) Report(text);
}

void SaveContext::Heap(const char16_t* tag) const {
  if (reports) LogHeapStats(game, tag);
}

bool SaveContext::ReadObjectReference(ScriptObject* object) const {
  return scripting::VNStreamObjectReferenceIn(game.varno, stream, object) &&
         (checking || scripting::VNPatchObject(game.varno, object));
}

bool WriteSavedGame(SaveContext& save, const char16_t* description) {
  return WriteHeader(save, description) && WriteBody(save) && (!save.Has(kSaveChecksum) || SealSavedGame(save.stream));
}

bool ReadSaveHeaderFrom(GamePrivateData& game, RTInstance stream, SaveHeaderInfo* info, bool characterBlock,
                        uint32_t* version) {
  *info = SaveHeaderInfo{};
  char16_t* magic = nullptr;
  const bool ours = kivo::StreamReadWStringBounded(stream, kSavedNameUnits, &magic) && magic &&
                    std::u16string_view(magic) == kSaveMagic;
  Core().ArrayFree(nullptr, magic);
  if (!ours || !kivo::StreamReadUInt(stream, version) || *version > kSaveVersion ||
      !kivo::StreamReadUInt(stream, &info->scenario) || !kivo::StreamHolds(stream, 4) ||
      !kivo::StreamReadFloat(stream, &info->gameTime))
    return false;
  if (*version <= kSaveLastStatistics) {
    // The statistics of the oldest files lie in another order than the info's.
    constexpr uint32_t kInfoPlaces[kSaveStatisticCount] = {0, 1, 2, 3, 7, 5, 4, 9, 6, 8};
    for (uint32_t place : kInfoPlaces)
      if (!kivo::StreamReadUInt(stream, &info->statistics[place])) return false;
  }
  const bool read =
      (*version < kSavePlayerName || kivo::StreamReadWStringBounded(stream, kSavedNameUnits, &info->playerName)) &&
                    (*version < kSaveEpisodeTitle || ReadText(stream, &info->episodeTitle)) &&
                    (*version < kSaveDescription || ReadText(stream, &info->description));
  if (!read) {
    ClearInfo(info);
    return false;
  }
  if (*version < kSaveDescription && !kivo::WideStrDup(u"Unnamed Save", &info->description)) {
    ClearInfo(info);
    return false;
  }
  if (*version >= kSaveCharacterHeader && !ReadCharacterBlockInto(game, stream, characterBlock)) {
    ClearInfo(info);
    return false;
  }
  return true;
}

bool ReadSavedGameBody(SaveContext& load) {
  GamePrivateData& game = load.game;
  RTInstance s = load.stream;
  if (load.Has(kSaveBody)) {
    if (!ReadVmSnapshot(load)) return false;
    if (!ReadEnvironmentIndex(load)) return false;
    load.Progress(u"LoadC(): Done with SetEnvironmentC()");
    load.Heap(u"After SetEnvironment");
    if (!ReadWorldState(load)) return false;
    load.Heap(u"Before pathfinding");
    if (!ReadRoutePlanners(load)) return false;
    load.Progress(u"LoadC(): Done with pathfinding load");
    load.Heap(u"After pathfinding");
    if (load.Has(kSaveMiniMapFlags) &&
        !(load.checking ? SkipMiniMapFlags(s) : StreamInMiniMapFlags(load.self, s) == kRTSuccess))
      return false;
    load.Progress(u"LoadC(): Done with minimap load");
    load.Heap(u"Before Vehicles");
    if (!ReadVehicles(load)) return false;
    load.Progress(u"LoadC(): Done with vehicle load");
    load.Heap(u"After vehicles, Before Char screen");
    if (!ReadCharacterBlockInto(game, s, !load.checking)) return false;
    load.Progress(u"LoadC(): Done with char screen load");
    load.Heap(u"After Char screen, Before Actors");
    if (!ReadActors(load)) return false;
    load.Progress(u"LoadC(): Done with actor wrapper load");
    load.Heap(u"After actors, before binding");
    if (!load.checking) BindActors(load);
    load.Progress(u"LoadC(): Done with actor wrapper bind");
    load.Heap(u"After binding, before prop list");
    if (!ReadProps(load)) return false;
    load.Progress(u"LoadC(): Done with prop list");
    if (!ReadBeds(load)) return false;
    load.Progress(u"LoadC(): Done with beds");
    if (!ReadChairs(load)) return false;
    load.Progress(u"LoadC(): Done with chair load");
    if (!(load.checking ? CheckPatientSection(s, load.characters) : ReadPatientSection(game, s))) return false;
  } else if (load.checking) {
    // The oldest files' places are in the running game's actor list.
    load.characters = game.lists.actorList ? game.lists.actorList->count : 0;
  }
  load.Progress(u"LoadC(): Done with patient load");
  if (!ReadDoctors(load)) return false;
  load.Progress(u"LoadC(): Done with doctor load");
  if (!ReadNewbies(load)) return false;
  load.Progress(u"LoadC(): Done with newbie load");
  if (!ReadStaff(load)) return false;
  load.Progress(u"LoadC(): Done with staff load");
  if (load.Has(kSaveNotices)) {
    if (!ReadEdicts(load)) return false;
    load.Progress(u"LoadC(): Done with edict load");
    if (!ReadLogList(load)) return false;
    load.Progress(u"LoadC(): Done with conversation list load");
    if (!ReadConversationEntries(load) || !ReadCurbsideRequests(load) || !ReadHints(load) || !ReadSuperPowers(load))
      return false;
    load.Progress(u"LoadC(): Done with GUI load");
  }
  if (!ReadBoostIcons(load)) return false;
  load.Progress(u"LoadC(): Done with HUD icons");
  if (!ReadTimer(load)) return false;
  load.Progress(u"LoadC(): Done with timer load");
  if (!ReadDroppedRooms(load)) return false;
  load.Progress(u"LoadC(): Done with dropped room load");
  if (!ReadCamera(load)) return false;
  load.Progress(u"LoadC(): Done with camera load");
  if (!ReadGymOutlines(load)) return false;
  load.Progress(u"LoadC(): Done with outline load");
  if (!ReadConversationState(load)) return false;
  load.Progress(u"LoadC(): Done with wedge/minimap mode load");
  if (!ReadStanding(load) || !ReadBasketball(load)) return false;
  if (load.checking) return true;
  // The music follows the sound effects: once they are refused, where it starts is not known, so
  // it is not read.
  bool sound = true;
  if (load.Has(kSaveSound)) {
    sound = load.Has(kSaveVersionedSound) ? SFXStreamIn(game, s) : SFXStreamInUnversioned(game, s);
    if (!sound) Report(u"Couldn't load SFX data.  Attempting to continue.");
  }
  if (load.Has(kSaveMusic) && !(sound && MusicStreamIn(game, s)))
    Report(u"Couldn't load Music data.  Attempting to continue.");
  return true;
}

}  // namespace tesk::game
