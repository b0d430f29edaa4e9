// The screen-space overlays, as the game's stand-in hears them: tool tips and their time, the name
// plate, the status icon, the patient menu request, the speech bubbles and the gambit and gossip
// bubbles; and the screen bracket put back on every end.
#include <gtest/gtest.h>

#include "kivo/actor/actor_calls.h"
#include "name_plate.h"
#include "overlay_fixture.h"
#include "vehicle_nodes.h"
#include "tesk/game_standin_calls.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;
using tesk::testing::Named;

bool Begins(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class ScreenOverlays : public OverlayTest {
 protected:
  // The game's overlay calls of one drawing at the clock, its result into *result; the rasterizer's
  // calls into *drawn when given.
  std::vector<std::string> Drawn(RTTeskActorWrapper* w, float clock, RTSuccess* result = nullptr,
                                 std::vector<RasterCall>* drawn = nullptr) {
    EXPECT_EQ(tesk::game_standin::SetClock(game(), clock), kRTSuccess);
    GameCalls();
    RTSuccess done = kRTFailure;
    const std::vector<RasterCall> raster =
        Calls([&] { done = calls::ActorTextDrawing(controller(), camera(), w); });
    if (result) *result = done;
    if (drawn) *drawn = raster;
    return GameCalls();
  }
  // The calls that begin with the text.
  static std::vector<std::string> Starting(const std::vector<std::string>& calls, const std::string& start) {
    std::vector<std::string> kept;
    for (const std::string& call : calls)
      if (Begins(call, start)) kept.push_back(call);
    return kept;
  }
  RTSuccess Say(RTTeskActorWrapper* w, const char16_t* text, float seconds) {
    return Call(calls::kSay, w->ScriptObject, {Text(text), Real(seconds)});
  }
};

// The screen bracket is closed: both matrices popped, the depth test back on.
void ExpectClosed(const std::vector<RasterCall>& drawn, const std::string& what) {
  EXPECT_EQ(Named(drawn, {"PushViewMatrix"}).size(), Named(drawn, {"PopViewMatrix"}).size()) << what;
  EXPECT_EQ(Named(drawn, {"PushWorldMatrix"}).size(), Named(drawn, {"PopWorldMatrix"}).size()) << what;
  const std::vector<RasterCall> depth = Named(drawn, {"EnableDepthTest"});
  ASSERT_FALSE(depth.empty()) << what;
  EXPECT_NE(depth.back().args.at(0), 0) << what;
}

TEST(NamePlate, TheTitleShowsForStaffUnlessItIsThePlaceholder) {
  const struct {
    bool staff;
    std::optional<std::u16string> title;
    std::u16string shown;
  } cases[] = {
      {true, u"Dr.", u"Dr. Pat"},       {true, u".!P@@p!.", u" Pat"}, {true, u".!p@@p!.", u" Pat"},
      {true, u"", u" Pat"},             {true, std::nullopt, u" Pat"}, {false, u"Dr.", u" Pat"},
  };
  for (const auto& c : cases) EXPECT_EQ(tesk::actor::NamePlateText(c.staff, c.title, u"Pat"), c.shown);
}

TEST_F(ScreenOverlays, AToolTipPastItsTimeEndsTheDrawing) {
  RTTeskActorWrapper* doctor = NewPerson();
  doctor->ShowDoctorToolTip = 1;
  doctor->ToolTipX = 30;
  doctor->ToolTipY = 40;
  doctor->ShowExclamation = 1;
  std::vector<std::string> heard = Drawn(doctor, 2.0f);
  EXPECT_EQ(Starting(heard, "DrawDoctorToolTip("), std::vector<std::string>{"DrawDoctorToolTip(30, 40)"});
  EXPECT_EQ(Starting(heard, "DrawMasterIcon(ALERT_ICON, ").size(), 1u);
  RTSuccess result = kRTFailure;
  std::vector<RasterCall> drawn;
  heard = Drawn(doctor, 3.5f, &result, &drawn);
  EXPECT_EQ(result, kRTSuccess);
  EXPECT_TRUE(heard.empty()) << "nothing else of the actor that frame";
  EXPECT_EQ(doctor->ShowDoctorToolTip, 0u);
  ExpectClosed(drawn, "expired tool tip");
  EXPECT_EQ(Starting(Drawn(doctor, 3.6f), "DrawMasterIcon(ALERT_ICON, ").size(), 1u);
}

TEST_F(ScreenOverlays, AMissingNameFailsWithTheScreenPutBack) {
  RTTeskActorWrapper* player = NewPerson(true);
  player->AvoidPriority = 0;
  player->ShowName = 1;
  RTSuccess result = kRTSuccess;
  std::vector<RasterCall> drawn;
  Drawn(player, 0.4f, &result, &drawn);
  EXPECT_EQ(result, kRTSuccess) << "the plate waits half a second";
  Drawn(player, 1.0f, &result, &drawn);
  EXPECT_EQ(result, kRTFailure) << "a player without \"playerName\"";
  ExpectClosed(drawn, "missing name");
}

TEST_F(ScreenOverlays, SpeechHidesTheStatusIconAndStacksUpward) {
  RTTeskActorWrapper* nurse = NewPerson();
  nurse->Visible = 0;
  nurse->ShowTalk = 1;
  nurse->ShowPerk = 1;
  EXPECT_EQ(Starting(Drawn(nurse, 0.0f), "DrawMasterIcon(").size(), 1u) << "a hidden actor's screen overlays draw";
  EXPECT_EQ(Starting(Drawn(nurse, 0.0f), "DrawMasterIcon(TALK_ICON, ").size(), 1u);
  ASSERT_EQ(Say(nurse, u"oldest", 1.0f), kRTSuccess);
  ASSERT_EQ(Say(nurse, u"middle", 10.0f), kRTSuccess);
  ASSERT_EQ(Say(nurse, u"newest, and long enough to take a second line in its bubble", 10.0f), kRTSuccess);
  std::vector<std::string> heard = Drawn(nurse, 0.5f);
  EXPECT_TRUE(Starting(heard, "DrawMasterIcon(").empty());
  std::vector<std::string> bubbles = Starting(heard, "RenderTextBubble(");
  ASSERT_EQ(bubbles.size(), 3u);
  int lastY = 1 << 30;
  for (int n = 1; n <= 3; ++n) {
    int x = 0, y = 0, length = 0, height = 0, number = 0, total = 0;
    ASSERT_EQ(std::sscanf(bubbles[n - 1].c_str(), "RenderTextBubble(%d, %d, %d, %d, %d, %d)", &x, &y, &length, &height,
                          &number, &total),
              6);
    EXPECT_EQ(number, n);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(length, 230);
    EXPECT_LT(y + height, lastY + 1) << "each bubble sits above the one before";
    lastY = y;
  }
  heard = Drawn(nurse, 2.0f);
  EXPECT_EQ(Starting(heard, "RenderTextBubble(").size(), 3u) << "the expired one is drawn once more";
  EXPECT_EQ(nurse->SpeechList->count, 2u) << "and freed";
  EXPECT_EQ(Starting(Drawn(nurse, 2.1f), "RenderTextBubble(").size(), 2u);
}

TEST_F(ScreenOverlays, APatientMenuRequestOpensTheMenuUnlessThePatientIsOnItsWay) {
  RTTeskActorWrapper* patient = NewPerson();
  const struct {
    bool toBed, toTesting, opens;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    SetFlag(patient, u"bHeadingToBed", c.toBed);
    SetFlag(patient, u"bHeadingToTesting", c.toTesting);
    patient->PatientMenuRequest = 1;
    const std::vector<std::string> heard = Drawn(patient, 0.0f);
    EXPECT_EQ(patient->PatientMenuRequest, 0u);
    EXPECT_EQ(Starting(heard, "SetPatientObject(").size(), c.opens ? 1u : 0u);
    EXPECT_EQ(Starting(heard, "SetClickOnActor(1)").size(), c.opens ? 1u : 0u);
    EXPECT_EQ(Starting(heard, "OpenPatientMenu(").size(), c.opens ? 1u : 0u);
  }
}

// While the game keeps the overlays out (a screen over the world) nothing of them is drawn, while
// the step's upkeep goes on: the line ends at its time, the gossip rises and the patient menu asked
// for opens. Let in again, the name and the gossip show.
TEST_F(ScreenOverlays, WhileTheGameKeepsOverlaysOutNothingIsDrawnAndTheUpkeepGoesOn) {
  RTTeskActorWrapper* nurse = NewPerson();
  nurse->Staffer = 1;
  nurse->GossipActive = 1;
  nurse->GambitRate = 0.25f;
  ASSERT_EQ(Say(nurse, u"a line", 1.0f), kRTSuccess);
  nurse->PatientMenuRequest = 1;
  nurse->ShowName = 1;
  nurse->ShowTalk = 1;
  ASSERT_EQ(tesk::game_standin::SetOverlaysShown(game(), 0), kRTSuccess);
  std::vector<RasterCall> drawn;
  std::vector<std::string> heard = Drawn(nurse, 2.0f, nullptr, &drawn);
  for (const char* kept : {"RenderTextBubble(", "DisplayGossip(", "DrawMasterIcon("})
    EXPECT_TRUE(Starting(heard, kept).empty()) << kept;
  EXPECT_TRUE(Named(drawn, {"Note"}).empty()) << "no piece of the overlays";
  EXPECT_EQ(Starting(heard, "OpenPatientMenu(").size(), 1u);
  EXPECT_EQ(nurse->PatientMenuRequest, 0u);
  EXPECT_EQ(nurse->SpeechList->count, 0u) << "the line's time is over";
  EXPECT_FLOAT_EQ(nurse->GambitProgress, 0.25f) << "a second of game time at 0.25 a second";
  Drawn(nurse, 2.5f, nullptr, &drawn);
  EXPECT_TRUE(Named(drawn, {"Note"}).empty()) << "the name kept out";
  ASSERT_EQ(tesk::game_standin::SetOverlaysShown(game(), 1), kRTSuccess);
  heard = Drawn(nurse, 3.0f, nullptr, &drawn);
  EXPECT_FALSE(Named(drawn, {"Note"}).empty()) << "the name plate";
  EXPECT_EQ(Starting(heard, "DisplayGossip(").size(), 1u);
  ASSERT_EQ(Say(nurse, u"another", 1.0f), kRTSuccess);
  EXPECT_EQ(Starting(Drawn(nurse, 3.5f), "RenderTextBubble(").size(), 1u);
}

// A gossip or gambit bubble shows only while its speaker's head is in view: not for a speaker
// behind the camera (8 m in front of the origin) or off to the side, its time running on all the
// same.
TEST_F(ScreenOverlays, TheBubbleOfASpeakerOutOfViewIsNotDrawn) {
  RTTeskActorWrapper* nurse = NewPerson();
  nurse->Staffer = 1;
  nurse->GossipActive = 1;
  nurse->GambitRate = 0.1f;
  const struct {
    RTFVector3D at;
    size_t shown;
  } cases[] = {{{0.0f, 0.0f, 0.0f, 0.0f}, 1},
               {{0.0f, 0.0f, 12.0f, 0.0f}, 0},
               {{40.0f, 0.0f, 0.0f, 0.0f}, 0},
               {{0.0f, 0.0f, -2.0f, 0.0f}, 1}};
  float clock = 0.0f;
  for (const auto& c : cases) {
    tesk::actor::MoveNodeTo(nurse->BodyNode, c.at);
    const float before = nurse->GambitProgress;
    clock += 1.0f;
    EXPECT_EQ(Starting(Drawn(nurse, clock), "DisplayGossip(").size(), c.shown) << c.at.x << ", " << c.at.z;
    EXPECT_GT(nurse->GambitProgress, before) << c.at.x << ", " << c.at.z;
  }
}

// A bubble is drawn at its own point, which may lie elsewhere than the speaker's head: with the head
// in view (2 m in front of the camera) and the bubble's point behind the camera, its projection
// falls mirrored through the screen, and neither the gossip nor a gambit is drawn; with the point
// in front as well, both are.
using BubbleBehindTheCamera = ScreenOverlays;

TEST_F(BubbleBehindTheCamera, ABubbleWhosePointLiesBehindTheCameraIsNotDrawn) {
  RTTeskActorWrapper* staffer = NewPerson();
  staffer->Staffer = 1;
  tesk::actor::MoveNodeTo(staffer->BodyNode, {0.0f, 0.0f, 6.0f, 0.0f});
  const struct {
    const char* what;
    RTFVector3D point;
    size_t shown;
  } cases[] = {{"over the head", {0.0f, 2.5f, 6.0f, 0.0f}, 1}, {"behind the camera", {0.0f, 2.5f, 9.0f, 0.0f}, 0}};
  float clock = 0.0f;
  for (const auto& c : cases)
    for (const bool gossip : {true, false}) {
      const std::string what = std::string(c.what) + (gossip ? ", gossip" : ", gambit");
      staffer->GossipActive = gossip;
      staffer->GambitActive = !gossip;
      staffer->GambitKind = 5;
      staffer->GambitProgress = 0.0f;
      staffer->GambitRate = 0.01f;
      staffer->GambitStart = staffer->GambitEnd = c.point;
      clock += 1.0f;
      staffer->GambitLastTime = clock;
      const std::vector<std::string> heard = Drawn(staffer, clock);
      EXPECT_EQ(Starting(heard, gossip ? "DisplayGossip(" : "DisplayGambitIcon(").size(), c.shown) << what;
    }
}

// What stands at a character's head is drawn only while the head is in front of the camera: its
// name plate, status icon, speech bubbles and a tool tip that follows it. Behind the camera, or in
// the camera's own plane, the head's projection falls mirrored through the screen, where nothing of
// it belongs; off to the side in front it is drawn (off the screen). The upkeep goes on all the
// same, and a tool tip at its fixed place shows wherever the character stands.
using OverlaysBehindTheCamera = ScreenOverlays;

TEST_F(OverlaysBehindTheCamera, NothingIsDrawnAtTheHeadOfACharacterBehindTheCamera) {
  RTTeskActorWrapper* nurse = NewPerson();
  nurse->ShowName = 1;
  nurse->ShowExclamation = 1;
  nurse->ToolTipFollowsActor = 1;
  const struct {
    RTFVector3D at;
    size_t drawn;
  } cases[] = {{{0.0f, 0.0f, 0.0f, 0.0f}, 1},
               {{0.0f, 0.0f, 12.0f, 0.0f}, 0},
               {{0.0f, 0.0f, 8.0f, 0.0f}, 0},
               {{40.0f, 0.0f, 0.0f, 0.0f}, 1}};
  float clock = 0.0f;
  for (const auto& c : cases) {
    tesk::actor::MoveNodeTo(nurse->BodyNode, c.at);
    const std::string where = std::to_string(c.at.x) + ", " + std::to_string(c.at.z);
    clock += 1.0f;
    nurse->ShowPatientToolTip = 1;
    nurse->ToolTipTime = clock;
    std::vector<RasterCall> drawn;
    std::vector<std::string> heard = Drawn(nurse, clock, nullptr, &drawn);
    EXPECT_EQ(Starting(heard, "DrawMasterIcon(ALERT_ICON, ").size(), c.drawn) << where;
    EXPECT_EQ(Starting(heard, "DrawPatientToolTip(").size(), c.drawn) << where;
    EXPECT_EQ(Named(drawn, {"Note"}).empty(), c.drawn == 0) << where << ": the name plate";
    ASSERT_EQ(Say(nurse, u"a line", 0.5f), kRTSuccess);
    EXPECT_EQ(Starting(Drawn(nurse, clock + 0.25f), "RenderTextBubble(").size(), c.drawn) << where;
    Drawn(nurse, clock + 0.9f);
    EXPECT_EQ(nurse->SpeechList->count, 0u) << where << ": the line's time is over";
  }
  nurse->ShowPatientToolTip = 0;
  nurse->ShowDoctorToolTip = 1;
  nurse->ToolTipFollowsActor = 0;
  nurse->ToolTipX = 30;
  nurse->ToolTipY = 40;
  nurse->ToolTipTime = clock;
  tesk::actor::MoveNodeTo(nurse->BodyNode, {0.0f, 0.0f, 12.0f, 0.0f});
  EXPECT_EQ(Starting(Drawn(nurse, clock), "DrawDoctorToolTip("), std::vector<std::string>{"DrawDoctorToolTip(30, 40)"});
}

TEST_F(ScreenOverlays, GambitsAndGossipReachTheirDisplays) {
  RTTeskActorWrapper* staffer = NewPerson();
  staffer->Staffer = 1;
  staffer->GambitIcon = 9;
  staffer->HeadShotId = 42;
  std::copy_n(u"SMITH", 6, staffer->HeadShotData);
  const struct {
    uint32_t kind, subKind;
    std::string heard;
  } cases[] = {
      {11, 0, "DisplayGambitIcon("}, {11, 1, "DisplayGambitIcon("}, {11, 2, "DisplayHeadShot("},
      {11, 3, "DisplayHeadShot("},   {5, 0, "DisplayGambitIcon("},
  };
  const std::string ends[] = {", 9, 0)", ", 9, 1)", ", 42, 0, SMITH)", ", 42, 1, SMITH)", ", 5, 0)"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    staffer->GambitActive = 1;
    staffer->GambitKind = c.kind;
    staffer->GambitSubKind = c.subKind;
    staffer->GambitProgress = 0.0f;
    staffer->GambitRate = 0.5f;
    staffer->GambitLastTime = 0.0f;
    std::vector<RasterCall> drawn;
    const std::vector<std::string> shown = Starting(Drawn(staffer, 1.0f, nullptr, &drawn), c.heard);
    ASSERT_EQ(shown.size(), 1u) << c.kind << "/" << c.subKind;
    // The displays bracket their own screen drawing; the bubble's projection mode stays theirs.
    EXPECT_TRUE(Named(drawn, {"RestoreProjectionMode"}).empty()) << c.kind << "/" << c.subKind;
    EXPECT_TRUE(shown[0].ends_with(ends[i])) << shown[0];
    EXPECT_FLOAT_EQ(staffer->GambitProgress, 0.25f) << "half a second of game time at 0.5 a second";
  }
  staffer->GambitActive = 0;
  staffer->GossipActive = 1;
  EXPECT_EQ(Starting(Drawn(staffer, 1.0f), "DisplayGossip(").size(), 1u);
}

}  // namespace
}  // namespace actortest
