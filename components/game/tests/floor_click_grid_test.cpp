// Floor clicks over the sample hospital as the content build staged it: the game's camera follows a
// player standing in turn in the middle of each room the doctor walks in, at rest and zoomed out by
// the wheel, on the 1024- and the 800-wide screen. Each point of a half-metre grid over those rooms'
// floors that the picture shows (no wall facing the eye, no model of a room's nodes in front of it) is
// pressed at its pixel through the game's mouse entry: the player hears "OnSelectedPosition" with
// the floor point under that pixel.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "camera_frame.h"
#include "environment_fixture.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/matrix.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace room = kivo::room;
namespace node = kivo::scene_node;

// The player's class: it keeps the last floor point it was sent to and counts them.
constexpr char kWalkerSource[] = R"(Walker is Thing;

attributes
{
  picks is number;
  px is real;
  py is real;
  pz is real;
}

event OnSelectedPosition(p is vector3)
{
  picks = picks + 1;
  px = p.x;
  py = p.y;
  pz = p.z;
}

state Switchboard
{
}
)";

constexpr float kGridStep = 0.5f;
// How clearly the picture must show a point: walls and models are taken this much larger, so that a
// point at the edge of what hides it is left out.
constexpr float kClearance = 0.05f;
// How far the floor point picked may lie from the grid point whose pixel was pressed, and how far its
// projection from that pixel.
constexpr float kSamePoint = 0.05f;
constexpr double kSamePixel = 0.05;
constexpr int32_t kWheelNotch = 120;

struct Width {
  int32_t option;
  uint32_t width;
  uint32_t height;
};

// A model of a room's nodes as the picture draws it: its box in the node's own space.
struct Model {
  RTFMatrix4x4 toLocal;
  RTFVector3D min, max;
};

// A wall of a room: drawn facing the room's inside only, from the floor to the top of its room's
// shell.
struct Wall {
  RTFVector2D a, b;  // the inside lies on the left of a to b
  float height;
};

