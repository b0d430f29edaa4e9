/*
 * Test scaffolding for mesh components: free helpers build small shapes (a unit box whose six
 * faces each own four vertices as one strip, and a quad of two triangles), encode primitives as
 * stream bytes, or create them through the rasterizer and add them to a poly model. MeshTest
 * installs the mesh components and links the rasterizer build into the component directory. It
 * looks up the rasterizer once the core has started and records in held_ every instance that New
 * and NewMaterial create. TearDown releases held_ in reverse creation order and then the
 * rasterizer; Release drops an instance early and takes it out of held_.
 */
#include "mesh_fixture.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "build_paths.h"
#include "kivo/material/material_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/matrix.h"

namespace meshtest {

using namespace kivo;
namespace r = kivo::rasterizer;

// The fourth component is always 0.
RTFVector3D V(float x, float y, float z) { return RTFVector3D{x, y, z, 0}; }

// Starts from the identity, so the only change is the translation by (x, y, z).
RTFMatrix4x4 Translation(float x, float y, float z) {
  RTFMatrix4x4 m;
  Mat4Identity(&m);
  Mat4SetTranslation(&m, V(x, y, z));
  return m;
}

// Spans the unit cube from (0, 0, 0) to (1, 1, 1) with 24 vertices, since no face shares a corner
// with another, and six four-index strips of two triangles each, 12 triangles in all.
Shape SplitBox() {
  // Each face's corners in strip order: top left, bottom left, top right, bottom right.
  const float corners[6][4][3] = {
      {{0, 1, 1}, {0, 0, 1}, {1, 1, 1}, {1, 0, 1}},  // +z
      {{1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}},  // -z
      {{1, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 0, 0}},  // +x
      {{0, 1, 0}, {0, 0, 0}, {0, 1, 1}, {0, 0, 1}},  // -x
      {{0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1}},  // +y
      {{0, 0, 1}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}},  // -y
  };
  Shape box;
  for (const auto& face : corners) {
    // Index of this face's first corner, read before its corners are pushed: 0 for +z, 4 for -z, 8
    // for +x, so the third face's strip is {8, 9, 10, 11}.
    const auto first = static_cast<uint32_t>(box.vertices.size());
    for (const auto& c : face) box.vertices.push_back(V(c[0], c[1], c[2]));
    box.strips.push_back({first, first + 1, first + 2, first + 3});
  }
  return box;
}

