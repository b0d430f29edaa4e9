// The mesh's fixed-function draw path through the recording software rasterizer: the order of
// its calls, the groups of each stage and their material switches, the vertex colours under the
// ambient colour, lights and the colour multiplier, textures, the state put back when a texture
// fails, and the overlays.
#include <algorithm>
#include <cmath>

#include "host/stream_bytes.h"
#include "kivo/light/light_calls.h"
#include "kivo/material/material_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/matrix.h"
#include "mesh_draw_fixture.h"

namespace {

using namespace meshtest;
using namespace kivo;
namespace r = kivo::rasterizer;

// The quad's list primitive as GroupCalls returns it, with the serial number cut from after
// "primitive": two triangles over the indices 0, 1, 2 and 0, 2, 3.
const std::string kQuadList =
    "DrawPrimitive(primitive {kind 0x104, material 0, count 2, indices [6: 0, 1, 2, 0, 2, 3]}) -> 1";
// A group that draws without a texture selects unit 0 and turns its coordinate array and texturing
// off.
const Lines kUntextured = {"SelectTextureUnit(0) -> 1", "EnableTexCoordArray(0) -> 1", "EnableTexturing(0) -> 1"};
// The calls that end every draw, including a draw that fails or draws no group; tests compare the
// log's tail against them.
const Lines kPutBack = {"PopWorldMatrix() -> 1", "EnableTexturing(0) -> 1", "EnableTexCoordArray(0) -> 1",
                        "EnableColorArray(0) -> 1", "EnableBlending(0) -> 1"};

// Concatenates the parts in order, so an expected log can be built from named pieces.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The calls that draw the groups: those after the vertex colours are switched on, up to the
// model matrix popped; primitives without their serial numbers.
Lines GroupCalls(const Lines& lines) {
  // The first switch-on is the set-up's last call, so the group's own later switch-on stays in the
  // result. A log with no switch-on gives an empty result.
  const auto colours = std::find(lines.begin(), lines.end(), "EnableColorArray(1) -> 1");
  const auto pop = std::find(lines.begin(), lines.end(), "PopWorldMatrix() -> 1");
  Lines calls = colours < pop ? Lines(colours + 1, pop) : Lines{};
  for (std::string& call : calls) {
    const size_t serial = call.find("primitive ");
    // Erases from just after "primitive " through the next space. For "primitive 12 {kind", serial
    // + 10 lands on the "1" and the space is 2 further on. The erased length is 3, leaving
    // "primitive {kind".
    if (serial != std::string::npos) call.erase(serial + 10, call.find(' ', serial + 10) - serial - 9);
  }
  return calls;
}

size_t CountOf(const Lines& lines, const std::string& prefix) {
  // rfind at position 0 can only match at the start, so this counts the lines that begin with the
  // prefix.
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Compares each of the four channels within 1e-6, labelling any failure with where.
void ExpectColour(const RTFColorRGB& actual, const RTFColorRGB& expected, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f) << where;
  EXPECT_NEAR(actual.g, expected.g, 1e-6f) << where;
  EXPECT_NEAR(actual.b, expected.b, 1e-6f) << where;
  EXPECT_NEAR(actual.a, expected.a, 1e-6f) << where;
}

// The ambient colour for tests whose colours do not matter; under it, a plain quad's vertex
// colours come out as 0.1 in each channel.
constexpr RTFColorRGB kGrey{0.1f, 0.1f, 0.1f, 1.0f};

// Draws through the fixture's recording rasterizer; these helpers add a node at the identity and a
// material with a chosen alpha.
class MeshDrawing : public MeshDraw {
 protected:
  RTInstance Identity() {
    RTFMatrix4x4 identity;
    Mat4Identity(&identity);
    return NewNode(identity);
  }
  // The alpha setting decides which stage a group draws in, as the stage test shows.
  RTInstance Material(RTBool alpha = 0) {
    RTInstance made = New(material::kClassName);
    EXPECT_EQ(material::SetAlpha(made, alpha), kRTSuccess);
    return made;
  }
};

TEST_F(MeshDrawing, DrawsUnderItsNodesMatrixInTheAmbientColourThenPutsTheStateBack) {
  // Besides its list, the quad gets a strip primitive over the same four vertices. The log shows
  // the strips drawn first, as primitive 2, before the list, primitive 1.
  RTInstance quad = NewQuad(Material());
  ASSERT_EQ(
      poly_model::AddPrimitive(quad, r::kTriangleStrip, NewPrimitive(rasterizer(), r::kTriangleStrip, 0, {0, 1, 3, 2})),
      kRTSuccess);
  // The node's translation shows in the pushed matrix's last four entries, 5, 0, 0, 1; the ambient
  // colour fills every vertex colour.
  const Lines lines = Draw(quad, Frame(NewNode(Translation(5, 0, 0)), {0.25f, 0.5f, 0.75f, 1.0f}));
  // Set-up order: the vertices, the colour array off, texturing off on both units and unit 1's
  // coordinates off, then the ambient written to every vertex and the colour array switched on.
  const Lines setUp = {
      "PushWorldMatrix([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]) -> 1",
      "SetVertexArray([4: (0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]) -> 1",
      "EnableColorArray(0) -> 1",
      "SelectTextureUnit(1) -> 1",
      "EnableTexturing(0) -> 1",
      "EnableTexCoordArray(0) -> 1",
      "SelectTextureUnit(0) -> 1",
      "EnableTexturing(0) -> 1",
      "SetColorFromArray([3: 0.25, 0.5, 0.75]) -> 1",
      "SetColorArray([4: (0.25, 0.5, 0.75, 1), (0.25, 0.5, 0.75, 1), (0.25, 0.5, 0.75, 1), (0.25, 0.5, 0.75, 1)]) -> 1",
      "EnableColorArray(1) -> 1",
  };
  // One group: culling on because the material is one-sided, then its colour array on.
  const Lines group = {
      "EnableCulling(1) -> 1",
      "EnableColorArray(1) -> 1",
  };
  const Lines draws = {
      "DrawStrips([1: primitive 2 {kind 0x102, material 0, count 4, indices [4: 0, 1, 3, 2]}]) -> 1",
      "DrawPrimitive(primitive 1 {kind 0x104, material 0, count 2, indices [6: 0, 1, 2, 0, 2, 3]}) -> 1",
  };
  EXPECT_EQ(lines, Join({setUp, group, kUntextured, draws, kPutBack}));
}

TEST_F(MeshDrawing, EachStageDrawsItsGroupsWithTheirMaterialsSwitches) {
  struct Case {
    const char* description;
    RTBool alpha;
    RTBool deferred;
    RTBool visible;
    RTBool twoSided;
    float selfIllumination;
    Lines calls;
  };
  // The calls a lit, one-sided, untextured quad group makes; the blended case puts blending and
  // its blend function ahead of them.
  const Lines lit = Join({{"EnableCulling(1) -> 1", "EnableColorArray(1) -> 1"}, kUntextured, {kQuadList}});
  const Lines blended = {"EnableBlending(1) -> 1", "SetBlendFunc(0x302, 0x303) -> 1"};
  // Opaque groups draw only in the normal stage, and alpha groups only in the deferred one, with
  // blending. An invisible group draws nothing, and a two-sided one turns culling off.
  // Self-illumination of 0.02 switches from vertex colours to constant white, while 0.01 does not.
  const Case cases[] = {
      {"opaque in the normal stage", 0, 0, 1, 0, 0.0f, lit},
      {"opaque in the deferred stage", 0, 1, 1, 0, 0.0f, {}},
      {"alpha in the normal stage", 1, 0, 1, 0, 0.0f, {}},
      {"alpha in the deferred stage, blended", 1, 1, 1, 0, 0.0f, Join({blended, lit})},
      {"invisible", 0, 0, 0, 0, 0.0f, {}},
      {"two-sided", 0, 0, 1, 1, 0.0f,
       Join({{"EnableCulling(0) -> 1", "EnableColorArray(1) -> 1"}, kUntextured, {kQuadList}})},
      {"self-illuminated at 0.01: vertex colours", 0, 0, 1, 0, 0.01f, lit},
      {"self-illuminated at 0.02: constant white", 0, 0, 1, 0, 0.02f,
       Join({{"EnableCulling(1) -> 1", "EnableColorArray(0) -> 1", "SetColorRGBA(1, 1, 1, 1) -> 1"},
             kUntextured,
             {kQuadList}})},
  };
  for (const Case& c : cases) {
    RTInstance material = Material(c.alpha);
    ASSERT_EQ(material::SetVisible(material, c.visible), kRTSuccess);
    ASSERT_EQ(material::SetTwoSided(material, c.twoSided), kRTSuccess);
    ASSERT_EQ(material::SetSelfIllumination(material, c.selfIllumination), kRTSuccess);
    RTInstance quad = NewQuad(material);
    RTSceneNodeEntityFrameInformation frame = Frame(Identity(), kGrey);
    // deferred selects which stage this frame draws.
    frame.deferred = c.deferred;
    const Lines lines = Draw(quad, frame);
    EXPECT_EQ(GroupCalls(lines), c.calls) << c.description;
    // Even a stage that draws no group pushes the node's matrix once and ends with the put-back
    // calls, compared from the end.
    EXPECT_EQ(CountOf(lines, "PushWorldMatrix"), 1u) << c.description;
    EXPECT_TRUE(std::equal(kPutBack.rbegin(), kPutBack.rend(), lines.rbegin())) << c.description;
  }
}

TEST_F(MeshDrawing, AGroupStreamedInWithoutPrimitivesIsNeverDrawn) {
  RTInstance made = New(poly_model::kClassName);
  // Two materials make two groups, but every primitive goes to the first, so the second group
  // streams in empty.
  Fill(rasterizer(), made, Quad(), {Material(), Material()});  // every primitive in the first group
  // Streams out into an empty memory stream, then reads its bytes back into a new mesh.
  InstanceRef out = tesk::testing::MemoryStreamWith("");
  ASSERT_EQ(component::StreamOut(made, component::kStreamWhole, out.get()), kRTSuccess);
  InstanceRef in = tesk::testing::MemoryStreamWith(tesk::testing::MemoryStreamBytes(out.get()));
  RTInstance loaded = New(poly_model::kClassName);
  ASSERT_EQ(component::StreamIn(loaded, component::kStreamWhole, in.get()), kRTSuccess) << host_.ErrorLog();

  const Lines lines = Draw(loaded, Frame(Identity(), kGrey));
  EXPECT_EQ(CountOf(lines, "EnableCulling"), 1u) << "the first group only";
  EXPECT_EQ(CountOf(lines, "DrawPrimitive"), 1u);
}

TEST_F(MeshDrawing, VertexColoursAreTheAmbientAndLightsTimesTheMultiplierClamped) {
  struct Case {
    const char* description;
    RTFColorRGB ambient;
    bool light;  // a white directional light straight onto the square
    RTFColorRGB multiplier;
    RTFColorRGB expected;
  };
  // Each vertex colour is (ambient plus lights) times the multiplier, clamped to 1 after
  // multiplying. A 0.5 ambient plus 1 of light is 1.5, which clamps to 1 at ×1 and gives 0.75 at
  // ×0.5. 0.4 × 3 clamps to 1, and alpha 0.5 × 4 clamps to 1. An ambient alpha of 0 is passed
  // over, leaving the multiplier's 0.5.
  const Case cases[] = {
      {"ambient, halved", {0.2f, 0.4f, 0.6f, 1.0f}, false, {0.5f, 0.5f, 0.5f, 1.0f}, {0.1f, 0.2f, 0.3f, 1.0f}},
      {"lit above 1, clamped", {0.5f, 0.5f, 0.5f, 1.0f}, true, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
      {"lit above 1, halved", {0.5f, 0.5f, 0.5f, 1.0f}, true, {0.5f, 0.5f, 0.5f, 1.0f}, {0.75f, 0.75f, 0.75f, 1.0f}},
      {"each component its own, alpha too",
       {0.4f, 0.4f, 0.4f, 0.5f},
       false,
       {2.0f, 3.0f, 0.5f, 4.0f},
       {0.8f, 1.0f, 0.2f, 1.0f}},
      {"the ambient's alpha 0 ignored, the multiplier's fades",
       {0.4f, 0.4f, 0.4f, 0.0f},
       false,
       {1.0f, 1.0f, 1.0f, 0.5f},
       {0.4f, 0.4f, 0.4f, 0.5f}},
  };
  // One white, unrotated directional light at the origin, shared by the lit cases.
  const std::vector<RTInstance> overhead = {NewLightNode(light::kClassName, {1, 1, 1, 1}, Translation(0, 0, 0))};
  for (const Case& c : cases) {
    RTInstance quad = NewQuad(Material());
    ASSERT_EQ(poly_model::SetColorMultiplierFVRGBA(quad, &c.multiplier), kRTSuccess);
    Draw(quad, Frame(Identity(), c.ambient, c.light ? overhead : std::vector<RTInstance>{}));
    // Colours reads the colours the mesh kept from the draw; every vertex must match.
    for (const RTFColorRGB& colour : Colours(quad)) ExpectColour(colour, c.expected, c.description);
  }
}

// The square's node stands at (5, 0, 0) turned a quarter about z, so that its x axis points
// along the world's y; a directional light tilted 60 degrees from its normal and a point light 2
// above the point (1, 0) of the square light it in its own space.
TEST_F(MeshDrawing, LightsAddTheirPartInTheMeshsSpace) {
  RTFMatrix4x4 tilted;
  // Tilting 60 degrees about x makes the light meet the square's normal at cos 60 = 0.5, which
  // halves the light's colour.
  Mat4RotationX(&tilted, 60.0f * 3.14159265f / 180.0f);
  Mat4SetTranslation(&tilted, V(-40, 7, 3));  // a directional light's position does not count
  const RTInstance directional = NewLightNode(light::kClassName, {0.6f, 0.4f, 0.2f, 1}, tilted);
  // World (5, 1, 2) less the node's (5, 0, 0) is (0, 1, 2); with the mesh's x along world y, that
  // is (1, 0, 2) in mesh space.
  const RTInstance point = NewLightNode(light::kPointLightClass, {0.5f, 0.5f, 0.5f, 1}, Translation(5, 1, 2));
  const RTInstance dark = Identity();  // a node without a light adds nothing
  // The rows are the mesh's axes and position in world space: x goes to (0, 1, 0), y to (-1, 0,
  // 0), and the origin sits at (5, 0, 0).
  const RTFMatrix4x4 turned{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 0, 0, 1}}};

