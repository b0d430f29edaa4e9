// A wheelchair or gurney held up on its way searches for a manoeuvre (manoeuvre_search.h): the backing, turning
// on the spot and driving on that a path of points does not hold. Its driving steps search where no step toward
// its way is clear and they would back out or edge, and where no whole turn on the spot toward its way is clear
// and they would back out or back away (not where they turn it by pieces, as they do setting out), for a
// manoeuvre to a pose on its path from kManoeuvreReach on to a little farther, facing along it; or, nearer its end
// than that, to its end, facing as it comes in (else as it can). Where they would end its drive farther than a
// metre short of its end, they search for one to its end, facing as it can. The vehicle stands while it is
// searched for, the search going on a few poses at each of its driving steps (where it finds none, once
// again by finer cells: kFinePoseCell, and, after a search on its way found none, with arcs among its
// steps: ManoeuvreSteps). It goes through the manoeuvre's
// poses at kManoeuvreSpeed, and its driving steps take on from its last pose, measuring their turn again. It
// searches on its way again only once it has moved a little from where it searched (where that search found
// none, backing along its track to there at once: BacksToSearchAgain), and to its end once, until its path begins
// anew. A manoeuvre begins only where it is clear by the check its steps make
// (vehicle_confines.h); a step along it that is not (its drawn body swings about its frame as it turns) drops
// it, and the driving steps go on.
#pragma once

#include <memory>
#include <unordered_map>

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "manoeuvre_search.h"
#include "vehicle_confines.h"

namespace tesk::actor {

inline constexpr float kManoeuvreReach = 3.0f;  // metres along its path
inline constexpr float kManoeuvreSpeed = 0.4f;  // metres a second, of its placement or far end
inline constexpr float kManoeuvrePiece = 0.1f;  // the most a pose of a manoeuvre lies from the one before

bool Manoeuvring(const RTTeskActorWrapper& w);
// Whether the vehicle, where its last search on its way found none, is still nearer where it searched
// than it must move to search again: its driving steps back it out along its track to there, or
// driving on and backing out by turns within that span, it would shake to and fro.
bool BacksToSearchAgain(RTTeskActorWrapper& w);

// Where the driving steps are held up: on their way (they would back out, edge or turn where no
// whole turn is clear), or short of its end (they would end its drive there).
enum class HeldUp { kOnItsWay, kShortOfItsEnd };

// Searches for a manoeuvre where none has been searched for at this headway (none under way): goes on
// with the search for a few poses, and begins the manoeuvre where it finds one; whether the vehicle
// stands for a manoeuvre: one begun, or one still searched for.
bool SeekManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w, HeldUp where);
// Goes on with the search under way for the vehicle, which stands while it is searched for, as
// SeekManoeuvre does; false where it has none, or moved or was given a new path since it began.
bool GoOnSeekingManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w);

// The searches under way, one for each vehicle held up, each gone on with a few poses at each of its
// driving steps while it stands: a search of thousands of poses takes some frames, none long.
class ManoeuvreSearches {
 public:
  ManoeuvreSearches();
  ~ManoeuvreSearches();
  // The actor is gone: his search with him.
  void Forget(const RTTeskActorWrapper& w);

 private:
  friend bool SeekManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w, HeldUp where);
  friend bool GoOnSeekingManoeuvre(const ActorControllerData& actor, RTTeskActorWrapper& w);
  struct UnderWay;
  // Goes on with the vehicle's search for a few poses; where it ends, begins the manoeuvre found and
  // forgets the search. Whether the vehicle stands for a manoeuvre.
  bool GoOn(RTTeskActorWrapper& w, UnderWay& under);

  std::unordered_map<const RTTeskActorWrapper*, std::unique_ptr<UnderWay>> underWay_;
};

// The check a manoeuvre's search holds its pieces to: no part of the vehicle goes deeper into a wall's
// or an obstacle's box.
MoveCheck ClearOfBoxes(const ObstaclesNearVehicle& obstacles);

// A step of the vehicle along the manoeuvre under way, where it is clear; at its last pose the
// manoeuvre ends. Returns the yaw rate of the step.
float FollowManoeuvre(const Confines& around, RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
