// The way a gurney came, as functions on a wrapper the test moves: the poses its steps pass through
// are kept 0.1 apart, the latest kTrackPoses of them, and backing along them takes it back through them to
// where the oldest stands, heading as it did there; a gurney put elsewhere has no way back.
#include "vehicle_track.h"

#include <cmath>
#include <string>
#include <vector>

#include "actor_frame.h"
#include "kivo/support/instance_ref.h"
#include "navigation_fixture.h"
#include "on_foot.h"
#include "vehicle_fixture.h"
#include "vehicle_footprint.h"

namespace {

using namespace actortest;
namespace actor = tesk::actor;

constexpr float kStep = 0.02f;  // metres a step, driving or backing
// The metres of a straight way its track keeps.
constexpr float kTrackLength = 0.1f * kivo::actor::kTrackPoses;

// A gurney's driver at the point, heading `radians` from +z toward +x.
void Place(RTTeskActorWrapper& w, float x, float z, float radians) {
  actor::SetHeading(&w.Frame, At(std::sin(radians), 0, std::cos(radians)));
  actor::SetRow(&w.Frame, actor::kPositionRow, At(x, 0, z));
}

RTTeskActorWrapper Gurney() {
  RTTeskActorWrapper w{};
  w.VehicleMode = kivo::actor::kGurneyDriver;
  Place(w, 0, 0, 0);
  return w;
}

// Drives `length` along an arc of the radius (0: straight on) from where it stands, the track
// taking each step; the places it passed.
std::vector<RTFVector3D> Drive(RTTeskActorWrapper& w, float length, float radius) {
  std::vector<RTFVector3D> places{actor::PositionOf(w)};
  for (float done = 0.0f; done < length; done += kStep) {
    const RTFVector3D at = actor::PositionOf(w), forward = actor::ForwardOf(w);
    const float heading = std::atan2(forward.x, forward.z) + (radius > 0.0f ? kStep / radius : 0.0f);
    Place(w, at.x + forward.x * kStep, at.z + forward.z * kStep, heading);
    actor::RecordTrack(w);
    places.push_back(actor::PositionOf(w));
  }
  return places;
}

// How far the point lies from the nearest of the places.
float FromNearest(const std::vector<RTFVector3D>& places, const RTFVector3D& p) {
  float nearest = INFINITY;
  for (const RTFVector3D& place : places) nearest = std::fmin(nearest, std::hypot(p.x - place.x, p.z - place.z));
  return nearest;
}

void ExpectAt(const RTTeskActorWrapper& w, float x, float z, float radians, const std::string& what) {
  const RTFVector3D at = actor::PositionOf(w), forward = actor::ForwardOf(w);
  EXPECT_NEAR(at.x, x, 1e-3f) << what;
  EXPECT_NEAR(at.z, z, 1e-3f) << what;
  EXPECT_NEAR(std::atan2(forward.x, forward.z), radians, 1e-3f) << what;
}

// The pose the track holds oldest: where backing along it ends.
VehicleTrack::Pose Oldest(const RTTeskActorWrapper& w) { return w.Track.poses[w.Track.first]; }

TEST(VehicleTrack, BackingAlongItTakesTheGurneyBackThroughThePosesItDroveThrough) {
  // Driven from the origin heading +z: straight on, or round an arc.
  const struct {
    const char* what;
    float length, radius;
    bool full;  // the track holds as many poses as it keeps
  } cases[] = {
      {"a metre straight on", 1.0f, 0.0f, false},
      {"a quarter circle of radius 2", 3.1416f, 2.0f, false},
      {"4 metres farther straight on than its track keeps, of which it keeps the last poses", kTrackLength + 4.0f,
       0.0f, true},
  };
  for (const auto& c : cases) {
    RTTeskActorWrapper w = Gurney();
    const std::vector<RTFVector3D> places = Drive(w, c.length, c.radius);
    EXPECT_EQ(w.Track.count == kivo::actor::kTrackPoses, c.full) << c.what << ": " << w.Track.count << " poses";
    const VehicleTrack::Pose oldest = Oldest(w);
    const RTFVector3D driven = actor::PositionOf(w);
    float backed = 0.0f;
    int steps = 0;
    while (const std::optional<RTFMatrix4x4> frame = actor::BackAlongTrack(w, kStep)) {
      ASSERT_LT(++steps, 2.0f * kTrackLength / kStep) << c.what << ": still backing";
      const RTFVector3D from = actor::PositionOf(w);
      w.Frame = *frame;
      const RTFVector3D at = actor::PositionOf(w);
      const float step = std::hypot(at.x - from.x, at.z - from.z);
      ASSERT_LE(step, kStep + 1e-4f) << c.what << ": no faster than asked";
      backed += step;
      // On the way it came, whose places lie a step apart.
      ASSERT_LT(FromNearest(places, at), kStep / 2 + 1e-3f) << c.what;
    }
    EXPECT_EQ(w.Track.count, 0u) << c.what;
    ExpectAt(w, oldest.x, oldest.z, std::atan2(oldest.forwardX, oldest.forwardZ), std::string(c.what) + ": backed out");
    if (c.full)
      EXPECT_NEAR(driven.z - actor::PositionOf(w).z, backed, 0.01f) << c.what << ": straight back";
    else
      EXPECT_LT(std::hypot(oldest.x, oldest.z), 0.1f) << c.what << ": back where it set off";
  }
}

// A gurney whose frame's forward row drifted off unit length as its turns piled up (here 0.1 % long)
// backs along its track all the way back all the same: each frame it backs onto has its heading
// normalised, off the pose it was taken from by more than a pose it stands on, where once it backed
// onto the same pose again and again, standing still.
TEST(BackingOntoAPose, AFrameWhoseHeadingDriftedBacksAllTheWay) {
  RTTeskActorWrapper w = Gurney();
  for (float done = 0.0f; done < 1.0f; done += kStep) {
    const RTFVector3D at = actor::PositionOf(w);
    Place(w, at.x, at.z + kStep, 0.0f);
    actor::SetRow(&w.Frame, actor::kForwardRow, At(0, 0, 1.001f));
    actor::RecordTrack(w);
  }
  ASSERT_GT(w.Track.count, 5u);
  int steps = 0;
  while (const std::optional<RTFMatrix4x4> frame = actor::BackAlongTrack(w, kStep)) {
    ASSERT_LT(++steps, 2.0f / kStep) << "still backing at z " << actor::PositionOf(w).z;
    w.Frame = *frame;
  }
  EXPECT_EQ(w.Track.count, 0u);
  EXPECT_LT(actor::PositionOf(w).z, 0.1f) << "back where it set off";
}

TEST(VehicleTrack, AGurneyPutElsewhereHasNoWayBack) {
  RTTeskActorWrapper w = Gurney();
  Drive(w, 2.0f, 0.0f);
  ASSERT_GT(w.Track.count, 0u);
  Place(w, 5, 5, 0);
  EXPECT_FALSE(actor::BackAlongTrack(w, kStep));
  EXPECT_EQ(w.Track.count, 0u) << "the track is forgotten";
}

// Once a back-out on its path has ended, the gurney turns again only where it has backed three
// poses deeper than that one ended: so far back from the end where it stopped, or, where the oldest
// poses gave way as it drove on from there, that much farther.
TEST(VehicleTrack, AGurneyTurnsAgainOnlyDeeperThanItsLastBackOutEnded) {
  const struct {
    const char* what;
    float before, after;  // metres driven before the back-out ended and after
    uint32_t deeperFrom;  // poses to back before it may turn
  } cases[] = {
      {"room left on the track", 2.0f, 0.0f, 3},
      {"the track full, driven on a metre", kTrackLength + 2.0f, 1.0f, 13},
  };
  for (const auto& c : cases) {
    RTTeskActorWrapper w = Gurney();
    EXPECT_TRUE(actor::BackedOutDeeper(w)) << c.what << ": no back-out yet";
    Drive(w, c.before, 0.0f);
    actor::EndBackOut(w);
    Drive(w, c.after, 0.0f);
    const uint32_t poses = w.Track.count;
    for (uint32_t backed = 0; backed <= c.deeperFrom; ++backed) {
      while (w.Track.count > poses - backed) {
        const std::optional<RTFMatrix4x4> frame = actor::BackAlongTrack(w, kStep);
        ASSERT_TRUE(frame) << c.what;
        w.Frame = *frame;
      }
      EXPECT_EQ(actor::BackedOutDeeper(w), backed == c.deeperFrom) << c.what << ": backed " << backed << " poses";
    }
    actor::ForgetBackOuts(w);
    EXPECT_TRUE(actor::BackedOutDeeper(w)) << c.what << ": a new path";
  }
}

// Once the pose a back-out ended on has left the track (the gurney drove on past the whole of its
// track since), that back-out is forgotten: no back-out could reach deeper than it, so the gurney,
// backing out again for a turn, would never be let turn.
TEST(BackOutEnds, ABackOutThatEndedBeyondTheTrackIsForgotten) {
  RTTeskActorWrapper w = Gurney();
  Drive(w, kTrackLength + 2.0f, 0.0f);
  actor::EndBackOut(w);
  Drive(w, kTrackLength + 1.0f, 0.0f);
  EXPECT_TRUE(actor::BackedOutDeeper(w)) << "the back-out ended a metre farther back than its track reaches";
  const std::optional<RTFMatrix4x4> frame = actor::BackAlongTrack(w, kStep);
  ASSERT_TRUE(frame);
  w.Frame = *frame;
  EXPECT_TRUE(actor::BackedOutDeeper(w)) << "a step back";
}

// A gurney whose driver went round a crate's corner at the edge of the margin it keeps off the crate
// (his sphere and the few centimetres its drawn lag takes), its track taking the poses: swung about
// the corner, pointing away from it, or slid round it with its heading kept, as its clearance step
// slides it past a doorway's jamb, his path an arc as tight as his reach. Each step back along its
// track cuts the chord between two poses, up to a few millimetres nearer the corner than the arc it
// drove, and is clear, where once it was refused and the gurney stood wedged; a step that takes him
// 5 mm into the margin is not clear.
using BackingAlongTheTrack = VehicleTest;

TEST_F(BackingAlongTheTrack, PastACornerItDroveByIsClear) {
  constexpr float kMarginEdge = actor::kOnFootRadius + 0.06f;  // from the corner to the driver
  constexpr float kLength = 2.4f;                               // from the driver to the gurney's front
  constexpr float kOutward = 0.7854f;                           // a heading away from the crate
  const RTFVector3D corner = At(-2, 0, -2);
  kivo::InstanceRef crate;
  ASSERT_NO_FATAL_FAILURE(AddCrate(Room(u"Ward"), At(-2.5f, 0, -2.5f), At(-0.5f, 0, -0.5f), At(0.5f, 1, 0.5f), &crate));
  const struct {
    const char* how;
    bool keepsHeading;
  } cases[] = {{"swung about the corner", false}, {"slid round the corner", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    RTTeskActorWrapper w = Gurney();
    // Its driver this far from the corner, `radians` round it from +z, the gurney pointing away.
    const auto placeAt = [&](float radians, float apart) {
      const float heading = c.keepsHeading ? kOutward : radians;
      ::Place(w, corner.x + std::sin(radians) * apart + std::sin(heading) * kLength,
              corner.z + std::cos(radians) * apart + std::cos(heading) * kLength, heading);
    };
    for (float radians = 0.0f; radians <= 1.5708f; radians += 0.005f) {
      placeAt(radians, kMarginEdge);
      actor::RecordTrack(w);
    }
    ASSERT_GE(w.Track.count, 5u);
    const actor::ObstaclesNearVehicle around(tree(), w);
    int steps = 0;
    while (const std::optional<RTFMatrix4x4> frame = actor::BackAlongTrack(w, kStep)) {
      ASSERT_LT(++steps, 1000) << "still backing";
      ASSERT_FALSE(around.Deeper(w.Frame, *frame, actor::kTrackChord)) << "refused at step " << steps;
      w.Frame = *frame;
    }
    EXPECT_EQ(w.Track.count, 0u) << "backed all along its track";
    placeAt(0.7f, kMarginEdge);
    const RTFMatrix4x4 edge = w.Frame;
    placeAt(0.7f, kMarginEdge - 0.005f);
    EXPECT_TRUE(around.Deeper(edge, w.Frame, actor::kTrackChord)) << "5 mm into the margin";
  }
}

}  // namespace
