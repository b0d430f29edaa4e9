#include "actor_text_drawing.h"

#include <cmath>
#include <optional>
#include <string>

#include "kivo/font/font_calls.h"
#include "kivo/rasterizer/noted_piece.h"
#include "kivo/rasterizer/screen_space.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/numeric.h"
#include "name_plate.h"
#include "script_attributes.h"
#include "speech_text.h"
#include "tesk/game_slots.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;
namespace font = kivo::font;

constexpr uint32_t kGambitWithSubKind = 11;
constexpr float kToolTipLife = 3.0f;
constexpr float kNamePlateDelay = 0.5f;
constexpr float kAnchorHeight = 2.0f;
constexpr int32_t kNameBox = 200;
constexpr int32_t kBubbleTextWidth = 200;
constexpr int32_t kBubbleTextLimit = 1000;
constexpr int32_t kBubbleWidth = 230;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr RTFColorRGB kBubbleColour = {0.0f, 0.2118f, 0.4f, 0.85f};

int32_t Trunc(float value) { return kivo::FloatToInt<int32_t>(value); }

// A point on the screen, and its depth: from 0 at the camera's near plane to 1 at its far plane,
// beyond 1 behind the camera.
struct Pixel {
  float x, y, depth;
};

// Where the point shows on the screen from the camera; a point in the camera's own plane, which
// shows nowhere, gets a depth out of the view.
Pixel Projected(RTInstance rasterizer, const RTFMatrix4x4& camera, const RTFVector3D& point) {
  Pixel pixel{0.0f, 0.0f, -1.0f};
  r::ProjectPoint(rasterizer, &camera, &point, &pixel.x, &pixel.y, &pixel.depth);
  return pixel;
}

// Whether the point lies in front of the camera, between its near and far planes. A point behind
// the camera projects mirrored through the screen's centre: what stands there is not drawn.
bool InFront(const Pixel& pixel) { return pixel.depth >= 0.0f && pixel.depth <= 1.0f; }

// Whether the point lies in the camera's view: in front of it and on the window.
bool InView(RTInstance rasterizer, const Pixel& pixel) {
  r::WindowContext window = nullptr;
  r::GetCurrentWindow(rasterizer, &window);
  uint32_t rect[r::kWindowRectWords] = {};
  r::GetWindowRect(rasterizer, window, rect);
  return InFront(pixel) && pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x < static_cast<float>(rect[r::kRectWidth]) &&
         pixel.y < static_cast<float>(rect[r::kRectHeight]);
}

// The gambit icon, head shot or gossip panel at the point. The game notes the gossip panel itself:
// it draws it at the end of the actors' step.
void DisplayBubble(const ActorControllerData& actor, const RTTeskActorWrapper& w, int32_t x, int32_t y) {
  if (w.GambitActive) {
    const r::NotedPiece piece(actor.rasterizer, u"gambit-icon", r::kWorldOverlay);
    if (w.GambitKind != kGambitWithSubKind)
      game::call::DisplayGambitIcon(actor.game, x, y, static_cast<int8_t>(w.GambitKind), 0);
    else if (w.GambitSubKind <= 1)
      game::call::DisplayGambitIcon(actor.game, x, y, static_cast<int8_t>(w.GambitIcon), w.GambitSubKind);
    else if (w.GambitSubKind <= 3)
      game::call::DisplayHeadShot(actor.game, x, y, w.HeadShotId, w.GambitSubKind - 2, w.HeadShotData);
  } else if (w.GossipActive) {
    game::call::DisplayGossip(actor.game, x, y, w.GossipText1, w.GossipText2, w.GossipText3, w.GossipName1,
                              w.GossipName2, w.GossipHead1, w.GossipHead2);
  }
}

// The gambit's or gossip's bubble travelling between its two points over the speaker, its time
// running on; displayed when `shows` and its point lies in front of the camera (a point behind it
// would show mirrored through the screen, whatever the speaker's head does).
void DrawGambitBubble(const ActorControllerData& actor, RTTeskActorWrapper& w, const RTFMatrix4x4& camera,
                      bool shows) {
  RTInstance rasterizer = actor.rasterizer;
  float g = w.GambitLastTime;
  game::call::GetGameTimeC(actor.game, &g);
  w.GambitProgress += (g - w.GambitLastTime) * w.GambitRate;
  if (w.GambitProgress >= 1.0f) {
    w.GambitProgress = 1.0f;
    w.GambitActive = 0;
  }
  const float t = w.GambitProgress;
  const RTFVector3D at{w.GambitStart.x + (w.GambitEnd.x - w.GambitStart.x) * t,
                       w.GambitStart.y + (w.GambitEnd.y - w.GambitStart.y) * t,
                       w.GambitStart.z + (w.GambitEnd.z - w.GambitStart.z) * t, 0.0f};
  // The game's displays bracket their own screen drawing: only the matrices are pushed here, the
  // projection mode is theirs to keep.
  r::PushViewMatrix(rasterizer, &camera);
  r::PushWorldMatrix(rasterizer, &r::kIdentityMatrix);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EnableCulling(rasterizer, 0);
  r::EnableDepthWrite(rasterizer, 0);
  const Pixel pixel = Projected(rasterizer, camera, at);
  if (shows && InFront(pixel)) DisplayBubble(actor, w, Trunc(pixel.x), Trunc(pixel.y));
  r::PopWorldMatrix(rasterizer);
  r::PopViewMatrix(rasterizer);
  r::EnableDepthWrite(rasterizer, r::kDepthWritesOn);
  w.GambitLastTime = g;
}

