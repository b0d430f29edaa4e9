/*
 * Writes and reads a wrapper's move bounds, its vehicle track and its manoeuvre in one fixed
 * order. Reading goes into local copies: MoveBounds, a fresh track and a fresh manoeuvre. Each
 * count is checked against its array before its poses are read. The copies go into the wrapper
 * only when every read and check has passed.
 */
#include "move_progress.h"

#include "ordered_reads.h"
#include "ordered_writes.h"
#include "vehicle_track.h"

namespace tesk::actor {

namespace {

using kivo::actor::kManoeuvrePoses;
using kivo::actor::kTrackPoses;
using Pose = VehicleTrack::Pose;

void WritePose(const Pose& pose, OrderedWrites& out) {
  out.Float(pose.x).Float(pose.z).Float(pose.forwardX).Float(pose.forwardZ);
}

void ReadPose(Pose& pose, OrderedReads& in) { in.Float(pose.x).Float(pose.z).Float(pose.forwardX).Float(pose.forwardZ); }

// The bounds of a move and of a vehicle's turn, which every step reads.
struct MoveBounds {
  float desiredVehicleSpeed, turnOnTheSpot, standstillTime, headwayMark, moveTime, moveTimeAllowed;
  uint32_t replanned;
  int32_t planKind;
};

}  // namespace

RTSuccess WriteMoveProgress(const RTTeskActorWrapper& w, RTInstance stream) {
  OrderedWrites out{stream};
  out.Float(w.DesiredVehicleSpeed).Float(w.TurnOnTheSpot).Float(w.StandstillTime).Float(w.HeadwayMark);
  // PlanKind goes out as its unsigned bits, so -1 is written as 0xFFFFFFFF, and I32 reads that
  // back as -1.
  out.Float(w.MoveTime).Float(w.MoveTimeAllowed).Byte(w.Replanned).U32(static_cast<uint32_t>(w.PlanKind));
  const VehicleTrack& track = w.Track;
  out.U32(track.count);
  // TrackSlot maps the k-th oldest pose to its slot, so the stream holds the poses oldest first.
  // Reading puts them in slots 0 upward of a fresh track.
  for (uint32_t k = 0; k < track.count; ++k) WritePose(track.poses[TrackSlot(track, k)], out);
  out.Byte(track.backing).Float(track.edged).U32(track.backOutEnd);
  const VehicleManoeuvre& manoeuvre = w.Manoeuvre;
  out.U32(manoeuvre.count);
  for (uint32_t k = 0; k < manoeuvre.count; ++k) WritePose(manoeuvre.poses[k], out);
  out.U32(manoeuvre.next).Byte(manoeuvre.searched);
  WritePose(manoeuvre.searchedFrom, out);
  out.U32(manoeuvre.fruitless).Byte(manoeuvre.backingToSearch).Byte(manoeuvre.searchedEnd);
  return out.ok ? kRTSuccess : kRTFailure;
}

RTSuccess ReadMoveProgress(RTTeskActorWrapper& w, RTInstance stream) {
  MoveBounds bounds{};
  OrderedReads in{stream};
  in.Float(bounds.desiredVehicleSpeed).Float(bounds.turnOnTheSpot).Float(bounds.standstillTime);
  in.Float(bounds.headwayMark).Float(bounds.moveTime).Float(bounds.moveTimeAllowed).Flag(bounds.replanned);
  in.I32(bounds.planKind);
  VehicleTrack track{};
  // The bound check fails the read before the loop could index past the pose array, and the loop
  // also stops as soon as a read fails.
  in.U32(track.count).Then([&] { return track.count <= kTrackPoses; });
  for (uint32_t k = 0; k < track.count && in.ok; ++k) ReadPose(track.poses[k], in);
  // The back-out end may be one past the last pose, up to kTrackPoses + 1.
  in.Flag(track.backing).Float(track.edged).U32(track.backOutEnd).Then([&] { return track.backOutEnd <= kTrackPoses + 1; });
  VehicleManoeuvre manoeuvre{};
  in.U32(manoeuvre.count).Then([&] { return manoeuvre.count <= kManoeuvrePoses; });
  for (uint32_t k = 0; k < manoeuvre.count && in.ok; ++k) ReadPose(manoeuvre.poses[k], in);
  // Next may equal the count, one past the last pose.
  in.U32(manoeuvre.next).Then([&] { return manoeuvre.next <= manoeuvre.count; }).Flag(manoeuvre.searched);
  ReadPose(manoeuvre.searchedFrom, in);
  in.U32(manoeuvre.fruitless).Flag(manoeuvre.backingToSearch).Flag(manoeuvre.searchedEnd);
  if (!in.ok) return kRTFailure;
  w.DesiredVehicleSpeed = bounds.desiredVehicleSpeed;
  w.TurnOnTheSpot = bounds.turnOnTheSpot;
  w.StandstillTime = bounds.standstillTime;
  w.HeadwayMark = bounds.headwayMark;
  w.MoveTime = bounds.moveTime;
  w.MoveTimeAllowed = bounds.moveTimeAllowed;
  w.Replanned = bounds.replanned;
  w.PlanKind = bounds.planKind;
  w.Track = track;
  w.Manoeuvre = manoeuvre;
  return kRTSuccess;
}

}  // namespace tesk::actor
