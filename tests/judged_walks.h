// The doctor walking and driving in the staged hospital (hospital_walks.h) judged by the floor
// reference made apart from the mesh: the level's floor plan gathered as the hospital stands, and a
// judge for the doctor as he is, on foot or with his vehicle's shape.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "floor_plan.h"
#include "hospital_walks.h"
#include "sweep_judge.h"

namespace tesk::testing {

inline constexpr float kLongestWalk = 1.3f;   // the longest plan or walk, in shortest ways
inline constexpr float kLongestDrive = 1.5f;  // the longest drive, in shortest ways

class JudgedWalks : public HospitalWalks {
 protected:
  static void SetUpTestSuite();
  // The floor plan gathered again from the hospital as it stands now (a prop moved), its judges
  // made anew.
  void GatherPlan();

  // The judge for the doctor as he is, made once for each clearance: his paths keep his radius (a
  // vehicle's half breadth and its swing) off walls and props; a vehicle's way turns by its shape.
  SweepJudge& Judge();
  // The way his vehicle faces, a unit vector; none on foot.
  std::optional<RTFVector2D> Facing() const;

  static actor::FloorPlan plan_;
  std::map<float, std::unique_ptr<SweepJudge>> judges_;
};

}  // namespace tesk::testing
