/*
 * Shared helpers for the scene tests: byte builders for 32-bit counts, UTF-16 strings and float
 * vectors, and a SceneTest fixture that installs the scene components and creates trees, folders,
 * rooms and nodes through the core. The make helpers check each core call with EXPECT_EQ and
 * return the reference either way, so a failed creation fails the test without stopping it. The
 * remaining helpers read back reference counts, names, paths, stream bytes and the host's debug
 * log.
 */
#include "scene_test.h"

#include <cstring>

#include "build_paths.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/stream_calls.h"
#include "tesk/scene/scene_tree_calls.h"

namespace scenetest {

using namespace kivo;

namespace {

// The components every scene test host stages, in this order.
constexpr std::string_view kSceneComponents[] = {"RTEditable",    "RTRenderable",    "RTSceneNode", "RTTeskSceneNode",
                                                 "RTBrellinRoom", "RTTeskSceneTree", "RTVarno"};
// Buffer size, in UTF-16 units, for NameOf and PathOf.
constexpr uint32_t kNameUnits = 512;

}  // namespace

// The four bytes of value in the host's byte order, as memcpy copies them.
std::string U32(uint32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

// A 32-bit count of UTF-16 units, then each unit low byte first, then a two-byte zero that the
// count leaves out. Empty text is the zero count alone. Example: u"Ab" gives 02 00 00 00, 41 00,
// 62 00, 00 00, for 10 bytes.
std::string WString(std::u16string_view text) {
  std::string bytes = U32(static_cast<uint32_t>(text.size()));
  if (text.empty()) return bytes;
  for (char16_t unit : text) bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes + std::string(2, '\0');
}

// Twelve bytes: x, y and z as 32-bit floats in host byte order, with no fourth component.
std::string Vector(float x, float y, float z) {
  std::string bytes;
  for (float v : {x, y, z}) bytes.append(reinterpret_cast<const char*>(&v), 4);
  return bytes;
}

RTFVector3D At(float x, float y, float z) { return RTFVector3D{x, y, z, 0.0f}; }

// Stages the scene components and links the rasterizer build into the host as
// components/rtrasterizer.so. It adds the game component only when WithGame says so, and calls
// InstallMore last so that subclasses add to a full set. create_symlink throws if the link already
// exists, so this can run only once per host root.
void SceneTest::InstallComponents(tesk::testing::CoreHost& host) {
  for (std::string_view name : kSceneComponents) host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  std::filesystem::create_symlink(tesk::BuildPath(RASTERIZER_PIX), host.root() / "components/rtrasterizer.so");
  if (WithGame()) host.InstallComponent(tesk::BuildPath(GAME_STANDIN));
  InstallMore(host);
}

std::filesystem::path SceneTest::FixtureComponent(const char* name) {
  return tesk::BuildPath(SCENE_FIXTURE_DIR) / (std::string(name) + ".so");
}

InstanceRef SceneTest::MakeTree() {
  InstanceRef tree;
  EXPECT_EQ(core().CreateInstanceByString(nullptr, tesk::scene_tree::kClassName, tree.out(), 0, 1), kRTSuccess);
  return tree;
}

InstanceRef SceneTest::MakeFolder(const char16_t* name) {
  InstanceRef folder;
  EXPECT_EQ(core().CreateInstanceByString(nullptr, u"RTComponent", folder.out(), 0, 0), kRTSuccess);
  EXPECT_EQ(core().SetInstanceName(nullptr, folder.get(), name), kRTSuccess);
  return folder;
}

// A null className makes a room of room::kClassName. The footprint is the box's x-z rectangle at y
// 0, with corners (min x, min z), (max x, min z), (max x, max z), (min x, max z). The box keeps
// min and max as given.
InstanceRef SceneTest::MakeRoom(const char16_t* name, RTFVector3D min, RTFVector3D max, RTInstance parent,
                                const char16_t* className) {
  InstanceRef room;
  EXPECT_EQ(core().CreateInstanceByString(parent, className ? className : room::kClassName, room.out(), 0, 0),
            kRTSuccess);
  EXPECT_EQ(core().SetInstanceName(nullptr, room.get(), name), kRTSuccess);
  const RTFVector3D footprint[] = {At(min.x, 0, min.z), At(max.x, 0, min.z), At(max.x, 0, max.z), At(min.x, 0, max.z)};
  EXPECT_EQ(room::SetBoundingBox(room.get(), &min, &max), kRTSuccess);
  EXPECT_EQ(room::SetFootprint(room.get(), footprint, 4), kRTSuccess);
  return room;
}

// The local matrix is the identity moved to at, so the node sits there unrotated.
InstanceRef SceneTest::MakeNode(const char16_t* name, RTFVector3D at, RTInstance parent) {
  InstanceRef node;
  EXPECT_EQ(core().CreateInstanceByString(parent, tesk_scene_node::kClassName, node.out(), 0, 0), kRTSuccess);
  EXPECT_EQ(core().SetInstanceName(nullptr, node.get(), name), kRTSuccess);
  RTFMatrix4x4 placement;
  Mat4Identity(&placement);
  Mat4SetTranslation(&placement, at);
  EXPECT_EQ(scene_node::SetLocalMatrix(node.get(), &placement), kRTSuccess);
  return node;
}

// The call's result is ignored, so a failed lookup reads as 0.
uint32_t SceneTest::RefCount(RTInstance instance) {
  uint32_t count = 0;
  core().GetRefCount(nullptr, instance, &count);
  return count;
}

// The zeroed buffer yields an empty name if the call writes nothing.
std::u16string SceneTest::NameOf(RTInstance instance) {
  char16_t buffer[kNameUnits] = {};
  core().GetInstanceName(nullptr, instance, buffer, kNameUnits);
  return buffer;
}

std::u16string SceneTest::PathOf(RTInstance instance) {
  char16_t buffer[kNameUnits] = {};
  core().GetInstancePath(nullptr, instance, buffer, kNameUnits);
  return buffer;
}

InstanceRef SceneTest::StreamOf(const std::string& bytes) {
  InstanceRef stream;
  EXPECT_EQ(memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), stream.out()), kRTSuccess);
  return stream;
}

std::string SceneTest::Contents(RTInstance stream) {
  uint32_t size = 0;
  const uint8_t* data = nullptr;
  if (!stream::GetSize(stream, &size) || !memory_stream::GetBuffer(stream, &data)) return "<none>";
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Streams instance out at stage into a fresh, empty memory stream. Returns "<failed>" when
// StreamOut reports failure.
std::string SceneTest::StreamedOut(RTInstance instance, uint32_t stage) {
  InstanceRef stream = StreamOf("");
  return component::StreamOut(instance, stage, stream.get()) ? Contents(stream.get()) : "<failed>";
}

bool SceneTest::Logged(const std::string& text) const { return host_.DebugLog().find(text) != std::string::npos; }

// Counts non-overlapping matches, because each search resumes after the end of the last match. For
// example, "aa" in "aaa" counts once.
size_t SceneTest::Occurrences(const std::string& text) const {
  const std::string log = host_.DebugLog();
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace scenetest
