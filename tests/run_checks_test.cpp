// The check of the whole-program runs that finds the reports a run did not mean: progress passes,
// and so do the paths the run reports finding, as long as they are its own and are there.
#include <gtest/gtest.h>

#include <string>

#include "host/run_checks.h"
#include "host/temp_dir.h"

namespace {

TEST(UnmeantReports, PassProgressAndTheRunsOwnPathsOnly) {
  tesk::testing::TempDir run;
  tesk::testing::TempDir elsewhere;
  const std::string own = run.path().string();
  tesk::testing::WriteFile(run.path() / "kivo/components/RTTeskGame.so", "");
  tesk::testing::WriteFile(run.path() / "game/classes/tesk/teskgame.varno", "");
  tesk::testing::WriteFile(elsewhere.path() / "kivo/components/RTTeskGame.so", "");
  struct Case {
    const char* what;
    std::string report;
    bool meant;
  };
  const Case cases[] = {
      {"progress", "Done LoadEnvironment()", true},
      {"a component library found", own + "/kivo/components/RTTeskGame.so", true},
      {"the class folders", own + "/game/classes;" + own + "/game/classes/tesk", true},
      {"a class folder with its slash", own + "/game/classes/tesk/", true},
      {"a library of another tree", elsewhere.path().string() + "/kivo/components/RTTeskGame.so", false},
      {"a path out of the run's folder", own + "/../" + elsewhere.path().filename().string() + "/kivo", false},
      {"a path that is not there", own + "/kivo/components/RTGone.so", false},
      {"a failure naming a path", own + "/game/tesk.ini: the value is damaged", false},
      {"one of the folders not there", own + "/game/classes;" + own + "/game/gone", false},
      {"a report of its own", "Couldn't find class specified", false},
  };
  for (const Case& c : cases) {
    const std::string line = "[ERROR RAISED]: (5) " + c.report;
    EXPECT_EQ(tesk::testing::UnmeantReports("a debug line\n" + line + "\n", run.path()), c.meant ? "" : line + "\n")
        << c.what;
  }
}

}  // namespace
