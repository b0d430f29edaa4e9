// The way a wheelchair or gurney came, which it backs out along where it stands caught: the poses
// (its driver's placement and heading) that its ordinary steps, driving and turning on the spot,
// took it through, each one kTrackSpacing on from the one before by its placement or its far end,
// the latest kTrackPoses of them. A track whose last pose lies farther from where the vehicle stands
// than a step or two takes it (it was put somewhere else, or moved another way) is forgotten.
#pragma once

#include <cstdint>
#include <optional>

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// How far a step back along the track may take a part of the vehicle nearer a wall or a box than
// the way it drove: it cuts the chord between two poses, which lies off the arc it drove between
// them, by up to 3.5 mm where its driver slid round a jamb's corner at the edge of the margin he
// keeps off it (0.1 m of an arc as tight as his reach, 0.36 m); where it drove along that edge, a
// step back would otherwise be refused and leave it wedged.
inline constexpr float kTrackChord = 0.004f;

using VehiclePose = VehicleTrack::Pose;

// The pose of the frame: its placement and heading.
VehiclePose PoseOf(const RTFMatrix4x4& frame);
// How far apart two poses of the vehicle lie: the farther its placement or its far end (`length`
// along its heading) moves between them.
float Apart(const VehiclePose& a, const VehiclePose& b, float length);
// The frame moved `distance` toward the pose (as Apart measures), its placement and heading each a
// share of the way there; *reached where it comes all the way.
RTFMatrix4x4 TowardPose(const RTFMatrix4x4& frame, const VehiclePose& to, float distance, float length, bool* reached);

// The slot of the track's ring that holds its k-th pose, the oldest first.
inline uint32_t TrackSlot(const VehicleTrack& track, uint32_t k) { return (track.first + k) % kivo::actor::kTrackPoses; }

void ForgetTrack(RTTeskActorWrapper& w);

// Adds the pose the vehicle's frame stands in to its track, once it lies kTrackSpacing on from the
// last one.
void RecordTrack(RTTeskActorWrapper& w);

// The frame `distance` back along the track from the vehicle's frame, toward the last pose it
// passed (the poses it stands on dropped: it has backed to them); none where no track is left.
std::optional<RTFMatrix4x4> BackAlongTrack(RTTeskActorWrapper& w, float distance);

// A vehicle that backs out along its track to turn where it has room goes on backing, once a
// back-out on its path has ended, until it stands deeper along its track than that one ended (by
// kBackOutDeeper poses): a turn that can begin where a back-out ends but not be finished leads to
// no endless round of backing and turning. Whether it stands so deep (or has made no back-out), the
// end of a back-out where it stands, and a new path's start without one (none under way either).
bool BackedOutDeeper(const RTTeskActorWrapper& w);
void EndBackOut(RTTeskActorWrapper& w);
void ForgetBackOuts(RTTeskActorWrapper& w);

}  // namespace tesk::actor
