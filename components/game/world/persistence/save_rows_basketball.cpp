// The basketball's row (from 0x10204), read before the sound rows, whose damage a load goes past:
//   byte the game goes back to basketball mode once the screens over it close
//   u32 the wheel's arc (degrees), byte the wheel aims, float its turn (seconds), u32 the last shot's
//   value, and in basketball mode the wheel's ring: the first portal's problem record (save_io.h)
//   byte the scoreboard shows, then its three texts: home score, guest score, shot number
//   byte the game has a court, and when it has: vector the ball node's place, vector the ball's
//   position, vector its velocity, vector its acceleration, the flight clock and the launch time
//   (each a double as two u32, its low word first), byte in flight
// A court in the file and none in the game (or none in the file and one in the game) leaves the
// ball as the environment placed it. The reader fills copies and stores them once the row is read
// whole; a place or a time that is not a finite number refuses it.
#include <bit>
#include <cmath>
#include <string>

#include "basketball.h"
#include "game_context.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/stream_values.h"
#include "save_io.h"
#include "save_rows.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kScoreboardTextUnits = 64;

struct BallFields {
  RTFVector3D nodePlace;
  RTFVector3D position;
  RTFVector3D velocity;
  RTFVector3D acceleration;
  double flightClock;
  double launchTime;
  uint32_t inFlight;
};

struct BasketballFields {
  uint32_t mode;
  int32_t arc;
  uint32_t aiming;
  float wheelSeconds;
  int32_t lastShot;
  RTTeskActorWedgeData ring;
  uint32_t scoreboard;
  uint32_t court;
  BallFields ball;
};

// The play under the screens a save or load is made from: the save, load or confirmation screen
// goes back to the screen it was opened over, the in-game menu to the play it paused.
uint8_t PlayUnderTheScreens(const GamePrivateData& game) {
  uint8_t mode = game.ScreenMode;
  if (mode == ScreenSave || mode == ScreenLoad || mode == ScreenConfirmation) mode = game.previousScreenMode;
  if (mode == ScreenGameMenu) mode = game.menuReturnScreenMode;
  return mode;
}

template <class Io>
bool VisitDouble(Io& io, double& value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  auto low = static_cast<uint32_t>(bits);
  auto high = static_cast<uint32_t>(bits >> 32);
  if (!io.U32(low) || !io.U32(high)) return false;
  value = std::bit_cast<double>((uint64_t{high} << 32) | low);
  return true;
}

template <class Io>
bool VisitBall(Io& io, BallFields& b) {
  return io.Vector(b.nodePlace) && io.Vector(b.position) && io.Vector(b.velocity) && io.Vector(b.acceleration) &&
         VisitDouble(io, b.flightClock) && VisitDouble(io, b.launchTime) && io.Byte(b.inFlight);
}

// Every field but the scoreboard's texts, in file order.
template <class Io>
bool Visit(Io& io, BasketballFields& f) {
  return io.Byte(f.mode) && io.I32(f.arc) && io.Byte(f.aiming) && io.Float(f.wheelSeconds) && io.I32(f.lastShot) &&
         (!f.mode || VisitProblem(io, f.ring)) && io.Byte(f.scoreboard);
}

bool Finite(const RTFVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const BallFields& b) {
  return Finite(b.nodePlace) && Finite(b.position) && Finite(b.velocity) && Finite(b.acceleration) &&
         std::isfinite(b.flightClock) && std::isfinite(b.launchTime);
}

// The ball node's place in its parent, where the flight and the park put it.
RTFVector3D NodePlace(RTInstance node) {
  const RTFMatrix4x4* local = nullptr;
  if (!node || !kivo::scene_node::GetLocalMatrix(node, &local) || !local) return RTFVector3D{};
  return RTFVector3D{local->m[3][0], local->m[3][1], local->m[3][2], 1.0f};
}

BasketballFields Gather(const GamePrivateData& game) {
  BasketballFields f{};
  f.mode = PlayUnderTheScreens(game) == ScreenBBallPlay ? 1 : 0;
  f.arc = game.BBallArcDegrees;
  f.aiming = game.bballWheel.aiming;
  f.wheelSeconds = game.bballWheel.seconds;
  f.lastShot = game.bballWheel.lastShot;
  f.ring = game.ProblemPortals[0];
  f.scoreboard = game.BBallScoreboardShown;
  if (const RTTeskBBallShot* ball = game.basketball.get()) {
    f.court = 1;
    f.ball = BallFields{NodePlace(ball->ballNode), ball->position,    ball->velocity, ball->acceleration,
                        ball->flightClock,         ball->launchTime,  ball->inFlight};
  }
  return f;
}

void Store(GamePrivateData& game, const BasketballFields& f, const std::u16string (&texts)[3]) {
  if (f.mode) {
    game.ScreenMode = ScreenBBallPlay;
    game.ProblemPortals[0] = f.ring;
  }
  game.BBallArcDegrees = f.arc;
  game.bballWheel = BBallWheel{f.aiming, f.wheelSeconds, f.lastShot};
  SetScoreboardShown(game, f.scoreboard != 0);
  for (size_t i = 0; i < std::size(kScoreboardLabels); ++i) SetLabel(game.forms.hud, kScoreboardLabels[i], texts[i].c_str());
  RTTeskBBallShot* ball = game.basketball.get();
  if (!f.court || !ball) return;
  ball->position = f.ball.position;
  ball->velocity = f.ball.velocity;
  ball->acceleration = f.ball.acceleration;
  ball->flightClock = f.ball.flightClock;
  ball->launchTime = f.ball.launchTime;
  ball->inFlight = f.ball.inFlight;
  if (ball->ballNode) kivo::scene_node::SetTranslation(ball->ballNode, &f.ball.nodePlace);
}

}  // namespace

bool WriteBasketball(SaveContext& save) {
  if (!save.Has(kSaveBasketball)) return true;
  BasketballFields f = Gather(save.game);
  SaveFieldWriter writer{save.stream};
  if (!Visit(writer, f)) return false;
  for (const char16_t* label : kScoreboardLabels) {
    const char16_t* text = LabelText(save.game.forms.hud, label);
    if (!kivo::StreamWriteWString(save.stream, text ? text : u"")) return false;
  }
  return writer.Byte(f.court) && (!f.court || VisitBall(writer, f.ball));
}

bool ReadBasketball(SaveContext& load) {
  if (!load.Has(kSaveBasketball)) return true;
  BasketballFields f = Gather(load.game);
  SaveFieldReader reader{load.stream};
  if (!Visit(reader, f)) return false;
  std::u16string texts[std::size(kScoreboardLabels)];
  for (std::u16string& text : texts) {
    char16_t* read = nullptr;
    if (!kivo::StreamReadWStringBounded(load.stream, kScoreboardTextUnits, &read)) return false;
    text = read ? read : u"";
    Core().ArrayFree(nullptr, read);
  }
  BallFields ball{};
  if (!reader.Byte(f.court) || (f.court && (!VisitBall(reader, ball) || !Finite(ball)))) return false;
  f.ball = ball;
  if (!load.checking) Store(load.game, f, texts);
  return true;
}

}  // namespace tesk::game
