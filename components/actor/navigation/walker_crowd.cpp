#include "walker_crowd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <recastnavigation/DetourCrowd.h>

#include "detour_points.h"

namespace tesk::actor {

namespace {

// The agent's velocity, as moved, desired and steered, all one.
void SetVelocity(dtCrowdAgent& agent, const RTFVector2D& velocity) {
  const float v[3] = {velocity.x, 0.0f, velocity.y};
  std::copy(v, v + 3, agent.vel);
  std::copy(v, v + 3, agent.dvel);
  std::copy(v, v + 3, agent.nvel);
}

constexpr int kFirstCapacity = 64;
constexpr float kLargestRadius = 0.7f;     // of any member: the reach of the crowd's neighbour grid
constexpr float kHeight = 1.8f;
constexpr float kAcceleration = 4.0f;      // metres per second per second
constexpr float kNeighbourReach = 12.0f;   // radii: how far a walker looks for people to steer round
constexpr float kOptimisedReach = 30.0f;   // radii: how far along his corridor he looks for a shortcut
constexpr float kPlacedElsewhere = 0.02f;  // a walker this far from where the crowd left him was moved
constexpr float kOntoTheFloor = 0.5f;      // how far off the floor a walker is taken back onto it
// Without the crowd's separation: it pushes a walker off his way from everyone within his reach,
// which in a room full of people standing holds him where he is. Without its search for a better
// corridor as he goes: it searches by the polygons' edges' middles, and swaps the planned way for a
// longer one round the far side of a bed.
constexpr unsigned char kWalkingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS;

dtCrowdAgentParams ParamsOf(const CrowdBody& body, bool walking) {
  dtCrowdAgentParams params{};
  params.radius = body.radius;
  params.height = kHeight;
  params.maxAcceleration = walking ? kAcceleration : 0.0f;
  params.maxSpeed = walking ? body.maxSpeed : 0.0f;
  params.collisionQueryRange = body.radius * kNeighbourReach;
  params.pathOptimizationRange = body.radius * kOptimisedReach;
  params.updateFlags = walking ? kWalkingFlags : 0;
  return params;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
}

// What an agent carries over into a crowd made anew.
struct AgentCopy {
  dtCrowdAgentParams params;
  unsigned char state;
  float at[3], velocity[3];
  unsigned char targetState;
  dtPolyRef targetRef;
  float targetAt[3];
  std::vector<dtPolyRef> corridor;
};

AgentCopy CopyOf(const dtCrowdAgent& agent) {
  AgentCopy copy{agent.params, agent.state, {}, {}, agent.targetState, agent.targetRef, {}, {}};
  std::copy(agent.npos, agent.npos + 3, copy.at);
  std::copy(agent.vel, agent.vel + 3, copy.velocity);
  std::copy(agent.targetPos, agent.targetPos + 3, copy.targetAt);
  const dtPolyRef* path = agent.corridor.getPath();
  copy.corridor.assign(path, path + agent.corridor.getPathCount());
  return copy;
}

}  // namespace

struct WalkerCrowd::Member {
  int agent = -1;
  uint32_t seen = 0;
  bool walking = false;
  uint32_t wayNumber = 0;
  RTFVector2D left{};  // where the crowd left a walker
};

void WalkerCrowd::CrowdFree::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

WalkerCrowd::WalkerCrowd(const WalkableMesh& floor) : floor_(floor) {}

WalkerCrowd::~WalkerCrowd() = default;

std::unique_ptr<WalkerCrowd> WalkerCrowd::Make(const WalkableMesh& floor) {
  std::unique_ptr<WalkerCrowd> crowd(new WalkerCrowd(floor));
  return crowd->Grow() ? std::move(crowd) : nullptr;
}

// A crowd of twice the capacity (the first of kFirstCapacity), its members carried over whole.
bool WalkerCrowd::Grow() {
  std::vector<std::pair<Member*, AgentCopy>> kept;
  for (auto& [key, member] : members_) kept.push_back({member.get(), CopyOf(*crowd_->getAgent(member->agent))});
  // In the order of their agents, which the crowd steps them in: the same crowd, whatever the order
  // of the members' keys (their addresses).
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first->agent < b.first->agent; });
  const int capacity = capacity_ ? capacity_ * 2 : kFirstCapacity;
  std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, kLargestRadius, floor_.detour())) return false;
  dtObstacleAvoidanceParams avoiding = *crowd->getObstacleAvoidanceParams(0);
  avoiding.velBias = 0.5f;
  avoiding.adaptiveDivs = 5;
  avoiding.adaptiveRings = 2;
  avoiding.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoiding);
  for (auto& [member, copy] : kept) {
    member->agent = crowd->addAgent(copy.at, &copy.params);
    dtCrowdAgent* agent = crowd->getEditableAgent(member->agent);
    agent->state = copy.state;
    std::copy(copy.velocity, copy.velocity + 3, agent->vel);
    if (!copy.corridor.empty()) {
      agent->corridor.reset(copy.corridor.front(), copy.at);
      agent->corridor.setCorridor(copy.targetAt, copy.corridor.data(), static_cast<int>(copy.corridor.size()));
    }
    agent->targetState = copy.targetState;
    agent->targetRef = copy.targetRef;
    std::copy(copy.targetAt, copy.targetAt + 3, agent->targetPos);
  }
  crowd_ = std::move(crowd);
  capacity_ = capacity;
  return true;
}

