// The basketball: the court's hoop and ball, the ball's flight (a sphere stepped in fixed steps
// under gravity, bouncing off the floor and the collision triangles: the hoop's and the walls round
// it) and its recorded path.
//
// The game holds one object while the loaded environment has a court (the nodes "bball_hoop" and
// "bball_ball"); the hoop's triangles and the ball's radius are read from their meshes, and the
// walls of the hoop's room join the hoop's triangles, when the court is set up, after each
// environment load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kivo/support/list.h"
#include "kivo/support/math_types.h"
#include "kivo/types.h"
#include "shot_table.h"

namespace tesk::game {

struct GamePrivateData;

// A plane as four floats: the points x with dot(normal, x) = offset.
struct BallPlane {
  float x;
  float y;
  float z;
  float offset;
};

// A collision triangle of the hoop, in the hoop's frame: three vertex indices into the mesh's
// vertices and the plane through them, its normal along (B - A) x (C - A).
struct HoopTriangle {
  uint32_t corners[3];
  kivo::Plane plane;
};

// The vertices the triangles index, and the last triangle that produced a contact.
struct HoopMesh {
  const HoopTriangle* lastHit;
  RTFVector3D* vertices;
  uint32_t vertexCount;
};

// One step of the flight: whether it ended in a bounce, where the ball was at its end and the
// plane it bounced off.
struct BallPathPoint {
  uint32_t bounce;
  RTFVector3D position;
  BallPlane plane;
};
static_assert(sizeof(BallPathPoint) == 36);

inline constexpr uint32_t kBallPathCapacity = 100000;
// The fixed step: the double of the single-precision 0.02.
inline constexpr double kBallStep = static_cast<double>(0.02f);
inline constexpr double kFlightSeconds = 8.0;
inline constexpr float kGravity = -9.8f;  // the flight's acceleration along y
inline constexpr RTFVector3D kParkedBall{21.4f, 0.0f, 13.7f, 0.0f};

struct RTTeskBBallShot {
  uint32_t triangleCount;
  HoopTriangle* triangles;
  RTInstance ballNode;  // one reference
  uint32_t courtReady;
  RTInstance hoopNode;  // one reference
  RTFVector3D position;
  RTFVector3D velocity;      // x, y, z
  RTFVector3D acceleration;  // x, y, z
  float radius;
  uint32_t pathCount;
  BallPathPoint* path;  // kBallPathCapacity records
  double flightClock;
  double launchTime;
  uint32_t inFlight;
  BallPlane floor;
  HoopMesh* mesh;
  kivo::List* locations;  // the game's shot table (ShotLocation), which the game owns
};

// The court's object together with the storage its pointers lead into: the hoop mesh's vertices
// and triangles, then those of the walls round the room the hoop stands in.
struct BasketballCourt : RTTeskBBallShot {
  HoopMesh hoopMesh{};
  std::vector<RTFVector3D> vertices;
  std::vector<HoopTriangle> collisionTriangles;
  uint32_t hoopTriangleCount = 0;  // the first collision triangles are the hoop's, the rest walls
  std::vector<BallPathPoint> pathRecords;
};

// The flight.
void BallShotStep(RTTeskBBallShot& ball, double dt);
const BallPathPoint* BallShotGetPath(const RTTeskBBallShot& ball);
// The earliest contact of the sphere of radius r moving from s0 to s1 with the triangles (least t,
// the first found on ties: lower index, face before edge); 0 when there is none.
RTSuccess BallShotCollide(HoopMesh* mesh, const HoopTriangle* triangles, uint32_t count, const RTFVector3D& s0,
                          const RTFVector3D& s1, float r, float* t, kivo::Plane* plane);
RTFVector3D ClosestPointOnTriangle(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& c,
                                   const RTFVector3D& p);
RTFVector3D ClosestPointOnSegment(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& p);
// Steps of kBallStep while the flight is on, as many whole ones as fit between the flight clock
// and the target.
void RunFixedSteps(RTTeskBBallShot& ball, double target);
// Ends a flight where it is: the ball parked off the court.
void ParkBall(RTTeskBBallShot& ball);

// The throw that the shoot methods and the shot editor's Shoot button start, and the shot positions
// that the editor, BBallGetShotPositionI and PresentBBallShot place. Both read the hoop node's world
// matrix: the ball node is the one each flight moves, so its matrix says nothing of the court.
//
// A throw from `position` towards the rim, 1.0 towards -x from the hoop's origin: power P and the
// aim offsets X (sideways) and Y (height); nothing while the court is not ready.
void LaunchBBallShot(RTTeskBBallShot& ball, const RTFVector3D& position, float p, float x, float y, double start);
// Shot position `index` (0 to 63) placed by the hoop's world matrix; false (out untouched) for
// another index or a hoop without a matrix.
bool GetBBallShotPosition(RTFVector3D* out, const RTTeskBBallShot& ball, uint32_t index);
// The highest the ball's centre rises on a throw from `position` with power p, whatever its aim
// and whatever it bounces off: no step of the flight makes it faster (gravity takes back in speed
// what it gives in height, and a bounce keeps or loses the speed along the normal), so it climbs
// no higher than all of its launch speed would carry it straight up.
float ThrowCeiling(const RTFVector3D& position, float p);

// The scoreboard's texts on the HUD form: the home score, the guest score and the shot number.
inline constexpr const char16_t* kScoreboardLabels[] = {u"BBALL_HOME_SCORE", u"BBALL_GUEST_SCORE", u"BBALL_SHOT"};
// Shows or hides the HUD's scoreboard panel and keeps the game's word for it.
void SetScoreboardShown(GamePrivateData& game, bool shown);

// The court of the loaded environment: the object made from the hoop and ball nodes, or none.
void SetUpCourt(GamePrivateData& game);
void ReleaseCourt(GamePrivateData& game);

}  // namespace tesk::game