  // Lambert times the linear falloff over the range of 10.
  auto pointPart = [](float x, float y) {
    // The distance runs from the corner (x, y, 0) to the light at (1, 0, 2). Then 2 / distance is
    // the cosine to the normal, 1 - distance / 10 is the falloff, and 0.5 is the light's colour.
    // At (1, 0) that gives 1 × 0.8 × 0.5 = 0.4, and at (0, 0) about 0.894 × 0.776 × 0.5 ≈ 0.347.
    const float distance = std::sqrt((1 - x) * (1 - x) + y * y + 4.0f);
    return (2.0f / distance) * (1.0f - distance / 10.0f) * 0.5f;
  };
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  struct Case {
    const char* description;
    std::vector<RTInstance> lights;
    bool directionalLights;
    bool pointLights;
  };
  const Case cases[] = {
      {"directional", {directional}, true, false},
      {"point", {point}, false, true},
      {"both, and a node without a light", {dark, directional, point}, true, true},
  };
  for (const Case& c : cases) {
    RTInstance quad = NewQuad(Material());
    Draw(quad, Frame(NewNode(turned), kGrey, c.lights));
    const std::vector<RTFColorRGB> colours = Colours(quad);
    ASSERT_EQ(colours.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const float fromPoint = c.pointLights ? pointPart(corners[i][0], corners[i][1]) : 0.0f;
      const float cos60 = c.directionalLights ? 0.5f : 0.0f;
      // Ambient 0.1 plus each light's share; the largest total, 0.1 + 0.3 + 0.4 = 0.8, stays under
      // the clamp.
      const RTFColorRGB expected{0.1f + 0.6f * cos60 + fromPoint, 0.1f + 0.4f * cos60 + fromPoint,
                                 0.1f + 0.2f * cos60 + fromPoint, 1.0f};
      ExpectColour(colours[i], expected, std::string(c.description) + ", vertex " + std::to_string(i));
    }
  }
}