// The name plate's text; none when the name cannot be read.
std::optional<std::u16string> NamePlate(const ActorControllerData& actor, const RTTeskActorWrapper& w) {
  void* object = w.ScriptObject;
  const bool staff = HasAttribute(actor, object, u"staffClass");
  const std::optional<std::u16string> name =
      ReadText(actor, object, w.AvoidPriority == 0 ? u"playerName" : u"name");
  if (!name) return std::nullopt;
  return NamePlateText(staff, ReadText(actor, object, u"title"), *name);
}

// Whether what is drawn over the characters shows this frame, as the game says: not while a screen
// stands over the world. A game that cannot say lets it show.
bool OverlaysShow(const ActorControllerData& actor) {
  uint32_t shows = 1;
  if (!game::call::WorldOverlaysShow(actor.game, &shows)) return true;
  return shows != 0;
}

void DrawNamePlate(const ActorControllerData& actor, const std::u16string& text, Pixel anchor) {
  const RTInstance nameFont = actor.nameFont;
  const r::NotedPiece piece(actor.rasterizer, u"name-plate", r::kWorldOverlay);
  font::SetBounds(nameFont, kNameBox, kNameBox);
  int32_t width = 0;
  font::MeasureWidth(nameFont, text.c_str(), &width);
  font::DrawText(nameFont, text.c_str(), Trunc(anchor.x - std::floor(width / 2.0f) + 3.0f), Trunc(anchor.y - 10.0f),
                 kWhite);
}

const char16_t* StatusIcon(const RTTeskActorWrapper& w) {
  if (w.ShowExclamation) return u"ALERT_ICON";
  if (w.ShowTalk) return u"TALK_ICON";
  if (w.ShowPerk) return u"PERK_ALERT_ICON";
  return nullptr;
}

// The patient menu that a click on the patient asked for, unless the patient is on its way to a bed
// or to testing; the request is answered either way.
void AnswerPatientMenuRequest(const ActorControllerData& actor, RTTeskActorWrapper& w, Pixel anchor) {
  w.PatientMenuRequest = 0;
  if (ReadFlag(actor, w.ScriptObject, u"bHeadingToBed").value_or(0) ||
      ReadFlag(actor, w.ScriptObject, u"bHeadingToTesting").value_or(0))
    return;
  game::call::SetPatientObject(actor.game, w.ScriptObject);
  game::call::SetClickOnActor(actor.game, 1);
  game::call::OpenPatientMenu(actor.game, static_cast<uint32_t>(Trunc(anchor.x + 40.0f)),
                              static_cast<uint32_t>(Trunc(anchor.y + 40.0f)), 0, 0);
}

// The speech texts stacked upward from the anchor, the first lowest, drawn when `shows`; a text
// whose time is over is freed once its turn has come, drawn or not.
void DrawSpeech(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, Pixel anchor, float now,
                bool shows) {
  kivo::List* list = w.SpeechList;
  const int32_t total = static_cast<int32_t>(list->count);
  float y = anchor.y;
  int32_t bubble = 1;
  for (kivo::ListLink* link = list->first; link;) {
    auto* speech = static_cast<SpeechText*>(link->data);
    kivo::ListLink* next = link->next;
    int32_t height = 0;
    font::MeasureHeight(actor.nameFont, speech->Text, kBubbleTextWidth, kBubbleTextLimit, &height);
    y = y - static_cast<float>(height) - 10.0f;
    if (shows) {
      const r::NotedPiece piece(actor.rasterizer, u"speech-bubble", r::kWorldOverlay);
      game::call::RenderTextBubble(actor.game, Trunc(anchor.x - 115.0f), Trunc(y), kBubbleWidth, height + 10,
                                   &kBubbleColour, bubble++, total);
      font::SetBounds(actor.nameFont, kBubbleTextWidth, height);
      font::DrawText(actor.nameFont, speech->Text, Trunc(anchor.x - 100.0f), Trunc(y + 5.0f), kWhite);
    }
    if (now - speech->StartTime > speech->Duration) {
      kivo::ListRemoveLink(list, link);
      FreeSpeechText(self, speech);
    }
    link = next;
  }
}