float Cross(const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

struct Press {
  std::string room;
  RTFVector3D point;
  int32_t x, y;
};

class FloorClickGrid : public EnvironmentTest, public ::testing::WithParamInterface<Width> {
 protected:
  std::filesystem::path Store() const override { return tesk::BuildPath(SAMPLE_STORE); }
  std::vector<std::u16string> Fonts() const override { return {}; }  // the store's own
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Walker", kWalkerSource}}; }

  void SetUp() override {
    EnvironmentTest::SetUp();
    if (HasFatalFailure()) return;
    GiveWindow(GetParam().option, GetParam().width, GetParam().height);
    ASSERT_TRUE(Load());
    game::GamePrivateData& game = record();
    ASSERT_TRUE(core().GetFirstInstanceByString(nullptr, kivo::rasterizer::kClassName, &game.rasterizer, 1, nullptr));
    game.library->started = 1;
    game.ScreenMode = game::ScreenWorld;
    ASSERT_TRUE(kivo::ListCreate(&game.lists.actorList));
    ASSERT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, body_.out(), 0, 0));
    player_.BodyNode = body_.get();
    ASSERT_TRUE(kivo::ListAppend(game.lists.actorList, &player_));
    walker_ = NewObjectOf(u"Walker");
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), walker_, u"Switchboard", 0));
    game.playerObject = walker_;
    game.firstActor = &player_;
    CollectTheScene();
  }
  void TearDown() override {
    game::GamePrivateData& game = record();
    game.library->started = 0;
    game.firstActor = nullptr;
    game.playerObject = nullptr;
    if (game.lists.actorList) kivo::ListClear(game.lists.actorList);
    body_.Reset();
    EnvironmentTest::TearDown();
  }

  // The rooms the doctor walks in (those with a walking group), their walls and every model their
  // nodes and the nodes below them carry.
  void CollectTheScene() {
    uint32_t count = 0;
    ASSERT_TRUE(tesk::scene_tree::GetRoomCount(record().sceneTree, &count));
    for (uint32_t i = 0; i < count; ++i) {
      kivo::InstanceRef r;
      ASSERT_TRUE(tesk::scene_tree::GetRoomN(record().sceneTree, i, r.out()));
      int32_t group = -1;
      if (room::GetPathfindingGroup(r.get(), &group) && group > 0) rooms_.push_back(r.get());
      CollectWalls(r.get());
      kivo::List* nodes = nullptr;
      ASSERT_TRUE(room::GetNodeList(r.get(), &nodes));
      for (RTInstance n : kivo::ListItems<RTInstanceRecord>(nodes)) CollectModels(n);
    }
    ASSERT_FALSE(rooms_.empty());
  }
  void CollectWalls(RTInstance r) {
    const RTFVector3D* outline = nullptr;
    uint32_t points = 0, word = 0, flags = 0;
    const RTBool* walls = nullptr;
    kivo::InstanceRef shell, model;
    RTFVector3D min{}, max{};
    if (!room::GetFootprint(r, &outline, &points, &word) || !room::GetWalls(r, &walls, &flags) || !walls ||
        !room::GetBoundsNode(r, shell.out()) || !shell.get() || !node::GetEntity(shell.get(), model.out()) ||
        !model.get() || !kivo::renderable::GetBoundingBox(model.get(), &min, &max))
      return;
    float area = 0;
    for (uint32_t i = 0; i < points; ++i)
      area += Cross({0, 0}, {outline[i].x, outline[i].z}, {outline[(i + 1) % points].x, outline[(i + 1) % points].z});
    for (uint32_t i = 0; i < points && i < flags; ++i) {
      if (!walls[i]) continue;
      RTFVector2D a{outline[i].x, outline[i].z}, b{outline[(i + 1) % points].x, outline[(i + 1) % points].z};
      if (area < 0) std::swap(a, b);
      walls_.push_back(Wall{a, b, max.y});
    }
  }
  void CollectModels(RTInstance n) {
    kivo::InstanceRef model;
    const RTFMatrix4x4* toLocal = nullptr;
    Model m{};
    if (node::GetEntity(n, model.out()) && model.get() && kivo::renderable::GetBoundingBox(model.get(), &m.min, &m.max) &&
        node::GetInverseWorldMatrix(n, &toLocal) && toLocal) {
      m.toLocal = *toLocal;
      models_.push_back(m);
    }
    kivo::InstanceRef child;
    if (!node::GetFirstChild(n, child.out())) return;
    while (child.get()) {
      CollectModels(child.get());
      kivo::InstanceRef next;
      if (!node::GetNextSibling(child.get(), next.out())) break;
      child = std::move(next);
    }
  }

  // The camera follows the player standing at the point, as the frame moves it.
  void StandAt(const RTFVector3D& at) {
    ASSERT_TRUE(node::SetTranslation(body_.get(), &at));
    RTFMatrix4x4 identity;
    kivo::Mat4Identity(&identity);
    ASSERT_TRUE(node::ApplyParentMatrix(body_.get(), &identity));
    clock_ += 16;
    game::UpdateCameraFrame(record(), clock_);
    ASSERT_TRUE(tesk::scene_tree::UpdateTransforms(record().sceneTree, clock_));
    const RTFMatrix4x4* world = nullptr;
    const RTFMatrix4x4* view = nullptr;
    ASSERT_TRUE(node::GetWorldMatrix(record().environment.cameraNode, &world) && world);
    ASSERT_TRUE(node::GetInverseWorldMatrix(record().environment.cameraNode, &view) && view);
    eye_ = RTFVector3D{world->m[3][0], world->m[3][1], world->m[3][2], 0};
    view_ = *view;
    fieldOfView_ = record().environment.fieldOfView;
  }

  // The pixel the point lies under: the lens looks along its node's -z over its field of view high,
  // the aspect's share of it wide.
  bool PixelOf(const RTFVector3D& p, double* x, double* y) const {
    RTFVector3D c{};
    kivo::Mat4TransformPoint(view_, p, &c);
    if (c.z >= 0) return false;
    const double half = std::tan(double{fieldOfView_} / 2);
    const double w = GetParam().width, h = GetParam().height;
    *x = w / 2 * (1 + c.x / -c.z / (half * w / h));
    *y = h / 2 * (1 - c.y / -c.z / half);
    return true;
  }

  // Whether the picture shows the floor at p: no wall faces the eye in front of it, below its top,
  // and no model stands on the way.
  bool Shown(const RTFVector3D& p) const {
    const RTFVector3D along{p.x - eye_.x, p.y - eye_.y, p.z - eye_.z, 0};
    const RTFVector2D e{eye_.x, eye_.z}, q{p.x, p.z};
    for (const Wall& w : walls_) {
      const float de = Cross(w.a, w.b, e), dq = Cross(w.a, w.b, q);
      // Seen from behind the wall is not drawn; a point on the eye's side lies before it.
      if (de <= 0 || dq >= 0) continue;
      const float s = de / (de - dq);  // where the way crosses the wall's line
      if (s >= 1.0f) continue;
      const RTFVector2D at{e.x + (q.x - e.x) * s, e.y + (q.y - e.y) * s};
      const float length = std::hypot(w.b.x - w.a.x, w.b.y - w.a.y);
      const float u = ((at.x - w.a.x) * (w.b.x - w.a.x) + (at.y - w.a.y) * (w.b.y - w.a.y)) / (length * length);
      if (u * length < -kClearance || u * length > length + kClearance) continue;
      if (eye_.y + along.y * s < w.height + kClearance) return false;
    }
    for (const Model& m : models_) {
      RTFVector3D origin{}, direction{};
      kivo::Mat4TransformPoint(m.toLocal, eye_, &origin);
      kivo::Mat4RotateVector(m.toLocal, along, &direction);
      const RTFVector3D min{m.min.x - kClearance, m.min.y - kClearance, m.min.z - kClearance, 0};
      const RTFVector3D max{m.max.x + kClearance, m.max.y + kClearance, m.max.z + kClearance, 0};
      float t = 0;
      if (kivo::IntersectRayBox(origin, direction, min, max, &t) && t < 1.0f) return false;
    }
    return true;
  }

  std::string RoomName(RTInstance r) {
    char16_t name[256] = {};
    core().GetInstanceName(nullptr, r, name, 256);
    return platform::ToUtf8(name);
  }

  // The grid points of the rooms' floors that the picture shows, each with its pixel.
  std::vector<Press> ShownPoints() {
    std::vector<Press> presses;
    for (RTInstance r : rooms_) {
      RTFVector3D min{}, max{};
      if (!room::GetBoundingBox(r, &min, &max)) continue;
      for (float x = min.x + kGridStep / 2; x < max.x; x += kGridStep)
        for (float z = min.z + kGridStep / 2; z < max.z; z += kGridStep) {
          const RTFVector3D p{x, 0, z, 0};
          double px = 0, py = 0;
          if (room::ContainsPoint(r, &p) != kRTSuccess || !PixelOf(p, &px, &py) || !Shown(p)) continue;
          const auto ix = static_cast<int32_t>(std::lround(px)), iy = static_cast<int32_t>(std::lround(py));
          if (ix < 0 || iy < 0 || ix >= int32_t(GetParam().width) || iy >= int32_t(GetParam().height)) continue;
          presses.push_back(Press{RoomName(r), p, ix, iy});
        }
    }
    return presses;
  }

  float Real(const char16_t* name) {
    Cell value{};
    EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), walker_, name, scripting::kWholeAttribute,
                                               varno::kTypeReal, &value));
    return value.value.real;
  }

  // The press at its pixel; what went wrong, or nothing.
  std::string Pressed(const Press& press) {
    SetNumber(walker_, u"picks", 0);
    kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, press.x, press.y);
    RunOnePass(walker_);
    const int32_t picks = Number(walker_, u"picks");
    std::ostringstream fault;
    if (picks != 1) {
      fault << "no floor point";
      return fault.str();
    }
    const RTFVector3D got{Real(u"px"), Real(u"py"), Real(u"pz"), 0};
    double x = 0, y = 0;
    if (std::fabs(got.y) > 1e-4f || std::hypot(got.x - press.point.x, got.z - press.point.z) > kSamePoint ||
        !PixelOf(got, &x, &y) || std::hypot(x - press.x, y - press.y) > kSamePixel)
      fault << "the floor point <" << got.x << ", " << got.y << ", " << got.z << ">";
    return fault.str();
  }

  std::vector<RTInstance> rooms_;
  std::vector<Wall> walls_;
  std::vector<Model> models_;
  kivo::InstanceRef body_;
  RTTeskActorWrapper player_{};
  scripting::Symbol walker_ = nullptr;
  uint32_t clock_ = 1000;
  RTFVector3D eye_{};
  RTFMatrix4x4 view_{};
  float fieldOfView_ = 0;
};