// Lighting needs a normal for every vertex: with fewer the lights are left out.
TEST_F(MeshDrawing, AMeshWithoutANormalForEachVertexDrawsInTheAmbientColour) {
  const std::vector<RTInstance> overhead = {NewLightNode(light::kClassName, {1, 1, 1, 1}, Translation(0, 0, 0))};
  const RTFColorRGB multiplier{0.5f, 1.0f, 1.0f, 1.0f};
  // Zero or three normals for four vertices: the quad still draws once. Its colours are the
  // ambient times the multiplier alone (0.2 × 0.5 = 0.1, 0.4, 0.6), with the light left out.
  for (uint32_t normals : {0u, 3u}) {
    RTInstance mesh = New(poly_model::kClassName);
    Fill(rasterizer(), mesh, Quad(), {Material()});
    const std::vector<RTFVector3D> up(normals, V(0, 0, 1));
    ASSERT_EQ(poly_model::SetNormalListF(mesh, up.data(), normals), kRTSuccess);
    ASSERT_EQ(poly_model::SetColorMultiplierFVRGBA(mesh, &multiplier), kRTSuccess);
    const Lines lines = Draw(mesh, Frame(Identity(), {0.2f, 0.4f, 0.6f, 1.0f}, overhead));
    EXPECT_EQ(CountOf(lines, "DrawPrimitive"), 1u) << normals << " normals";
    for (const RTFColorRGB& colour : Colours(mesh))
      ExpectColour(colour, {0.1f, 0.4f, 0.6f, 1.0f}, std::to_string(normals) + " normals");
  }
}

