/*
 * Loads the scene tree named by kTreePath, builds the game's minimap overlay over it and places
 * one script-backed actor for each kStanding entry. It then draws the minimap to PNGs and prints
 * what the game's minimap state holds after each picture. MiniMapScene owns everything handed to
 * the game (the tree, the scene nodes and the actor wrappers) and must outlive Pictures, which
 * only drives the HUD hooks and reads the record. Levels must run before HoveredAndFlashing:
 * Levels leaves level 1 selected, and GroundRoom looks for a level-1 entry.
 */
#include "minimap_view.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <utility>
#include <vector>

#include "kivo/actor/actor_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/module_core.h"
#include "minimap_mapping.h"
#include "platform/utf.h"
#include "script_stage.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"

namespace hudview {

namespace {

namespace game = tesk::game;
namespace node = kivo::scene_node;

constexpr char16_t kTreePath[] = u"Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";
// The screen rectangle the minimap is drawn into spans x 20 to 420 and y 20 to 320, with its
// centre at (220, 170); Picks and GroundRoom aim the pointer from these values.
constexpr float kLeft = 20, kTop = 20, kWidth = 400, kHeight = 300;

// The severity the minimap colours a patient's square by.
constexpr char kSquaresSource[] = R"(Thing is nothing;

attributes
{
  problem_severity is number;
}

method constructor()
{
}
)";

// A character of each kind the minimap tells apart, standing on the ground floor.
struct Standing {
  // Copied into the actor wrapper's AvoidPriority once the actor is registered.
  int32_t kind;
  int32_t severity;
  // World X and Z of the character's scene node; its Y is always 0.
  float x, z;
};
// Five characters: kinds 0 and 1 at severity 0, two of kind 2 at severities 7 and 10, and one of
// kind -1.
constexpr Standing kStanding[] = {{0, 0, -4, -8}, {1, 0, 3, -12}, {2, 7, -8, -14}, {2, 10, 6, -6}, {-1, 0, 0, -18}};

// Owns the tree reference, the scene nodes and the actor wrappers. The deques keep each element at
// a fixed address as more are appended, which matters because the game holds pointers to the
// wrappers.
class MiniMapScene {
 public:
  explicit MiniMapScene(HudGame& hud) : hud_(hud), stage_(hud) {}
  // Actors are removed while their wrappers still exist. The record's tree pointer is cleared
  // before tree_ lets go of the tree, since members are destroyed only after this body runs.
  ~MiniMapScene() {
    for (RTTeskActorWrapper& wrapper : wrappers_)
      kivo::CallMethod(hud_.instance(), game::kLevel, game::kRemoveActor, &wrapper);
    hud_.record().sceneTree = nullptr;
  }

  // Fails with a reason in error when the tree is missing, the overlay cannot be built or the
  // script stage does not start. Later steps are skipped after the first failure, and whatever was
  // already made is undone by the destructor.
  bool Build(std::string* error) {
    CoreTable& core = *kivo::ModuleCore();
    if (!core.GetInstanceByName(nullptr, kTreePath, tree_.out(), 0) || !tree_.get()) {
      *error = "the sample's store holds no scene tree at Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";
      return false;
    }
    tesk::scene_tree::LoadScenarioN(tree_.get(), tesk::scene_tree::kAllScenarios);
    tesk::scene_tree::UpdateQuadTree(tree_.get());
    // The tree is placed in the record before the overlay is loaded, and the overlay gets the same
    // 400 by 300 size the pictures are drawn at.
    hud_.record().sceneTree = tree_.get();
    if (!hud_.record().hudHooks.LoadMiniMapOverlay(hud_.instance(), 0, 0, 400, 300)) {
      *error = "the game cannot build its minimap";
      return false;
    }
    // The stage must be started before any Place, because each placed character needs a script
    // object that holds problem_severity.
    if (!stage_.Start(kSquaresSource, error)) return false;
    for (const Standing& standing : kStanding) Place(core, standing);
    return true;
  }

