// The save file's versions: the writer at every version of the file's history writes the small
// world, and each file loads with the fields newer than it left to the load's defaults; the oldest
// header's statistics; a version newer than ours is refused.
#include <cmath>
#include <functional>

#include "game_context.h"
#include "game_record.h"
#include "kivo/support/format.h"
#include "music.h"
#include "notices.h"
#include "save_file.h"
#include "save_fixture.h"
#include "sound_effects.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

// Each entry is a version the writer is asked to write at, in rising order; the first test writes
// and loads the small world once per entry, so a version is only tried if it is listed here.
constexpr uint32_t kVersions[] = {0x4FF, 0x500, 0x600, 0x700,   0x800,   0x900,   0xa00,  0xa01,
                                  0xa05, 0xa07, 0xa08, 0xa09,   0xb00,   0xb01,   0xb02,  0xb03,
                                  0xb04, 0xb05, 0xb06, 0x10000, 0x10100, 0x10200, 0x10201, 0x10202, 0x10203,
                                  0x10204};

// A field of the world that the file carries from a version on: the value the saved world has, and
// another that the running game has when the file is loaded.
struct GatedField {
  const char* name;
  // The first version whose file carries the field; the test expects holdsSaved to be true exactly
  // when the file's version is at least this.
  uint32_t since;
  // With saved true this puts the saved world's value, with false the running game's other value;
  // the two must differ so that holdsSaved can tell which one the load left.
  std::function<void(game::GamePrivateData&, bool saved)> set;
  std::function<bool(game::GamePrivateData&)> holdsSaved;
};

float& PitchOf(game::GamePrivateData& g) { return g.freeCamera.axes[game::kPitchAxis].position; }
float& YawOf(game::GamePrivateData& g) { return g.freeCamera.axes[game::kYawAxis].position; }

// An edict ended 2 s before the world's clock, its row still shown.
constexpr float kEdictEnd = 121.25f;
// Uses ASSERT_TRUE, so it must return void; a failed assertion leaves this function, not the whole
// test.
void AddEndedEdict(game::GamePrivateData& g) {
  game::EdictEntry* edict = nullptr;
  ASSERT_TRUE(game::Core().MemAlloc(nullptr, sizeof(game::EdictEntry), reinterpret_cast<void**>(&edict), 1));
  *edict = game::EdictEntry{};
  edict->expiry = 60.0f;
  // Only this end time is checked after the load, through kEdictEnd.
  edict->finishTime = kEdictEnd;
  // The list is created only when the record has none, so an existing list is reused.
  if (!g.lists.edictList) ASSERT_TRUE(kivo::ListCreate(&g.lists.edictList));
  game::InsertEdict(g.lists.edictList, edict);
}

// Built once and shared by every test; set is applied in this order, and the last assignment to a
// shared member wins.
const std::vector<GatedField>& Fields() {
  static const std::vector<GatedField> fields = {
      {"hints", game::kSaveNotices,
       [](game::GamePrivateData& g, bool saved) {
         // Clearing first keeps the list at exactly one hint, which is what holdsSaved counts.
         game::ClearHints(g);
         if (saved) game::AppendHint(g, u"Wash hands", 4.0f);
       },
       [](game::GamePrivateData& g) { return g.lists.hintList && g.lists.hintList->count == 1; }},
      {"camera zoom", game::kSaveCamera,
       [](game::GamePrivateData& g, bool saved) { g.cameraZoom = saved ? 7.5f : 3.0f; },
       [](game::GamePrivateData& g) { return g.cameraZoom == 7.5f; }},
      {"gym outlines", game::kSaveGymOutlines,
       [](game::GamePrivateData& g, bool saved) { g.environment.gymOutlinesOn = saved ? 0 : 1; },
       [](game::GamePrivateData& g) { return g.environment.gymOutlinesOn == 0; }},
      {"toxic option", game::kSaveMenuFlags,
       [](game::GamePrivateData& g, bool saved) { g.toxicOption = saved ? 1 : 0; },
       [](game::GamePrivateData& g) { return g.toxicOption == 1; }},
      {"dilation", game::kSaveDilation,
       [](game::GamePrivateData& g, bool saved) { g.timeDilation = saved ? 2.0 : 1.5; },
       [](game::GamePrivateData& g) { return g.timeDilation == 2.0; }},
      {"problem count", game::kSaveConversation,
       [](game::GamePrivateData& g, bool saved) { g.ProblemCount = saved ? 2 : 0; },
       [](game::GamePrivateData& g) { return g.ProblemCount == 2; }},
      {"fade alpha", game::kSaveFadeAlpha,
       [](game::GamePrivateData& g, bool saved) { g.fadeColor[3] = saved ? 0.25f : 0.75f; },
       [](game::GamePrivateData& g) { return g.fadeColor[3] == 0.25f; }},
      {"experience level", game::kSaveExperience,
       [](game::GamePrivateData& g, bool saved) { g.expStars.level = saved ? 3 : 1; },
       [](game::GamePrivateData& g) { return g.expStars.level == 3; }},
      {"free pitch", game::kSaveFreePitch,
       [](game::GamePrivateData& g, bool saved) { PitchOf(g) = saved ? -0.5f : -1.0f; },
       [](game::GamePrivateData& g) { return PitchOf(g) == -0.5f; }},
      {"sound", game::kSaveSound,
       [](game::GamePrivateData& g, bool saved) { g.sfxVoices[3].volume = saved ? 0.5f : 0.25f; },
       [](game::GamePrivateData& g) { return g.sfxVoices[3].volume == 0.5f; }},
      {"an edict's end", game::kSaveEdictEnd,
       [](game::GamePrivateData& g, bool saved) {
         // Cleared first so that the saved world holds exactly one edict and the running game
         // holds none.
         game::ClearEdictList(g);
         if (saved) AddEndedEdict(g);
       },
       [](game::GamePrivateData& g) {
         return g.lists.edictList && g.lists.edictList->count == 1 &&
                static_cast<const game::EdictEntry*>(g.lists.edictList->first->data)->finishTime == kEdictEnd;
       }},
      {"free yaw", game::kSaveFreeYaw,
       [](game::GamePrivateData& g, bool saved) { YawOf(g) = saved ? 2.5f : 0.0f; },
       [](game::GamePrivateData& g) { return YawOf(g) == 2.5f; }},
      {"basketball's wheel", game::kSaveBasketball,
       [](game::GamePrivateData& g, bool saved) {
         // Both members change together, and holdsSaved needs both to match, so a file carrying
         // only one of them fails the check.
         g.BBallArcDegrees = saved ? 90 : 30;
         g.bballWheel.seconds = saved ? 2.0f : 0.5f;
       },
       [](game::GamePrivateData& g) { return g.BBallArcDegrees == 90 && g.bballWheel.seconds == 2.0f; }},
      {"music", game::kSaveMusic,
       [](game::GamePrivateData& g, bool saved) { g.music.layers[0].fadeTarget = saved ? 0.5f : 0.25f; },
       [](game::GamePrivateData& g) { return g.music.layers[0].fadeTarget == 0.5f; }},
  };
  return fields;
}