// Unit square in the z = 0 plane as six indices, triangles (0, 1, 2) and (0, 2, 3) sharing the
// diagonal from vertex 0 to vertex 2.
Shape Quad() { return Shape{{V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, {}, {{0, 1, 2, 0, 2, 3}}}; }

// RTLD_NOLOAD only reports whether the mesh component is already in the process and never loads
// it; the dlclose undoes the reference a successful dlopen adds.
bool MeshLibraryLoaded() {
  void* library = dlopen(tesk::testing::CoreHost::StagedComponent("RTPolyModel").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

void WritePrimitive(tesk::testing::StreamBytes& bytes, uint32_t kind, uint32_t material, const Indices& indices) {
  // A triangle list's count is its triangles and any other kind's is its indices: six list indices
  // give 2, a four-index strip gives 4.
  const auto count = static_cast<uint32_t>(kind == r::kTriangleList ? indices.size() / 3 : indices.size());
  // Kind, material and count precede the raw indices, each written as a 32-bit value.
  bytes.U32(kind).U32(material).U32(count);
  for (uint32_t index : indices) bytes.U32(index);
}

RTPrimitive* NewPrimitive(RTInstance rasterizer, uint32_t kind, uint32_t material, const Indices& indices) {
  RTPrimitive* primitive = nullptr;
  // Same count rule as WritePrimitive; the list is resized to it before the indices are copied in.
  const auto count = static_cast<uint32_t>(kind == r::kTriangleList ? indices.size() / 3 : indices.size());
  EXPECT_EQ(r::CreatePrimitive(rasterizer, kind, &primitive), kRTSuccess);
  EXPECT_EQ(r::ResizePrimitiveList(rasterizer, primitive, count), kRTSuccess);
  std::copy(indices.begin(), indices.end(), primitive->indices);
  primitive->materialIndex = material;
  return primitive;
}

// Every primitive gets material index 0 whatever materials are given, and strips are added before
// lists; the ASSERTs return from Fill at the first failure, leaving the mesh partly filled.
void Fill(RTInstance rasterizer, RTInstance mesh, const Shape& shape, const std::vector<RTInstance>& materials) {
  ASSERT_EQ(poly_model::SetVectorListF(mesh, shape.vertices.data(), static_cast<uint32_t>(shape.vertices.size())),
            kRTSuccess);
  ASSERT_EQ(poly_model::SetMaterialList(mesh, materials.data(), static_cast<uint32_t>(materials.size())), kRTSuccess);
  for (const Indices& strip : shape.strips) {
    RTPrimitive* primitive = NewPrimitive(rasterizer, r::kTriangleStrip, 0, strip);
    ASSERT_EQ(poly_model::AddPrimitive(mesh, r::kTriangleStrip, primitive), kRTSuccess);
  }
  for (const Indices& list : shape.lists) {
    RTPrimitive* primitive = NewPrimitive(rasterizer, r::kTriangleList, 0, list);
    ASSERT_EQ(poly_model::AddPrimitive(mesh, r::kTriangleList, primitive), kRTSuccess);
  }
}

void MeshTest::InstallComponents(tesk::testing::CoreHost& host) {
  for (const char* name : {"RTRenderable", "RTPolyModel", "RTMaterial", "RTStaticLitMesh"})
    host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  // The rasterizer build is linked, not installed, as components/rtrasterizer.so under the host
  // root.
  std::filesystem::create_symlink(tesk::BuildPath(RASTERIZER_PIX), host.root() / "components/rtrasterizer.so");
}

void MeshTest::SetUp() {
  StartedCore::SetUp();
  // Skipped when the base setup failed fatally, leaving rasterizer_ null, which TearDown checks
  // before releasing it.
  if (!HasFatalFailure()) core().GetFirstInstanceByString(nullptr, r::kClassName, &rasterizer_, 1, nullptr);
}

void MeshTest::TearDown() {
  // Newest first, so each instance is released before any created ahead of it.
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) core().ReleaseInstance(nullptr, *it);
  held_.clear();
  if (rasterizer_) core().ReleaseInstance(nullptr, rasterizer_);
  StartedCore::TearDown();
}

RTInstance MeshTest::New(const char16_t* className) {
  RTInstance made = nullptr;
  // A failed creation prints the host's error log; only a non-null result is recorded for
  // TearDown.
  EXPECT_EQ(core().CreateInstanceByString(nullptr, className, &made, 0, 1), kRTSuccess) << host_.ErrorLog();
  if (made) held_.push_back(made);
  return made;
}

RTInstance MeshTest::NewMaterial(const char16_t* name) {
  RTInstance made = nullptr;
  EXPECT_EQ(core().CreateInstanceByString(nullptr, material::kClassName, &made, 0, name ? 0 : 1), kRTSuccess);
  if (name) {
    EXPECT_EQ(core().SetInstanceName(nullptr, made, name), kRTSuccess);
  }
  if (made) held_.push_back(made);
  return made;
}

RTInstance MeshTest::Rasterizer() { return rasterizer_; }

// Removes only the first matching entry from held_, so TearDown does not release it again, then
// releases it and nulls the caller's handle.
void MeshTest::Release(RTInstance& instance) {
  auto it = std::find(held_.begin(), held_.end(), instance);
  if (it != held_.end()) held_.erase(it);
  core().ReleaseInstance(nullptr, instance);
  instance = nullptr;
}

std::string MeshTest::StreamedOut(RTInstance mesh) {
  InstanceRef stream = tesk::testing::MemoryStreamWith("");
  // A failed stream-out yields the text <failed>, which never equals stored bytes, so the
  // comparison shows it.
  if (!component::StreamOut(mesh, component::kStreamWhole, stream.get())) return "<failed>";
  return tesk::testing::MemoryStreamBytes(stream.get());
}

RTSuccess MeshTest::StreamIn(RTInstance mesh, const std::string& bytes, uint32_t stage) {
  InstanceRef stream = tesk::testing::MemoryStreamWith(bytes);
  return component::StreamIn(mesh, stage, stream.get());
}

uint32_t MeshTest::RefCount(RTInstance instance) {
  uint32_t count = 0;
  core().GetRefCount(nullptr, instance, &count);
  return count;
}

// Counts matches that do not overlap: each search resumes after the end of the last match, so "aa"
// in "aaaa" counts 2, not 3.
size_t MeshTest::TimesLogged(const std::string& text) const {
  const std::string log = host_.DebugLog();
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace meshtest
