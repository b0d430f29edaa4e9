#include "vehicle_track.h"

#include <algorithm>
#include <cmath>

#include "actor_frame.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

using kivo::actor::kTrackPoses;
using Pose = VehicleTrack::Pose;

constexpr float kTrackSpacing = 0.1f;  // metres
// Farther than this from the last pose, the vehicle is no longer on its track: an ordinary step
// moves either end of it a few centimetres.
constexpr float kTrackReach = 0.3f;
constexpr float kOnPose = 1e-4f;
constexpr uint32_t kBackOutDeeper = 3;

}  // namespace

Pose PoseOf(const RTFMatrix4x4& frame) {
  const RTFVector3D at = Row(frame, kPositionRow), forward = Row(frame, kForwardRow);
  return Pose{at.x, at.z, forward.x, forward.z};
}

float Apart(const Pose& a, const Pose& b, float length) {
  const float placement = std::hypot(a.x - b.x, a.z - b.z);
  const float farEnd = std::hypot(a.x - b.x + (a.forwardX - b.forwardX) * length,
                                  a.z - b.z + (a.forwardZ - b.forwardZ) * length);
  return std::max(placement, farEnd);
}

RTFMatrix4x4 TowardPose(const RTFMatrix4x4& frame, const Pose& to, float distance, float length, bool* reached) {
  const Pose here = PoseOf(frame);
  const float apart = Apart(to, here, length);
  const float share = apart > 0.0f ? std::min(distance / apart, 1.0f) : 1.0f;
  RTFMatrix4x4 moved = frame;
  SetHeading(&moved, RTFVector3D{here.forwardX + (to.forwardX - here.forwardX) * share, 0.0f,
                                 here.forwardZ + (to.forwardZ - here.forwardZ) * share, 0.0f});
  RTFVector3D position = Row(moved, kPositionRow);
  position.x = here.x + (to.x - here.x) * share;
  position.y = 0.0f;
  position.z = here.z + (to.z - here.z) * share;
  SetRow(&moved, kPositionRow, position);
  *reached = share == 1.0f;
  return moved;
}

namespace {

Pose& Last(VehicleTrack& track) { return track.poses[TrackSlot(track, track.count - 1)]; }

}  // namespace

void ForgetTrack(RTTeskActorWrapper& w) {
  w.Track.first = 0;
  w.Track.count = 0;
  w.Track.backing = 0;
  ForgetBackOuts(w);
}

void RecordTrack(RTTeskActorWrapper& w) {
  VehicleTrack& track = w.Track;
  const Pose pose = PoseOf(w.Frame);
  if (track.count > 0 && Apart(Last(track), pose, VehicleSegmentLength(w.VehicleMode)) < kTrackSpacing) return;
  if (track.count == kTrackPoses) {
    // The oldest pose gives way; where the last back-out ended moves down with the rest, and is
    // forgotten once it leaves the track: no back-out can reach deeper than that.
    track.first = (track.first + 1) % kTrackPoses;
    --track.count;
    if (track.backOutEnd > 0) --track.backOutEnd;
  }
  ++track.count;
  Last(track) = pose;
}

std::optional<RTFMatrix4x4> BackAlongTrack(RTTeskActorWrapper& w, float distance) {
  VehicleTrack& track = w.Track;
  const float length = VehicleSegmentLength(w.VehicleMode);
  const Pose here = PoseOf(w.Frame);
  while (track.count > 0 && Apart(Last(track), here, length) < kOnPose) --track.count;
  if (track.count == 0) return std::nullopt;
  const Pose& to = Last(track);
  const float apart = Apart(to, here, length);
  if (apart > kTrackReach) {
    ForgetTrack(w);
    return std::nullopt;
  }
  bool reached = false;
  const RTFMatrix4x4 backed = TowardPose(w.Frame, to, distance, length, &reached);
  // A step that reaches the pose passes it: the frame it backs onto has its heading normalised,
  // which the pose's (taken from a frame whose forward row drifted a little off unit length as its
  // turns piled up) may not be, and stood on it by less than kOnPose it would back onto it again
  // and again, standing still.
  if (reached) --track.count;
  return backed;
}

bool BackedOutDeeper(const RTTeskActorWrapper& w) {
  return w.Track.backOutEnd == 0 || w.Track.count + kBackOutDeeper < w.Track.backOutEnd;
}

void EndBackOut(RTTeskActorWrapper& w) { w.Track.backOutEnd = w.Track.count + 1; }

void ForgetBackOuts(RTTeskActorWrapper& w) {
  w.Track.backOutEnd = 0;
  w.Track.backing = 0;
}

}  // namespace tesk::actor