class SaveVersions : public SaveWorld {
 protected:
  // The world's gated fields at their saved values, the file at the version, then the running
  // game's other values.
  std::string WrittenWithFields(uint32_t version) {
    // Every gated field takes its saved value, and nextEpisode is 1, so the file holds all of them
    // as far as its version allows.
    for (const GatedField& field : Fields()) field.set(record(), true);
    record().menus.talk.nextEpisode = 1;
    const std::string file = Written(version);
    // After writing, the running game's values go back in; without this holdsSaved would pass
    // whether or not the file carried the field.
    for (const GatedField& field : Fields()) field.set(record(), false);
    record().menus.talk.nextEpisode = 0;
    return file;
  }
  // A null header text becomes "(none)", so an absent field can be compared like any other string.
  std::string HeaderText(const char16_t* text) { return text ? Utf8(text) : "(none)"; }
};

TEST_F(SaveVersions, EachVersionLoadsWithTheFieldsNewerThanItLeftAlone) {
  for (uint32_t version : kVersions) {
    SCOPED_TRACE(Hex(version));
    const std::string file = WrittenWithFields(version);
    ASSERT_FALSE(file.empty());
    game::SaveHeaderInfo info{};
    ASSERT_EQ(ReadHeader(file, &info), kRTSuccess);
    // Files older than the version that added a header text leave that text null; the description
    // falls back to "Unnamed Save" instead.
    EXPECT_EQ(HeaderText(info.playerName), version >= game::kSavePlayerName ? "Dr. Vezar" : "(none)");
    EXPECT_EQ(HeaderText(info.episodeTitle), version >= game::kSaveEpisodeTitle ? "Rounds" : "(none)");
    EXPECT_EQ(HeaderText(info.description), version >= game::kSaveDescription ? "small world" : "Unnamed Save");
    // The clock is expected at every version, including the oldest.
    EXPECT_EQ(info.gameTime, 123.25f);
    game::FreeSaveHeaderInfo(info);

    MarkLog();
    // On a failed load the host's debug log is printed with the failure.
    ASSERT_EQ(LoadBytes(file), kRTSuccess) << host_.DebugLog();
    ExpectLoadEnded();
    for (const GatedField& field : Fields())
      EXPECT_EQ(field.holdsSaved(record()), version >= field.since) << field.name;
    // DoNextEpisode is heard only when the file is new enough to carry nextEpisode, which
    // WrittenWithFields set to 1.
    EXPECT_EQ(Heard(), version >= game::kSaveNextEpisode
                           ? "ResetGame;SetStaffRoster;ResetSpeechQueue;DoNextEpisode;OnLoaded;"
                           : "ResetGame;SetStaffRoster;ResetSpeechQueue;OnLoaded;");
    // Vehicles are streamed in once per load, and only for files that carry them.
    EXPECT_EQ(LoggedSinceMark("RTTeskActor.StreamVehiclesIn()"), version >= game::kSaveVehicles ? 1u : 0u);
    EXPECT_EQ(LoggedSinceMark("Couldn't load SFX data") + LoggedSinceMark("Couldn't load Music data"), 0u);
  }
}

