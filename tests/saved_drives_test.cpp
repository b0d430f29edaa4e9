// Drives saved and loaded on their way, in the staged hospital with the actor controller
// (actor-blocks' world): the characters and vehicles written as a saved game holds them, read back
// into the cleared world with the game clock set back to the save's, and played on. A drive loaded
// so plays on as the drive that was not saved: the same placement, heading and speed frame by
// frame, to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "block_file.h"
#include "hospital_walks.h"
#include "host/stream_bytes.h"
#include "floor_boxes.h"

namespace {

using tesk::testing::kFrameMilliseconds;
using tesk::testing::Text;
using tesk::testing::WorldAt;
namespace calls = kivo::actor;

constexpr int kMostFrames = 3 * 60 * 60;  // three minutes, past the bound of the drive
constexpr float kSame = 1e-4f;            // metres, or a heading's or speed's share
constexpr uint32_t kIntoTheManoeuvre = 10;  // the manoeuvre's poses gone through before the save

struct Step {
  RTFVector2D at, forward;
  float speed = 0.0f;
};

class SavedDrives : public tesk::testing::HospitalWalks {
 protected:
  bool Manoeuvring() const { return w_->Manoeuvre.next < w_->Manoeuvre.count; }

  // Every frame's placement, heading and speed until the drive ends.
  std::vector<Step> PlayOn() {
    std::vector<Step> steps;
    for (int frame = 0; frame < kMostFrames && w_->Moving; ++frame) {
      world_->Frame(kFrameMilliseconds);
      steps.push_back(Step{WorldAt(w_->RootNode), RTFVector2D{w_->Frame.m[2][0], w_->Frame.m[2][2]}, w_->Speed});
    }
    return steps;
  }

  std::string Save() {
    kivo::InstanceRef stream = tesk::testing::MemoryStreamWith("");
    EXPECT_TRUE(actorblocks::WriteBlocks(*world_, stream.get()));
    return tesk::testing::MemoryStreamBytes(stream.get());
  }

  // The world cleared and the saved game read into it, its clock set back to `clock`; the
  // controller's first frame after its clock went back moves no one, as after a load in the game.
  void Load(const std::string& saved, uint32_t clock) {
    world_->Clear();
    kivo::InstanceRef stream = tesk::testing::MemoryStreamWith(saved);
    ASSERT_TRUE(actorblocks::ReadBlocks(*world_, stream.get()));
    world_->SetClock(clock);
    world_->Frame(0);
    ASSERT_EQ(world_->Actors().size(), 1u);
    w_ = world_->Actors().front();
    doctor_ = static_cast<actorblocks::Symbol>(w_->ScriptObject);
  }
};

// Behind Main Exam's beds, facing east, on into Exam 2: held up where its way turns into the aisle,
// the gurney manoeuvres to where it goes on; saved some poses into that manoeuvre.
TEST_F(SavedDrives, AGurneySavedWhileItManoeuvresPlaysOnAsWithoutTheSave) {
  ASSERT_NO_FATAL_FAILURE(PlaceAt(RTFVector2D{1.5f, -3.0f}));
  ASSERT_NO_FATAL_FAILURE(TakeVehicle(calls::AddGurney, calls::kUseGurneyN));
  const RTFVector2D behind{7.25f, -9.3f}, intoExam2{3.75f, -12.25f};
  ASSERT_TRUE(GoTo(behind, kMostFrames).planned);
  ASSERT_FALSE(w_->Moving);
  ASSERT_TRUE(PlanTo(intoExam2));
  ASSERT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
  for (int frame = 0; frame < kMostFrames && w_->Moving; ++frame) {
    if (Manoeuvring() && w_->Manoeuvre.next >= kIntoTheManoeuvre) break;
    world_->Frame(kFrameMilliseconds);
  }
  ASSERT_TRUE(Manoeuvring()) << "the drive ended without manoeuvring, at " << Text(WorldAt(w_->RootNode));

  const std::string saved = Save();
  const uint32_t clock = world_->Clock();
  const std::vector<Step> unsaved = PlayOn();
  ASSERT_NO_FATAL_FAILURE(Load(saved, clock));
  const std::vector<Step> loaded = PlayOn();

  EXPECT_EQ(loaded.size(), unsaved.size()) << "frames to the drive's end";
  for (size_t i = 0; i < std::min(loaded.size(), unsaved.size()); ++i) {
    const Step& a = unsaved[i];
    const Step& b = loaded[i];
    const float apart = std::max({std::hypot(a.at.x - b.at.x, a.at.y - b.at.y),
                                  std::hypot(a.forward.x - b.forward.x, a.forward.y - b.forward.y),
                                  std::fabs(a.speed - b.speed)});
    ASSERT_LT(apart, kSame) << "frame " << i << " after the load: at " << Text(b.at) << " where it drove to "
                            << Text(a.at) << ", speed " << b.speed << " where it had " << a.speed;
  }
  ASSERT_FALSE(unsaved.empty());
  EXPECT_LT(tesk::actor::Apart(unsaved.back().at, intoExam2), tesk::testing::kDrivingNear)
      << "the drive ends at " << Text(unsaved.back().at);
}

}  // namespace