 private:
  // Each character gets a new scene node at (x, 0, z) with an identity parent matrix, a script
  // object holding its severity, and a wrapper registered with the game. nodes_ keeps the node
  // reference alive for as long as the wrapper points at it.
  void Place(CoreTable& core, const Standing& standing) {
    kivo::InstanceRef& root = nodes_.emplace_back();
    core.CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, root.out(), 0, 1);
    const RTFVector3D at{standing.x, 0.0f, standing.z, 1.0f};
    RTFMatrix4x4 identity;
    kivo::Mat4Identity(&identity);
    node::SetTranslation(root.get(), &at);
    node::ApplyParentMatrix(root.get(), &identity);
    const varno::scripting::Symbol object = stage_.New();
    stage_.Number(object, u"problem_severity", standing.severity);
    RTTeskActorWrapper& wrapper = wrappers_.emplace_back();
    wrapper.ScriptObject = object;
    wrapper.RootNode = root.get();
    game::call::AddActor(hud_.instance(), &wrapper);
    wrapper.AvoidPriority = standing.kind;
    wrapper.Visible = 1;
  }

  HudGame& hud_;
  ScriptStage stage_;
  kivo::InstanceRef tree_;
  std::deque<kivo::InstanceRef> nodes_;
  std::deque<RTTeskActorWrapper> wrappers_;
};

// Null becomes an empty string, so names and tool tips the game has not set print as empty.
std::string Text(const char16_t* text) { return platform::ToUtf8(text ? text : u""); }

uint32_t RoomsOfLevel(const game::MiniMapState& state) {
  uint32_t rooms = 0;
  // Counts entries on the selected level that have at least one outline; each match adds its bool
  // as 1.
  for (const game::MiniMapEntry& entry : state.entries) rooms += entry.level == state.level && !entry.polygons.empty();
  return rooms;
}

// The first ground-floor entry with a floor, and the screen point over the middle of its first
// outline's points.
game::MiniMapEntry* GroundRoom(game::MiniMapState& state, float* x, float* y, float scale, const float* centre) {
  // scale is world units per pixel, so a point maps to the rectangle's centre plus its offset from
  // the map centre divided by scale. For example, the outline (0,0),(4,0),(4,2),(0,2) averages to
  // (2,1); with centre (0,0) and scale 0.1 that gives screen (240, 180).
  for (game::MiniMapEntry& entry : state.entries) {
    if (entry.level != 1 || entry.polygons.empty() || entry.polygons[0].empty()) continue;
    float wx = 0, wz = 0;
    for (const RTFVector2D& point : entry.polygons[0]) {
      wx += point.x;
      wz += point.y;
    }
    const auto n = static_cast<float>(entry.polygons[0].size());
    *x = kLeft + kWidth / 2 + (wx / n - centre[0]) / scale;
    *y = kTop + kHeight / 2 + (wz / n - centre[1]) / scale;
    return &entry;
  }
  // Null, with x and y left untouched, when no level-1 entry has a non-empty first outline.
  return nullptr;
}

class Pictures {
 public:
  Pictures(HudGame& hud, std::filesystem::path folder, std::string* error)
      : hud_(hud), folder_(std::move(folder)), error_(error) {}

  bool Levels() {
    // The ground floor last: the hovered and flashing pictures show it.
    for (int32_t level : {0, 2, 1}) {
      hooks().SelectMiniMapLevel(hud_.instance(), level);
      // Each picture is taken right after its level is selected, so the printed room count is for
      // that level.
      if (!Shot("minimap-level-" + std::to_string(level), false)) return false;
    }
    return true;
  }

  // Hovers the room that GroundRoom finds, for a picture with its tool tip. It then moves the
  // pointer to (0, 0), outside the drawn rectangle, to clear the hover, and flashes the room for
  // one picture per phase. With no room it still runs the fixed picks and counts as success.
  bool HoveredAndFlashing() {
    game::GamePrivateData& record = hud_.record();
    float x = 0, y = 0;
    game::MiniMapEntry* room = GroundRoom(record.miniMap, &x, &y, record.miniMapScale, record.miniMapCenter);
    if (!room) {
      std::printf("minimap: no ground-floor room to hover\n");
      Picks({});
      return true;
    }
    hooks().UpdateMiniMapHover(hud_.instance(), x, y);
    if (!Shot("minimap-hovered", true)) return false;
    hooks().UpdateMiniMapHover(hud_.instance(), 0, 0);
    room->flash = 1;
    for (uint32_t phase : {0u, 1u}) {
      // The phase just begun: falling from 2.5 times the colour, or rising from the colour itself.
      uint32_t now = 0;
      kivo::ModuleCore()->GetTime(nullptr, &now);
      room->flashPhase = phase;
      room->phaseTime = static_cast<float>(now) * 0.001f;
      if (!Shot("minimap-flash-" + std::to_string(phase), false)) return false;
    }
    // The flash is switched off before picking, so the room is left as it was found.
    room->flash = 0;
    Picks({{x, y}});
    return true;
  }