TEST_F(MeshDrawing, AMeshWithoutVerticesMakesNoCall) {
  RTInstance mesh = New(poly_model::kClassName);
  // Normals and the bounds overlay are asked for, yet a mesh with no vertices writes nothing, not
  // even the matrix push.
  ASSERT_EQ(poly_model::DisplayNormals(mesh, 1), kRTSuccess);
  RTSceneNodeEntityFrameInformation frame = Frame(Identity(), kGrey);
  frame.showBounds = 1;
  EXPECT_EQ(Draw(mesh, frame), Lines{});
}

// The diffuse texture is drawn over UV layer 0 only when the layer covers every vertex.
TEST_F(MeshDrawing, ATexturedGroupNeedsCoordinatesForEveryVertex) {
  RTInstance material = Material();
  const std::vector<uint8_t> png = tesk::testing::TinyPng();
  ASSERT_EQ(material::SetImage(material, material::kDiffuseImage, png.data(), static_cast<uint32_t>(png.size())),
            kRTSuccess);
  material::Texture texture = 0;
  // GetDiffuseTexture gives the texture number that the bind call must name; the error log
  // explains a failure to load.
  ASSERT_EQ(material::GetDiffuseTexture(material, &texture), kRTSuccess) << host_.ErrorLog();
  const RTFVector2D uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Lines textured = {"SelectTextureUnit(0) -> 1", "BindTexture(" + std::to_string(texture) + ") -> 1",
                          "EnableTexCoordArray(1) -> 1", "SetTexCoordArray([4: (0, 0), (1, 0), (1, 1), (0, 1)]) -> 1",
                          "EnableTexturing(1) -> 1"};
  struct Case {
    uint32_t coordinates;
    Lines texture;
  };
  // Four coordinates cover the quad, so the texture is bound over layer 0's array; three fall
  // short, and the group draws untextured.
  for (const Case& c : {Case{4, textured}, Case{3, kUntextured}}) {
    RTInstance quad = NewQuad(material);
    ASSERT_EQ(poly_model::SetUVListF(quad, 0, uv, c.coordinates), kRTSuccess);
    EXPECT_EQ(GroupCalls(Draw(quad, Frame(Identity(), kGrey))),
              Join({{"EnableCulling(1) -> 1", "EnableColorArray(1) -> 1"}, c.texture, {kQuadList}}))
        << c.coordinates << " coordinates";
  }
}