TEST_P(FloorClickGrid, EveryFloorPointThePictureShowsIsPickedUnderItsPixel) {
  std::vector<std::string> faults;
  size_t pressed = 0;
  for (const char* camera : {"at rest", "zoomed out"}) {
    if (std::string(camera) == "zoomed out") {
      ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kMouseWheel, 0, 0, -14 * kWheelNotch), kRTSuccess);
      ASSERT_EQ(record().cameraZoom, record().cameraZoomMax) << "as far out as the wheel goes";
    }
    for (RTInstance standing : rooms_) {
      RTFVector3D min{}, max{};
      ASSERT_TRUE(room::GetBoundingBox(standing, &min, &max));
      ASSERT_NO_FATAL_FAILURE(StandAt(RTFVector3D{(min.x + max.x) / 2, 0, (min.z + max.z) / 2, 0}));
      const std::vector<Press> presses = ShownPoints();
      EXPECT_FALSE(presses.empty()) << RoomName(standing) << ", " << camera;
      for (const Press& press : presses) {
        ++pressed;
        const std::string fault = Pressed(press);
        if (fault.empty()) continue;
        std::ostringstream line;
        line << camera << ", standing in " << RoomName(standing) << ": (" << press.x << ", " << press.y << ") over "
             << press.room << " <" << press.point.x << ", " << press.point.z << ">: " << fault;
        faults.push_back(line.str());
      }
    }
  }
  std::ostringstream shown;
  for (size_t i = 0; i < faults.size() && i < 40; ++i) shown << faults[i] << "\n";
  EXPECT_EQ(faults.size(), 0u) << "of " << pressed << " presses:\n" << shown.str();
}

INSTANTIATE_TEST_SUITE_P(Widths, FloorClickGrid, ::testing::Values(Width{0, 1024, 768}, Width{800, 800, 600}),
                         [](const ::testing::TestParamInfo<Width>& info) {
                           return std::to_string(info.param.width);
                         });

}  // namespace
