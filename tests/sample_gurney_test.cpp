// The sample's gurney as its description lays it out, against the places the actor gives a gurney's
// people: the driver's hands (the grips, 0.4 to each side, 1.0 up and 1.8 behind the gurney's
// origin) close on the push bar, the bed's patient (0.6 behind the origin, lying along the gurney)
// lies on the mattress, and the driver (2.4 behind) stands clear of the gurney, within reach of the
// bar.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "build_paths.h"

namespace {

using nlohmann::json;
using Point = std::array<float, 3>;

constexpr char kTree[] = "Root:Raririrer Objects:Assets:SceneTrees:Anbulance_gurney";

struct Box {
  Point min, max;
  bool Holds(const Point& p, float margin) const {
    for (int i = 0; i < 3; ++i)
      if (p[i] < min[i] - margin || p[i] > max[i] + margin) return false;
    return true;
  }
};

class SampleGurney : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
    const json description = json::parse(in);
    for (const json& instance : description["instances"]) store_[instance["path"].get<std::string>()] = instance;
    ASSERT_TRUE(store_.contains(kTree));
  }

  // The box of the gurney's node of that name, in the gurney's space: a generated box stands on its
  // node's origin, centred across and along. The tree's nodes are placed by translations only.
  Box NodeBox(const std::string& name) const {
    Box box{};
    EXPECT_TRUE(Find(store_[kTree]["plainTree"]["root"], name, Point{}, &box)) << name;
    return box;
  }

 private:
  bool Find(const json& node, const std::string& name, Point at, Box* box) const {
    for (int i = 0; i < 3; ++i) at[i] += node["position"][i].get<float>();
    if (node["name"] == name) {
      const json& size = store_[node["entity"].get<std::string>()]["mesh"]["box"]["size"];
      const float half[3] = {size[0].get<float>() / 2, 0, size[2].get<float>() / 2};
      *box = Box{{at[0] - half[0], at[1], at[2] - half[2]},
                 {at[0] + half[0], at[1] + size[1].get<float>(), at[2] + half[2]}};
      return true;
    }
    for (const json& child : node.value("children", json::array()))
      if (Find(child, name, at, box)) return true;
    return false;
  }

  json store_ = json::object();
};

TEST_F(SampleGurney, TheDriversHandsMeetTheBarAndThePatientLiesOnTheMattress) {
  const Box bar = NodeBox("pushbar");
  for (float side : {0.4f, -0.4f}) EXPECT_TRUE(bar.Holds({side, 1.0f, -1.8f}, 0.01f)) << "the grip at x " << side;
  const Box mattress = NodeBox("mattress");
  for (float end : {-0.85f, 0.85f})
    EXPECT_TRUE(mattress.Holds({0, mattress.max[1], -0.6f + end}, 0)) << "a body 1.7 long on the bed seat, end " << end;
  EXPECT_NEAR(mattress.max[1], 0.8f, 0.03f) << "under the lying idles' hips";
  const Box body = NodeBox("gurney");
  for (const Box& part : {bar, mattress, body}) EXPECT_GT(part.min[2], -2.4f + 0.3f) << "the driver stands clear";
  EXPECT_LT(bar.min[2] - -2.4f, 0.7f) << "within the driver's reach";
}

}  // namespace