// The older files' special values: a dilation outside 1 to 32 is held to it, a star state of 5 or
// more reads as none.
TEST_F(SaveVersions, ADilationOutsideItsRangeAndAStarStateBeyondTheLastLoadHeld) {
  struct Case {
    uint32_t version;
    double dilation;
    uint32_t stars;
    double loadedDilation;
    uint32_t loadedStars;
  };
  // For example, a dilation of 40 loads as 32 and 0.5 as 1.0, while a star state of 5 loads as 0
  // and 4 stays 4.
  const Case cases[] = {
      // Files of 0xb02 have no stars: the running game's (1) stay.
      {game::kSaveDilation, 0.5, 2, 1.0, 1},   {game::kSaveDilation, 40.0, 2, 32.0, 1},
      {game::kSaveExperience, 2.0, 5, 2.0, 0}, {game::kSaveExperience, 2.0, 4, 2.0, 4},
      {game::kSaveVersion, 0.5, 7, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.version) + " dilation " + std::to_string(c.dilation) + " stars " + std::to_string(c.stars));
    record().timeDilation = c.dilation;
    record().expStars.stars = c.stars;
    const std::string file = Written(c.version);
    // The running game is moved to 3.0 and 1 star before the load, so a loaded value of 1.0 or
    // 32.0 can only come from the file, and 1 star stays only where the file has none.
    record().timeDilation = 3.0;
    record().expStars.stars = 1;
    ASSERT_EQ(LoadBytes(file), kRTSuccess);
    EXPECT_EQ(record().timeDilation, c.loadedDilation);
    EXPECT_EQ(record().expStars.stars, c.loadedStars);
  }
}

// A version newer than ours is refused by the header's reader and by the load; the running game
// stays as it was.
TEST_F(SaveVersions, AVersionNewerThanOursIsRefused) {
  std::string file = Written(game::kSaveVersion);
  // The version field sits just past the first 4 bytes and the magic.
  constexpr size_t kVersionAt = 4 + sizeof(game::kSaveMagic);
  const uint32_t newer = game::kSaveVersion + 1;
  // Overwrites the version in place with the next version up, in host byte order.
  file.replace(kVersionAt, 4, std::string(reinterpret_cast<const char*>(&newer), 4));
  tesk::testing::WriteFile(SlotFile(5), file);

  game::SaveHeaderInfo info{};
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kReadSaveHeader, 5, &info, 0u), kRTFailure);
  // A refused header read leaves the description null.
  EXPECT_EQ(info.description, nullptr);
  EXPECT_EQ(ReadHeader(file, &info), kRTFailure);
  // Taken before the load, so ExpectRunning can show that the refused load changed nothing.
  const RunningGame before = Running();
  MarkLog();
  EXPECT_EQ(LoadSlot(5), kRTFailure);
  // The reported position is just past the version field, where the reader stopped.
  EXPECT_EQ(LoggedSinceMark(Utf8(kivo::Format(u"Couldn't load save game slot (5), stream position (%u)",
                                              static_cast<uint32_t>(kVersionAt + 4))
                                     .c_str())),
            1u);
  // Nothing the load would call is heard, not even ResetGame.
  EXPECT_EQ(Heard(), "");
  ExpectRunning(before);
  ExpectLoadEnded();
}

// The oldest headers carry ten statistics, stored in the order of the info's fields 1, 2, 3, 4, 8,
// 6, 5, 10, 7, 9, and nothing after the clock.
TEST_F(SaveVersions, TheOldestHeaderGivesItsStatisticsInTheirOwnOrder) {
  tesk::testing::StreamBytes header;
  // Header at the last version with statistics: scenario 4 and clock 12.5, followed by ten stored
  // values.
  header.Wide(game::kSaveMagic).U32(game::kSaveLastStatistics).U32(4).F32(12.5f);
  // Each stored value is its own position, 1 to 10, so where it lands shows the mapping.
  for (uint32_t stored = 1; stored <= 10; ++stored) header.U32(stored);
  game::SaveHeaderInfo info{};
  ASSERT_EQ(ReadHeader(header.bytes(), &info), kRTSuccess);
  EXPECT_EQ(info.scenario, 4u);
  EXPECT_EQ(info.gameTime, 12.5f);
  // For example, position 5 holds field 8, so statistics[7] is 5; position 7 holds field 5, so
  // statistics[4] is 7.
  EXPECT_EQ(std::vector<uint32_t>(std::begin(info.statistics), std::end(info.statistics)),
            (std::vector<uint32_t>{1, 2, 3, 4, 7, 6, 9, 5, 10, 8}));
  EXPECT_EQ(info.playerName, nullptr);
  EXPECT_EQ(info.episodeTitle, nullptr);
  EXPECT_EQ(Utf8(info.description), "Unnamed Save");
  game::FreeSaveHeaderInfo(info);
}

}  // namespace