// A coloured group draws untextured in its colour: its lit vertex colours tinted, or a self-lit
// group's constant colour; without the colour it draws textured again.
TEST_F(MeshDrawing, AColouredGroupDrawsUntexturedInItsColour) {
  RTInstance material = Material();
  const std::vector<uint8_t> png = tesk::testing::TinyPng();
  ASSERT_EQ(material::SetImage(material, material::kDiffuseImage, png.data(), static_cast<uint32_t>(png.size())),
            kRTSuccess);
  RTInstance quad = NewQuad(material);
  const RTFVector2D uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ASSERT_EQ(poly_model::SetUVListF(quad, 0, uv, 4), kRTSuccess);
  const RTFColorRGB colour{0.5f, 1.0f, 0.25f, 0.0f};
  // The quad has a single group, so index 1 is refused.
  EXPECT_EQ(poly_model::SetGroupColor(quad, 1, &colour), kRTFailure) << "a group past the mesh's";
  ASSERT_EQ(poly_model::SetGroupColor(quad, 0, &colour), kRTSuccess);
  // The lit 0.1 times the group colour 0.5, 1, 0.25 gives 0.05, 0.1 and 0.025, and the colour's
  // alpha of 0 comes out as 1.
  const std::string tinted = "SetColorArray([4: (0.05, 0.1, 0.025, 1), (0.05, 0.1, 0.025, 1), (0.05, 0.1, 0.025, 1), "
                             "(0.05, 0.1, 0.025, 1)]) -> 1";
  const std::string lit = "SetColorArray([4: (0.1, 0.1, 0.1, 1), (0.1, 0.1, 0.1, 1), (0.1, 0.1, 0.1, 1), "
                          "(0.1, 0.1, 0.1, 1)]) -> 1";
  // The tinted colours are set before the list draw and the lit colours put back after it, with
  // the texture left off.
  EXPECT_EQ(GroupCalls(Draw(quad, Frame(Identity(), kGrey))),
            Join({{"EnableCulling(1) -> 1", "EnableColorArray(1) -> 1"}, kUntextured, {tinted, kQuadList, lit}}));
  // At self-illumination 0.02, the group colour becomes the constant colour, with alpha 1 and the
  // colour array off.
  ASSERT_EQ(material::SetSelfIllumination(material, 0.02f), kRTSuccess);
  EXPECT_EQ(GroupCalls(Draw(quad, Frame(Identity(), kGrey))),
            Join({{"EnableCulling(1) -> 1", "EnableColorArray(0) -> 1", "SetColorRGBA(0.5, 1, 0.25, 1) -> 1"},
                  kUntextured,
                  {kQuadList}}));
  // Clearing the colour with null brings back the textured draw: one bind.
  ASSERT_EQ(poly_model::SetGroupColor(quad, 0, nullptr), kRTSuccess);
  EXPECT_EQ(CountOf(Draw(quad, Frame(Identity(), kGrey)), "BindTexture"), 1u);
}

