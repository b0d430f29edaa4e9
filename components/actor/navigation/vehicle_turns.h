// Where a wheelchair or gurney turns on its way. At a corner sharper than its steering cone it stops
// and turns on the spot, about the middle of its segment (vehicle_clearance.h), which needs the
// floor round that point clear by the room its ends sweep; coming to a corner where the middle of
// its segment lacks the room, it would be caught there. And at its goal it stands as it came: across
// a doorway it could only leave the way it came, and it may have to turn round to leave. So a plan
// moves each such corner on along the way the vehicle comes, or back along it, until the middle has
// room (at most kMostCornerShift), and where the way turns back on itself until the whole turn's
// sweep has floor, and the goal on until the vehicle stands clear of every doorway,
// with room to turn round where it finds some or else room to drive straight on to such room (at
// most kMostGoalShift), or else keeps the goal where the vehicle can back out of it to such room,
// straight or along its way there within a bound (it leaves as it came, backing along its track), or
// where its way there passes no such room (it leaves the goal as it would leave where it stands); a
// sharp corner without room within kMostGoalShift of the goal becomes the goal, where it can. It
// refuses the way where it cannot, or where its turns would add more corners than a bound. From
// where it stands without room to turn it backs and turns as it can until its way reaches such room,
// within its length of where it stands.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "corner_turns.h"
#include "kivo/actor/actor_calls.h"
#include "walkable_mesh.h"

namespace tesk::actor {

inline constexpr float kMostCornerShift = 1.5f;
inline constexpr float kMostGoalShift = 1.0f;

// The clearance of the floor a vehicle turns on, about as far as its ends reach from the middle of
// its segment.
float TurningRoom(const RTTeskActorWrapper& w);

// The way from `start` through `corners` (the last the goal) given room to turn at its sharp
// corners (measured a metre before and after each, as the driving step looks ahead; those where it
// stands, within its length of it, left to the vehicle, which turns there as it can) and a goal
// clear of the doorways: `floor`
// is the floor the vehicle drives on, `turning` the floor of TurningRoom's clearance (null: none).
// `drivingRound`: a sharp corner that no move gives room stays where the vehicle, driving round it
// as it can, brings the middle of its segment, trailing along the way, to room to turn within its
// length on (out of a strip into open floor, its front swinging out along the way on while its far
// end follows along the strip), but for a turn back on itself; or else is rounded, moved on as far
// as the floor lets, into legs that each turn within the steering cone, where along them the middle
// so comes to room to turn.
// True when it has it; false, with the corner or goal that has none in *caught.
bool GiveRoomToTurn(const RTTeskActorWrapper& w, const WalkableMesh& floor, const WalkableMesh* turning,
                    const RTFVector2D& start, bool drivingRound, std::vector<RTFVector2D>* corners,
                    RTFVector2D* caught);

// The first sharp corner of the way from `start` through `corners` (the last the goal) where the
// vehicle turns into floor without room to turn (none for the middle of its segment half its length
// on) and `turnsRound` finds its body does not make the turn (corner_turns.h): from its front just
// before the corner to its front as far on along the way as its segment is long, or a little farther
// (at most the goal). The corners its body passes on the way on of a turn made are that turn's; set
// off against its way, the vehicle backs, and turns as it can, within twice its length of where it
// stands. None where it makes every such turn.
std::optional<CornerTurn> CornerItCannotTurn(const RTTeskActorWrapper& w, const WalkableMesh* turning,
                                              const RTFVector2D& start, const std::vector<RTFVector2D>& corners,
                                              const std::function<bool(const CornerTurn&)>& turnsRound);

// The way back along the vehicle's track from where it stands: its placements half a metre apart (and
// the first of each stretch where the middle of its segment has room to turn), each marked with
// whether it has; none where its track does not run from where it stands.
struct TrackPoint {
  RTFVector2D at;
  bool roomToTurn;
};
std::vector<TrackPoint> BackOutWay(const RTTeskActorWrapper& w, const WalkableMesh* turning);

// The corners after `start` (the last the goal) of a way that keeps to the floor where the vehicle
// has room to turn (`turning`, TurningRoom's clearance) as far as it can: on its own floor to the
// nearest such floor in its room, across that floor to the such floor nearest the goal in the goal's
// room, and on its own floor to the goal; where `turning` is thinner than `floor`, across `floor`,
// so that every leg keeps the vehicle's breadth off the props. The shortest way of its own floor may
// run along a strip its breadth fits and turn where it has no room, when a way round leads where it
// has; none where either end lies farther than kMostReachToRoom from such floor or no way joins them.
inline constexpr float kMostReachToRoom = 3.0f;
std::optional<std::vector<RTFVector2D>> WayKeepingRoomToTurn(const FloorPlan& plan, const WalkableMesh& floor,
                                                             const WalkableMesh& turning, const RTFVector2D& start,
                                                             const RTFVector2D& goal,
                                                             const std::vector<int32_t>& groups);

}  // namespace tesk::actor
