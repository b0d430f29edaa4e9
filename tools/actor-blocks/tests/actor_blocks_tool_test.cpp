// actor-blocks as a user runs it from the staged tree: the carry scene written and read back with
// nothing on standard error (the core's reports stay in its debug output), and a damaged file
// refused with the reader's reasons and a bad command line refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

using tesk::testing::Quoted;

std::string Tool(const std::string& arguments) {
  const std::filesystem::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  return "TESK_REGISTRY=" + Quoted((stage / "registry.ini").string()) + " " +
         Quoted((stage / "tools/actor-blocks").string()) + " " + arguments;
}

TEST(ActorBlocksTool, TheCarrySceneComesBackCarriedAndADamagedFileIsRefused) {
  tesk::testing::TempDir dir;
  const std::string file = (dir.path() / "carry.blocks").string();
  const auto written = tesk::testing::RunCommand(Tool("--scene carry --write " + Quoted(file)), dir.path());
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.err, "");
  const auto read = tesk::testing::RunCommand(Tool("--read " + Quoted(file)), dir.path());
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(read.out,
            "vehicle 0 kind 0 active 1 users 0 seats 2 2\n"
            "ambulance active 0 seats 2 2\n"
            "actor 0 mode 8 vehicle -1 ambulance-seat -1 target -1 carrying 1\n"
            "actor 1 mode 9 vehicle -1 ambulance-seat -1 target -1 carrying -1\n");

  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);
  const auto refused = tesk::testing::RunCommand(Tool("--read " + Quoted(file)), dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("RTTeskActor::RTTeskActorWrapperStreamIn(): Unable to read the actor's block.\n"
                             "actor-blocks: " + file + " was refused\n"),
            std::string::npos)
      << refused.err;

  EXPECT_EQ(tesk::testing::RunCommand(Tool("--scene nowhere"), dir.path()).status, 2);
}

}  // namespace
