// Walks in the sample game as it plays, headless, with its people about: the touring patients on
// their tours, Pat and Nina, the nurse with the wheelchair, the coach, the visitor and the generic
// patients. After the first path the doctor leaves the gurney where it took him, then walks to a
// point in every room that a doorway leads to, one walk after another as floor clicks send him;
// then he takes the gurney to two more places in Main Exam, leaves it there and walks the rooms
// again from there. Each walk ends at its point (or beside whoever stands on it); nobody stops
// short, and no touring patient stops short of a stop on his tour.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/run_checks.h"
#include "walk_log.h"

namespace {

using tesk::testing::Apart;
using tesk::testing::LinesStarting;
using tesk::testing::PointIn;

// The points of every room a doorway leads to, and the places the gurney is left at after its first
// (where the first path leaves it).
constexpr char kWalkThroughHead[] = R"(CrowdWalkThrough is Thing;

attributes
{
  doctor is Doctor;
  gurney is number;
  targets is list;
  parks is list;
  round is number;
  next is number;
  busy is bool;
  driving is bool;
  passes is number;
  restUntil is number;
  done is bool;
}

method vector3 GetVehiclePosition(vehicle is number) implemented "RTTeskGame.GetVehiclePosition";
)";

// Once the notice is answered the game runs at eight times its pace; once the first path's drive
// has ended, each walk or drive begins ten passes after the last has ended.
constexpr char kWalkThroughBody[] = R"(method Begin(d is Doctor, g is number)
{
  doctor = d;
  gurney = g;
  targets = [<2.6, 0.0, 1.5>, <10.5, 0.0, 4.5>, <5.0, 0.0, 7.5>, <10.0, 0.0, 10.0>, <14.5, 0.0, 6.5>,
             <13.5, 0.0, 12.5>, <16.5, 0.0, -7.5>, <2.24, 0.0, -4.91>, <-6.0, 0.0, -6.0>, <4.5, 0.0, -15.0>,
             <-9.0, 0.0, -11.0>, <-2.5, 0.0, -11.5>];
  parks = [<4.4, 0.0, 2.6>, <1.5, 0.0, -3.0>, <-6.0, 0.0, -3.0>];
  round = 0;
  next = -1;
  busy = true;
  driving = true;
  SetTimeDilation(8.0);
}

method Rest()
{
  busy = false;
  restUntil = passes + 10;
}

state Switchboard
{
  passes = passes + 1;
  if (done)
    passes = passes;
  else if (busy)
  {
    if ((passes > 20) and (doctor.Moving() == 0))
    {
      if (driving)
      {
        doctor.ReleaseVehicle();
        driving = false;
        print("gurney left at " + GetVehiclePosition(gurney));
      }
      else
        print("ended at " + doctor.GetPosition());
      Rest();
    }
  }
  else if (passes >= restUntil)
  {
    next = next + 1;
    if (next == targets.count())
    {
      next = -1;
      print("round " + round + " done");
      round = round + 1;
      if (round == parks.count())
      {
        print("walk-through done");
        done = true;
      }
      else
      {
        doctor.UseGurneyN(gurney, 0);
        print("drive to " + parks[round]);
        doctor.WalkTo(parks[round]);
        driving = true;
        busy = true;
      }
    }
    else
    {
      print("walk to " + targets[next]);
      doctor.WalkTo(targets[next]);
      busy = true;
    }
  }
}
)";

constexpr char kWaitForTheWalks[] = R"(
wait-line round 0 done
wait-line round 1 done
wait-line walk-through done
wait 5
quit
)";

// How near its point a walk on foot ends: at it, or beside whoever stands on it.
constexpr float kOnFootNear = 0.6f;

TEST(CrowdInPlay, EveryWalkAmongThePeopleEndsAtItsPointOrIsRefusedAtTheClick) {
  tesk::testing::FirstPathRun play(tesk::BuildPath(TESK_STAGE_DIR));
  tesk::testing::StartsWhenTheNoticeIsAnswered(play.staged, "CrowdWalkThrough",
                                               std::string(kWalkThroughHead) + tesk::testing::kCameraAimMethods +
                                                   kWalkThroughBody,
                                               "doctor, gurney.fVehicle");
  play.Play(kWaitForTheWalks, false, 30000);
  const std::string debug = play.Debug();
  ASSERT_EQ(play.run.status, 0) << play.run.err << play.run.out;
  // Each walk's point against where it ended, in the order they were sent.
  const std::vector<std::string> sent = LinesStarting(play.run.out, "walk to <");
  const std::vector<std::string> ended = LinesStarting(play.run.out, "ended at <");
  ASSERT_EQ(sent.size(), 12u * 3u) << play.run.out;
  ASSERT_EQ(ended.size(), sent.size()) << play.run.out;
  for (size_t i = 0; i < sent.size(); ++i)
    EXPECT_LT(Apart(PointIn(ended[i]), PointIn(sent[i])), kOnFootNear) << sent[i] << " (walk " << i << ") " << ended[i];
  // Nobody in the game, the doctor, the touring patients or the staff, stops short of his goal.
  std::istringstream lines(debug);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.find(" short of its goal "), std::string::npos) << line;
}

}  // namespace
