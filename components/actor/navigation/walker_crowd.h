// The people on foot of one walkable mesh, walked together with DetourCrowd: each walker keeps a
// corridor of the mesh's polygons to the end of his way and steers round the people about him
// (velocity obstacles and separation), his steps kept to the mesh. Everyone else near the walkers
// (a person standing or turning where he stands, a driver and his vehicle) is a circle of the crowd
// that the walkers steer round and are kept out of, which the crowd never moves.
//
// The crowd is told each step who takes part: walkers with their ways, obstacles with their circles.
// A member not told of since the last step leaves it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "walkable_mesh.h"

class dtCrowd;

namespace tesk::actor {

// A walker's way as the crowd takes it: the corridor to its end, which may be no more than a leg of
// a longer path (a script's list of points), and the point it ends at.
struct CrowdWay {
  std::vector<dtPolyRef> corridor;
  RTFVector2D end{};
};

// A member as it stands when the crowd is told of it.
struct CrowdBody {
  RTFVector2D at{};
  RTFVector2D velocity{};
  float radius = 0.0f;
  float maxSpeed = 0.0f;
};

class WalkerCrowd {
 public:
  // The crowd of the mesh, which must outlive it; null where Detour cannot make one.
  static std::unique_ptr<WalkerCrowd> Make(const WalkableMesh& floor);
  ~WalkerCrowd();
  WalkerCrowd(const WalkerCrowd&) = delete;
  WalkerCrowd& operator=(const WalkerCrowd&) = delete;

  const WalkableMesh& floor() const { return floor_; }

  // The member `key` walks its way this step. Its body is placed where it stands when it joins, when
  // it stands elsewhere than the crowd left it (placed by a script, or pushed off the floor) and when
  // its way changes (`wayNumber`, which its caller counts up for each new way).
  void Walk(const void* key, const CrowdBody& body, uint32_t wayNumber, const CrowdWay& way);
  // The member `key` (its part `part`: a vehicle is several circles) stands this step as a circle
  // moving at its velocity, which the walkers steer round.
  void Stand(const void* key, uint32_t part, const CrowdBody& body);
  // Moves every walker by dt seconds; the members not told of since the last step leave.
  void Step(float dt);
  // The member `key` leaves at once, every part of it: one gone before the next step (its actor
  // destroyed) must not hand its place in the crowd to one made where it was.
  void Leave(const void* key);

  // Where the walker stands and how fast he goes after the last step; none for one that is no walker.
  struct Stepped {
    RTFVector2D at;
    RTFVector2D velocity;
    RTFVector2D desired;     // the velocity his way asked for, before he steered round others
    float toEnd;             // how far he is from the end of his way along it, as the crowd sees it
  };
  std::optional<Stepped> SteppedOf(const void* key) const;

 private:
  struct Member;
  explicit WalkerCrowd(const WalkableMesh& floor);
  Member* Join(const void* key, uint32_t part, const CrowdBody& body);
  bool Grow();

  const WalkableMesh& floor_;
  struct CrowdFree {
    void operator()(dtCrowd* crowd) const;
  };
  std::unique_ptr<dtCrowd, CrowdFree> crowd_;
  int capacity_ = 0;
  uint32_t step_ = 0;
  struct Key {
    const void* key;
    uint32_t part;
    bool operator==(const Key& other) const { return key == other.key && part == other.part; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<const void*>()(k.key) * 31u + k.part; }
  };
  std::unordered_map<Key, std::unique_ptr<Member>, KeyHash> members_;

  // Removes the members `gone` answers true for, their agents with them.
  template <typename Gone>
  void RemoveWhere(Gone gone);
};

}  // namespace tesk::actor
