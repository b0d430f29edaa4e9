/*
 * Chooses where a standing actor steps so that the first few metres of another actor's path stay
 * clear. WayAhead turns the asking actor's remaining path into floor segments. MakeWayPlace widens
 * them by both radii and passes them to StandingPlace, together with the standing actor's walkable
 * mesh and the other actors' circles.
 */
#include "make_way_place.h"

#include "actor_frame.h"
#include "game_link.h"
#include "path_geometry.h"
#include "people_circles.h"
#include "standing_place.h"
#include "walkable_meshes.h"

namespace tesk::actor {

namespace {

constexpr float kWayAhead = 5.0f;  // how much of the asking one's path is kept clear
constexpr float kMargin = 0.1f;

}  // namespace

std::vector<FloorSegment> WayAhead(const RTTeskActorWrapper& w, float length) {
  std::vector<FloorSegment> legs;
  RTFVector2D from = FloorPoint(PositionOf(w));
  float left = length;
  // Path points are taken from PathNode, or from 1 if PathNode is lower. Counting stops only once
  // the length is used up, so the last leg can overshoot: with legs of 3 and 4 metres, both are
  // kept for a 5-metre length.
  for (uint32_t i = std::max<uint32_t>(w.PathNode, 1); i < w.PathPointCount && left > 0.0f; ++i) {
    const RTFVector2D to = FloorPoint(PathNodeAt(w, i));
    legs.push_back(FloorSegment{from, to});
    left -= Apart(from, to);
    from = to;
  }
  // A zero-length leg still keeps clear the circle around where the asking actor stands.
  if (legs.empty()) legs.push_back(FloorSegment{from, from});
  return legs;
}

std::optional<RTFVector3D> MakeWayPlace(const ActorControllerData& actor, const RTTeskActorWrapper& standing,
                                        const RTTeskActorWrapper& asking) {
  if (!actor.walkableMeshes) return std::nullopt;
  WalkableMeshes& meshes = *actor.walkableMeshes;
  const WalkableMesh* floor = meshes.MeshFor(standing);
  if (!floor) return std::nullopt;
  // The clearance is the sum of both radii plus the margin. Example: radii 0.3 and 0.4 give 0.8.
  const KeptClear way{WayAhead(asking, kWayAhead), standing.Radius + asking.Radius + kMargin};
  const std::optional<RTFVector2D> place =
      StandingPlace(*floor, meshes.plan(UseOf(standing)), FloorPoint(PositionOf(standing)), standing.Radius,
                    StandingCircles(ListedActors(actor), &standing), way);
  // Where he stands is off that way already: he has no need to step anywhere.
  if (!place || Apart(*place, FloorPoint(PositionOf(standing))) < kMargin) return std::nullopt;
  // The place keeps the standing actor's w.
  return GroundPoint(*place, PositionOf(standing).w);
}

}  // namespace tesk::actor
