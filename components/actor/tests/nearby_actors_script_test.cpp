// The script's lists of characters nearby, over the sample's actor classes and the game's
// stand-in: the neighbours of a character (a filed node without a script object reported and left
// out), and the characters found at a point within a radius.
#include <cstdlib>
#include <string>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "scripted_fixture.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace actortest;

// Three characters in the ward, a metre apart; after a frame files them, the first asks for its
// neighbours and each radius asks who stands at (-2, 0, 0), a metre from the third (radius 0.3);
// within 3 m all three do.
constexpr char kGathering[] =
    "Gathering is Thing;\n"
    "attributes { a is Actor; b is Actor; c is Actor; near is list; there is list; passes is number; }\n"
    "method StepFrame(seconds is real) implemented \"RTTeskGame.StepFrame\";\n"
    "method Ask(radius is real) {\n"
    "  there = a.CheckLocationForActors(<-2, 0, 0>, radius);\n"
    "  print(\"there \" + radius + \" \" + there.count());\n"
    "}\n"
    "state Switchboard {\n"
    "  if (passes == 0) {\n"
    "    a.Arrive(\"Doctor\");\n"
    "    a.SetPosition(<-2, 0, -2>);\n"
    "    b.Arrive(\"Doctor\");\n"
    "    b.SetPosition(<-1, 0, -2>);\n"
    "    c.Arrive(\"Doctor\");\n"
    "    c.SetPosition(<-2, 0, -1>);\n"
    "  }\n"
    "  StepFrame(1.0 / 30.0);\n"
    "  passes = passes + 1;\n"
    "  if (passes == 2) {\n"
    "    near = a.GetNeighborhood();\n"
    "    print(\"near \" + near.count());\n"
    "    Ask(0.5);\n"
    "    Ask(0.8);\n"
    "    Ask(3.0);\n"
    "    a.Destroy();\n"
    "    b.Destroy();\n"
    "    c.Destroy();\n"
    "    exit();\n"
    "  }\n"
    "}\n";

using NearbyActors = ScriptedTest;

TEST_F(NearbyActors, TheNeighboursObjectsAndTheCharacterWithinTheRadius) {
  // A node of the ward filed in the quad tree beside them, standing for no script object.
  kivo::InstanceRef bare;
  ASSERT_EQ(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, bare.out(), 0, 1), kRTSuccess);
  const RTFVector3D at{-1.5f, 0, -1.5f, 0};
  ASSERT_EQ(kivo::scene_node::SetTranslation(bare.get(), &at), kRTSuccess);
  ASSERT_EQ(tesk::scene_tree::QTAddNode(tree(), bare.get()), kRTSuccess);

  Run("Gathering", kGathering, SampleClassFolders());
  EXPECT_TRUE(Printed("near 2")) << host_.DebugLog();
  EXPECT_EQ(Logged("RTTeskActor::GetNeighborhood(): NULL Varno object returned from scene node."), 1u);
  const struct {
    const char* radius;
    int found;
  } cases[] = {{"0.500000", 0}, {"0.800000", 1}, {"3.000000", 3}};
  for (const auto& c : cases) {
    const std::string line = std::string("there ") + c.radius + " ";
    const std::vector<std::string> printed = PrintedLines(line);
    ASSERT_EQ(printed.size(), 1u) << line << host_.DebugLog();
    EXPECT_EQ(std::atoi(printed[0].c_str() + line.size()), c.found) << line;
  }
  tesk::scene_tree::QTRemoveNode(tree(), bare.get());
}

}  // namespace