TEST_F(MeshDrawing, AFailingDiffuseTextureGivesZeroWithTheStatePutBack) {
  RTInstance broken = Material();
  const uint8_t notAnImage[] = "not an image";
  // Data that does not decode as an image; SetImage accepts it, so the failure only comes at draw
  // time.
  ASSERT_EQ(material::SetImage(broken, material::kDiffuseImage, notAnImage, sizeof notAnImage), kRTSuccess);
  RTInstance mesh = New(poly_model::kClassName);
  Fill(rasterizer(), mesh, Quad(), {broken, Material()});
  // Four zero coordinates cover every vertex, so the broken texture is tried.
  const RTFVector2D uv[4] = {};
  ASSERT_EQ(poly_model::SetUVListF(mesh, 0, uv, 4), kRTSuccess);

  // The draw returns failure without drawing a primitive and stops before the second group, yet
  // still ends with the put-back calls.
  const Lines lines = Draw(mesh, Frame(Identity(), kGrey), kRTFailure);
  EXPECT_EQ(CountOf(lines, "PushWorldMatrix"), 1u);
  EXPECT_EQ(CountOf(lines, "DrawPrimitive"), 0u);
  EXPECT_EQ(CountOf(lines, "EnableCulling"), 1u) << "the groups after it are not drawn";
  EXPECT_TRUE(std::equal(kPutBack.rbegin(), kPutBack.rend(), lines.rbegin()));
}