WalkerCrowd::Member* WalkerCrowd::Join(const void* key, uint32_t part, const CrowdBody& body) {
  auto found = members_.find(Key{key, part});
  if (found != members_.end()) {
    found->second->seen = step_;
    return found->second.get();
  }
  float at[3];
  ToDetour(body.at, at);
  const dtCrowdAgentParams params = ParamsOf(body, false);
  int agent = crowd_->addAgent(at, &params);
  if (agent < 0 && Grow()) agent = crowd_->addAgent(at, &params);
  if (agent < 0) return nullptr;
  auto member = std::make_unique<Member>();
  member->agent = agent;
  member->seen = step_;
  member->left = body.at;
  // He joins moving as he moved (a walk loaded from a save goes on at its pace).
  dtCrowdAgent* joined = crowd_->getEditableAgent(agent);
  joined->state = DT_CROWDAGENT_STATE_INVALID;
  SetVelocity(*joined, body.velocity);
  return members_.emplace(Key{key, part}, std::move(member)).first->second.get();
}

void WalkerCrowd::Stand(const void* key, uint32_t part, const CrowdBody& body) {
  Member* member = Join(key, part, body);
  if (!member) return;
  dtCrowdAgent* agent = crowd_->getEditableAgent(member->agent);
  const dtCrowdAgentParams params = ParamsOf(body, false);
  if (!SameParams(agent->params, params)) crowd_->updateAgentParameters(member->agent, &params);
  if (member->walking) crowd_->resetMoveTarget(member->agent);
  member->walking = false;
  agent->state = DT_CROWDAGENT_STATE_INVALID;
  ToDetour(body.at, agent->npos);
  SetVelocity(*agent, body.velocity);
}

void WalkerCrowd::Walk(const void* key, const CrowdBody& body, uint32_t wayNumber, const CrowdWay& way) {
  Member* member = Join(key, 0, body);
  if (!member) return;
  dtCrowdAgent* agent = crowd_->getEditableAgent(member->agent);
  const dtCrowdAgentParams params = ParamsOf(body, true);
  if (!SameParams(agent->params, params)) crowd_->updateAgentParameters(member->agent, &params);
  const bool placed = Apart(member->left, body.at) > kPlacedElsewhere;
  if (member->walking && !placed && wayNumber == member->wayNumber && agent->state == DT_CROWDAGENT_STATE_WALKING)
    return;
  // He sets off from where he stands, taken onto the floor.
  member->walking = false;
  agent->state = DT_CROWDAGENT_STATE_INVALID;
  const std::optional<RTFVector2D> start = floor_.Nearest(body.at, kOntoTheFloor);
  if (!start || way.corridor.empty()) return;
  CrowdWay from = way;
  const dtPolyRef under = floor_.PolygonUnder(*start);
  if (!under) return;
  float at[3];
  ToDetour(*start, at);
  // The corridor runs from the polygon he stands on: its polygons before that one are behind him,
  // and where it does not pass that polygon at all, he goes his own way to its end.
  const auto here = std::find(from.corridor.begin(), from.corridor.end(), under);
  if (here != from.corridor.end()) {
    from.corridor.erase(from.corridor.begin(), here);
  } else if (const std::optional<FloorWay> own = floor_.Way(*start, way.end, {})) {
    from.corridor = own->polygons;
  } else {
    return;
  }
  float end[3];
  ToDetour(way.end, end);
  agent->corridor.reset(under, at);
  agent->corridor.setCorridor(end, from.corridor.data(), static_cast<int>(from.corridor.size()));
  agent->boundary.reset();
  agent->partial = false;
  agent->topologyOptTime = 0.0f;
  std::copy(at, at + 3, agent->npos);
  if (placed) std::fill(agent->vel, agent->vel + 3, 0.0f);
  agent->targetRef = from.corridor.back();
  std::copy(end, end + 3, agent->targetPos);
  agent->targetPathqRef = DT_PATHQ_INVALID;
  agent->targetReplan = false;
  agent->targetReplanTime = 0.0f;
  agent->targetState = DT_CROWDAGENT_TARGET_VALID;
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  member->walking = true;
  member->wayNumber = wayNumber;
  member->left = *start;
}

void WalkerCrowd::Step(float dt) {
  RemoveWhere([&](const Key&, const Member& member) { return member.seen != step_; });
  if (dt > 0.0f) crowd_->update(dt, nullptr);
  for (auto& [key, member] : members_) {
    const dtCrowdAgent* agent = crowd_->getAgent(member->agent);
    if (member->walking && agent->state != DT_CROWDAGENT_STATE_WALKING) member->walking = false;
    if (member->walking) member->left = FromDetour(agent->npos);
  }
  ++step_;
}

void WalkerCrowd::Leave(const void* key) {
  RemoveWhere([&](const Key& k, const Member&) { return k.key == key; });
}

template <typename Gone>
void WalkerCrowd::RemoveWhere(Gone gone) {
  for (auto it = members_.begin(); it != members_.end();) {
    if (!gone(it->first, *it->second)) {
      ++it;
      continue;
    }
    crowd_->removeAgent(it->second->agent);
    it = members_.erase(it);
  }
}

std::optional<WalkerCrowd::Stepped> WalkerCrowd::SteppedOf(const void* key) const {
  const auto found = members_.find(Key{key, 0});
  if (found == members_.end() || !found->second->walking) return std::nullopt;
  const dtCrowdAgent* agent = crowd_->getAgent(found->second->agent);
  Stepped stepped{FromDetour(agent->npos), FromDetour(agent->vel), FromDetour(agent->dvel), FLT_MAX};
  // No corner left: he stands at the end of his corridor.
  if (agent->ncorners == 0) stepped.toEnd = 0.0f;
  if (agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    RTFVector2D from = stepped.at;
    stepped.toEnd = 0.0f;
    for (int i = 0; i < agent->ncorners; ++i) {
      const RTFVector2D corner = FromDetour(&agent->cornerVerts[i * 3]);
      stepped.toEnd += Apart(from, corner);
      from = corner;
    }
  }
  return stepped;
}

}  // namespace tesk::actor