// What of a character's screen overlays is drawn this frame: nothing while the game keeps them out
// (`shows`), and what stands at its head only while the head is in front of the camera.
struct Showing {
  bool shows;
  bool atHead;
};

// A tool tip past its time is cleared (true: the call ends); else it is drawn at the actor or at
// its fixed place, when that shows.
template <class Draw>
bool ToolTip(RTInstance rasterizer, RTTeskActorWrapper& w, uint32_t& shown, float t, Pixel anchor, Showing showing,
             Draw&& draw) {
  if (!shown) return false;
  if (t - w.ToolTipTime > kToolTipLife) {
    shown = 0;
    return true;
  }
  if (!(w.ToolTipFollowsActor ? showing.atHead : showing.shows)) return false;
  const r::NotedPiece piece(rasterizer, u"actor-tool-tip", r::kWorldOverlay);
  if (w.ToolTipFollowsActor)
    draw(Trunc(anchor.x), Trunc(anchor.y));
  else
    draw(w.ToolTipX, w.ToolTipY);
  return false;
}

// Steps 4 to 9 inside the screen bracket, drawing what shows and keeping their upkeep either way;
// false after a name that cannot be read.
bool DrawScreenOverlays(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, Pixel anchor,
                        float now, Showing showing) {
  float t = 0.0f;
  game::call::GetCurrentTimeC(actor.game, &t);
  RTTeskActorWrapper* wrapper = &w;
  if (ToolTip(actor.rasterizer, w, w.ShowDoctorToolTip, t, anchor, showing,
              [&](int32_t x, int32_t y) { game::call::DrawDoctorToolTip(actor.game, wrapper, x, y); }))
    return true;
  const bool silent = w.SpeechList->count == 0;
  if (silent && w.ShowName && t - w.ShowNameTime > kNamePlateDelay) {
    const std::optional<std::u16string> plate = NamePlate(actor, w);
    if (!plate) return false;
    if (showing.atHead) DrawNamePlate(actor, *plate, anchor);
  }
  if (ToolTip(actor.rasterizer, w, w.ShowPatientToolTip, t, anchor, showing,
              [&](int32_t x, int32_t y) { game::call::DrawPatientToolTip(actor.game, wrapper, x, y); }))
    return true;
  if (const char16_t* icon = showing.atHead && silent ? StatusIcon(w) : nullptr) {
    const r::NotedPiece piece(actor.rasterizer, u"status-icon", r::kWorldOverlay);
    game::call::DrawMasterIcon(actor.game, icon, Trunc(anchor.x - 20.0f), Trunc(anchor.y - 60.0f), 0, 0);
  }
  if (w.PatientMenuRequest) AnswerPatientMenuRequest(actor, w, anchor);
  DrawSpeech(self, actor, w, anchor, now, showing.atHead);
  return true;
}

}  // namespace

RTSuccess ActorTextDrawing(RTInstance self, RTInstance cameraNode, RTTeskActorWrapper* w) {
  ActorControllerData* actor = StateOf(self);
  const RTFMatrix4x4* camera = nullptr;
  const RTFMatrix4x4* body = nullptr;
  if (!actor || !w || !actor->game || !w->SpeechList || !cameraNode || !w->BodyNode ||
      !kivo::scene_node::GetWorldMatrix(cameraNode, &camera) || !camera ||
      !kivo::scene_node::GetWorldMatrix(w->BodyNode, &body) || !body)
    return kRTFailure;
  RTInstance rasterizer = actor->rasterizer;
  const bool shows = OverlaysShow(*actor);
  const RTFVector3D head{body->m[3][0], body->m[3][1] + kAnchorHeight, body->m[3][2], 0.0f};
  const Pixel anchor = Projected(rasterizer, *camera, head);
  // A bubble of a speaker off the screen or behind the camera is not drawn.
  if ((w->Staffer || w->AvoidPriority == 0) && (w->GambitActive || w->GossipActive))
    DrawGambitBubble(*actor, *w, *camera, shows && InView(rasterizer, anchor));
  varno::RTVarnoConstantValue now{};
  game::call::GetCurrentTime(actor->game, &now);
  r::WindowContext window = nullptr;
  r::GetCurrentWindow(rasterizer, &window);
  r::SavedProjection saved{};
  r::BeginScreenSpace(rasterizer, window, &saved);
  const bool drawn =
      DrawScreenOverlays(self, *actor, *w, anchor, now.value.real, Showing{shows, shows && InFront(anchor)});
  r::EndScreenSpace(rasterizer, saved);
  return drawn ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
