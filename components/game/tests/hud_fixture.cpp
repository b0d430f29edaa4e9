/*
 * Turns the rasterizer calls recorded during a draw into facts a test can check. Calls turns
 * recording on, runs the draw and parses each recorded line into a Call. Quads rebuilds each
 * four-vertex primitive as a rectangle with its texture and colour, and Replay folds state toggles
 * and colour over a starting state. HudTest's setup gives the game a window and looks up the
 * rasterizer instance, and its teardown releases the GUI skin before the base teardown runs.
 */
#include "hud_fixture.h"

#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace gametest {

std::vector<Quad> Quads(const std::vector<Call>& calls) {
  std::vector<Quad> quads;
  // Texture and texturing state carry over from one primitive to the next, so a quad drawn while
  // texturing is off records texture 0.
  double texture = 0, textured = 0;
  double colour[4] = {1, 1, 1, 1};
  std::vector<double> xs, ys;
  for (const Call& call : calls) {
    if (call.name == "BindTexture") texture = call.args.at(0);
    if (call.name == "EnableTexturing") textured = call.args.at(0);
    // Its arguments: the float count, then the floats.
    if (call.name == "SetColorRGBAArray")
      for (int i = 0; i < 4; ++i) colour[i] = call.args.at(i + 1);
    if (call.name == "BeginPrimitive") xs.clear(), ys.clear();
    if (call.name == "Vertex3") xs.push_back(call.args.at(0)), ys.push_back(call.args.at(1));
    if (call.name == "EndPrimitive" && xs.size() == 4) {
      // Width and height run from vertex 0 to vertex 2, for example (10,20) and (40,50) give a
      // quad at 10,20 of size 30×30. Primitives with any other vertex count are dropped.
      Quad quad{xs[0], ys[0], xs[2] - xs[0], ys[2] - ys[0], textured ? texture : 0, {}};
      std::copy(colour, colour + 4, quad.colour);
      quads.push_back(quad);
    }
  }
  return quads;
}

// States are taken by value, so the caller's starting state is left untouched and the updated copy
// is returned.
HudStates Replay(const std::vector<Call>& calls, HudStates states) {
  for (const Call& call : calls) {
    if (call.name == "EnableBlending") states.blending = call.args.at(0);
    if (call.name == "EnableTexturing") states.texturing = call.args.at(0);
    if (call.name == "EnableLighting") states.lighting = call.args.at(0);
    if (call.name == "EnableDepthTest") states.depthTest = call.args.at(0);
    if (call.name == "EnableSmoothing") states.smoothing = call.args.at(0);
    // Only the red, green and blue components are kept, so the alpha of SetColorRGBA is ignored.
    if (call.name == "SetColor" || call.name == "SetColorRGBA")
      for (int i = 0; i < 3; ++i) states.colour[i] = call.args.at(i);
  }
  return states;
}

// The root and Fonts instances are released here, but the font instance is returned without being
// released.
RTInstance Font(CoreTable& core, const char16_t* name) {
  RTInstance root = nullptr, fonts = nullptr, font = nullptr;
  core.GetRoot(nullptr, &root);
  core.FindChild(nullptr, root, u"Fonts", &fonts);
  core.FindChild(nullptr, fonts, name, &font);
  core.ReleaseInstance(nullptr, fonts);
  core.ReleaseInstance(nullptr, root);
  return font;
}

void HudTest::SetUp() {
  GameTest::SetUp();
  if (HasFatalFailure()) return;
  GiveWindow(0, kWidth, kHeight);
  ASSERT_TRUE(core().GetFirstInstanceByString(nullptr, kivo::rasterizer::kClassName, &record().rasterizer, 1, nullptr));
}

void HudTest::TearDown() {
  // The skin is released before the base teardown.
  tesk::game::gui::ReleaseGuiSkin();
  GameTest::TearDown();
}

std::vector<Call> HudTest::Calls(const std::function<void()>& draw) {
  StartRecording();
  draw();
  std::vector<Call> calls;
  // Only lines recorded after StartRecording are parsed.
  for (const std::string& line : Recorded()) calls.push_back(ParseCall(line));
  return calls;
}

}  // namespace gametest