 private:
  const game::HudHooks& hooks() { return hud_.record().hudHooks; }

  // Draws the minimap into name.png inside folder_. The tool tip is drawn only when tip is set,
  // the game has tooltip text and the popup hook exists. After a picture is written, prints the
  // scale, the centre, the room count and the name of every hovered or flashing entry.
  bool Shot(const std::string& name, bool tip) {
    game::GamePrivateData& record = hud_.record();
    const std::string png = (folder_ / (name + ".png")).string();
    const bool drawn = hud_.Picture(
        png,
        [&] {
          hooks().DrawMiniMap(hud_.instance(), kLeft, kTop, kWidth, kHeight);
          if (tip && record.tooltipText && hooks().DrawMouseOverPopUp)
            hooks().DrawMouseOverPopUp(record.rasterizer, record.tooltipX, record.tooltipY, record.tooltipWidth,
                                       record.tooltipText);
        },
        error_);
    if (!drawn) return false;
    std::printf("%s scale %g centre %g %g rooms %u", name.c_str(), record.miniMapScale, record.miniMapCenter[0],
                record.miniMapCenter[1], RoomsOfLevel(record.miniMap));
    for (const game::MiniMapEntry& entry : record.miniMap.entries)
      if (entry.hovered || entry.flash) std::printf(" %s %s", entry.hovered ? "hovered" : "flashing", Text(entry.name).c_str());
    if (tip) std::printf(" tip \"%s\" at %d %d", Text(record.tooltipText).c_str(), record.tooltipX, record.tooltipY);
    std::printf("\n");
    return true;
  }

  // The rectangle's centre and top-left corner, a point outside it, and the points given.
  void Picks(std::vector<std::pair<float, float>> more) {
    // (900, 700) lies to the right of and below the 20..420 by 20..320 rectangle.
    std::vector<std::pair<float, float>> points = {{kLeft + kWidth / 2, kTop + kHeight / 2}, {kLeft, kTop}, {900, 700}};
    points.insert(points.end(), more.begin(), more.end());
    game::GamePrivateData& record = hud_.record();
    for (const auto& [x, y] : points) {
      // Hover is updated at each point before picking, so the hovered names printed belong to that
      // point; world starts zeroed for every point.
      hooks().UpdateMiniMapHover(hud_.instance(), x, y);
      const RTSuccess picked = hooks().PickMiniMapPosition(hud_.instance(), x, y);
      RTFVector3D world{};
      game::MiniMapWorldPoint(record.miniMap, x, y, &world);
      std::printf("pick %g %g -> %u at %.2f %.2f %.2f hovered", x, y, picked, world.x, world.y, world.z);
      for (const game::MiniMapEntry& entry : record.miniMap.entries)
        if (entry.hovered) std::printf(" \"%s\"", Text(entry.name).c_str());
      std::printf("\n");
    }
  }

  HudGame& hud_;
  std::filesystem::path folder_;
  std::string* error_;
};

}  // namespace

// The folder is made before the scene is built. scene is declared before pictures, so its
// destructor, which unregisters the actors, runs after the pictures are done, including on an
// early return.
bool DrawMiniMapPictures(HudGame& hud, const std::string& folder, std::string* error) {
  if (!MakePictureFolder(folder, error)) return false;
  MiniMapScene scene(hud);
  if (!scene.Build(error)) return false;
  Pictures pictures(hud, folder, error);
  return pictures.Levels() && pictures.HoveredAndFlashing();
}

}  // namespace hudview