// Normals, tangents and the box are lines in the mesh's space, under its node's matrix.
TEST_F(MeshDrawing, OverlaysDrawUnderTheNodesMatrix) {
  RTInstance quad = NewQuad(Material());
  const std::vector<RTFVector3D> normals(6, V(0, 0, 1));  // more normals than vertices
  ASSERT_EQ(poly_model::SetNormalListF(quad, normals.data(), 6), kRTSuccess);
  ASSERT_EQ(poly_model::DisplayNormals(quad, 1), kRTSuccess);
  ASSERT_EQ(poly_model::DisplayTangents(quad, 1), kRTSuccess);
  ASSERT_EQ(poly_model::DisplayNormalLength(quad, 0.5f), kRTSuccess);
  RTSceneNodeEntityFrameInformation frame = Frame(NewNode(Translation(5, 0, 0)), kGrey);
  frame.showBounds = 1;

  const Lines lines = Draw(quad, frame);
  // The overlays begin after the last put-back call.
  const auto overlays = std::find(lines.begin(), lines.end(), kPutBack.back()) + 1;
  // The box from (0, 0, 0) to (1, 1, 0): each corner joined to those one axis further out.
  const char* edges[12][2] = {{"0, 0, 0", "1, 0, 0"}, {"0, 0, 0", "0, 1, 0"}, {"0, 0, 0", "0, 0, 0"},
                              {"1, 0, 0", "1, 1, 0"}, {"1, 0, 0", "1, 0, 0"}, {"0, 1, 0", "1, 1, 0"},
                              {"0, 1, 0", "0, 1, 0"}, {"1, 1, 0", "1, 1, 0"}, {"0, 0, 0", "1, 0, 0"},
                              {"0, 0, 0", "0, 1, 0"}, {"1, 0, 0", "1, 1, 0"}, {"0, 1, 0", "1, 1, 0"}};
  // The box is flat in z, so its edges along z collapse to points such as (0, 0, 0) to (0, 0, 0),
  // and the last four edges repeat edges of the first face.
  Lines box;
  for (const auto& edge : edges)
    for (const char* end : edge) box.push_back(std::string("Vertex3(") + end + ") -> 1");
  // Normals in red under the node's matrix: one line per vertex, only 4 though 6 normals were
  // given, from the vertex to 0.5 along +z.
  const Lines normalLines = {
      "PushWorldMatrix([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]) -> 1",
      "SetVertexColor(1, 0, 0) -> 1",
      "BeginPrimitive(0x105) -> 1",
      "VertexVector((0, 0, 0)) -> 1",
      "Vertex3(0, 0, 0.5) -> 1",
      "VertexVector((1, 0, 0)) -> 1",
      "Vertex3(1, 0, 0.5) -> 1",
      "VertexVector((1, 1, 0)) -> 1",
      "Vertex3(1, 1, 0.5) -> 1",
      "VertexVector((0, 1, 0)) -> 1",
      "Vertex3(0, 1, 0.5) -> 1",
      "EndPrimitive() -> 1",
  };
  // The mesh has no tangents, so the green tangent primitive is begun and ended empty.
  const Lines noTangents = {"SetVertexColor(0, 1, 0) -> 1", "BeginPrimitive(0x105) -> 1", "EndPrimitive() -> 1"};
  // The box is drawn in white, and a single pop closes all three overlays.
  EXPECT_EQ(Lines(overlays, lines.end()), Join({normalLines,
                                                noTangents,
                                                {"SetColor(1, 1, 1) -> 1", "BeginPrimitive(0x105) -> 1"},
                                                box,
                                                {"EndPrimitive() -> 1", "PopWorldMatrix() -> 1"}}));
}

// The colours reach the picture: a square over the middle of the frame in the ambient colour.
TEST_F(MeshDrawing, TheSquareShowsInItsVertexColours) {
  RTInstance material = Material();
  ASSERT_EQ(material::SetTwoSided(material, 1), kRTSuccess);  // the screen box turns y over
  RTInstance quad = NewQuad(material);
  RTFMatrix4x4 placement;
  Mat4Identity(&placement);
  // Scale 32 and translation (16, 8) stretch the unit square over x 16 to 48 and y 8 to 40: 32 ×
  // 32 pixels, with (32, 24) inside.
  placement.m[0][0] = placement.m[1][1] = 32.0f;
  Mat4SetTranslation(&placement, V(16, 8, 0));
  const RTSceneNodeEntityFrameInformation frame = Frame(NewNode(placement), {0.2f, 0.4f, 0.6f, 1.0f});

  BeginClearedFrame(0x000000);
  ScreenBox();
  ASSERT_EQ(renderable::ProcessFrame(quad, 0, &frame), kRTSuccess);
  const tesk::testing::Picture picture = Shoot();
  // The ambient 0.2, 0.4, 0.6 at 8 bits is 51, 102, 153, that is 0x33, 0x66, 0x99.
  EXPECT_EQ(picture.At(32, 24), 0x336699u);
  // Every pixel that is not black belongs to the square, exactly 32 × 32 of them.
  EXPECT_EQ(picture.CountOther(0x000000, 0, 0, kWidth, kHeight), 32 * 32);
}

}  // namespace
