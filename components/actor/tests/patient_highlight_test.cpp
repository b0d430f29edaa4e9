// The patient highlight's two callbacks around a character's skin: which patients get a rim, its
// colour and width, the player's own patient's pulse, the stencil values, and the one buffer.
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/scene/poly_model_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "overlay_fixture.h"

namespace actortest {
namespace {

using tesk::testing::Named;

// Each test gets two fresh characters: the doctor who owns or treats the ailment and the patient
// whose skin is drawn.
class Highlight : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // A fatal failure in the base fixture's setup leaves no scene to place characters in, so setup
    // stops there.
    if (HasFatalFailure()) return;
    doctor_ = NewPerson();
    patient_ = NewPerson();
    ASSERT_TRUE(doctor_ && patient_);
  }
  // The calls of one drawing of the patient's skin at the time: the stencil callback, then the
  // outline; both results and draw flags into the arguments.
  std::vector<RasterCall> Drawn(RTTeskActorWrapper* w, uint32_t milliseconds, RTSuccess* stencil = nullptr,
                          RTSuccess* outline = nullptr) {
    // The frame is taken once, outside the recorded calls, so only the two callbacks' own raster
    // calls are captured.
    const RTSceneNodeEntityFrameInformation frame = FrameOf(w);
    return Calls([&] {
      uint32_t draw = 0;
      // The stencil callback must run before the outline so the outline can test against the value
      // it wrote; draw is reset to 0 between them so each callback's own setting of the flag to 1
      // is checked.
      const RTSuccess first = Stencil(w, milliseconds, frame, &draw);
      EXPECT_EQ(draw, 1u);
      draw = 0;
      const RTSuccess second = Outline(w, milliseconds, frame, &draw);
      EXPECT_EQ(draw, 1u);
      if (stencil) *stencil = first;
      if (outline) *outline = second;
    });
  }
  // The callbacks the controller put on the character's skin, called as the renderer calls them.
  using HookGetter = RTSuccess (*)(RTInstance, kivo::renderable::DrawHook*, RTInstance*);
  RTSuccess Hook(HookGetter get, const RTTeskActorWrapper* w, uint32_t milliseconds,
                 const RTSceneNodeEntityFrameInformation& frame, uint32_t* draw) {
    kivo::renderable::DrawHook hook = nullptr;
    RTInstance context = nullptr;
    EXPECT_EQ(get(w->Skin, &hook, &context), kRTSuccess);
    // A skin with no hook installed counts as a failed draw rather than a crash.
    return hook ? hook(context, w->Skin, milliseconds, &frame, draw) : kRTFailure;
  }
  RTSuccess Stencil(const RTTeskActorWrapper* w, uint32_t milliseconds, const RTSceneNodeEntityFrameInformation& frame,
                    uint32_t* draw) {
    return Hook(kivo::renderable::GetPreDrawHook, w, milliseconds, frame, draw);
  }
  RTSuccess Outline(const RTTeskActorWrapper* w, uint32_t milliseconds, const RTSceneNodeEntityFrameInformation& frame,
                    uint32_t* draw) {
    return Hook(kivo::renderable::GetPostDrawHook, w, milliseconds, frame, draw);
  }
  // How far the outline pushed the skin's first vertex out.
  float Offset(const RTTeskActorWrapper* w) {
    RTFVector3D* positions = nullptr;
    uint32_t count = 0;
    kivo::poly_model::GetVectorListF(w->Skin, &positions, &count);
    // The outline writes its pushed-out copy of the mesh into the record's outline buffer, so the
    // distance between the two first vertices is the rim width actually used.
    const RTFVector3D& out = record().outlinePoints[0];
    return std::hypot(out.x - positions[0].x, out.y - positions[0].y, out.z - positions[0].z);
  }

  RTTeskActorWrapper* doctor_ = nullptr;
  RTTeskActorWrapper* patient_ = nullptr;
};

TEST_F(Highlight, PatientsWithoutAnOpenProblemGetNoRim) {
  const struct {
    const char* what;
    int32_t problem, severity;
    bool treated;
  } cases[] = {
      {"treated", 3, 5, true},
      {"no problem", -1, 5, false},
      {"no severity", 3, -1, false},
      {"a severity past the table", 3, 11, false},
      {"a severity below it", 3, -5, false},
  };
  // Every case reuses the same patient, so each Ail call replaces the last one's state; in none of
  // them may any stencil or outline call appear, yet both callbacks still report success.
  for (const auto& c : cases) {
    Ail(patient_, c.problem, c.severity, true, c.treated, doctor_->ScriptObject);
    RTSuccess stencil = 0, outline = 0;
    const std::vector<RasterCall> calls = Drawn(patient_, 0, &stencil, &outline);
    EXPECT_TRUE(Named(calls, {"EnableStencilTest", "SetStencilFunc", "SetVertexArray"}).empty()) << c.what;
    EXPECT_EQ(stencil, kRTSuccess) << c.what;
    EXPECT_EQ(outline, kRTSuccess) << c.what;
  }
}

TEST_F(Highlight, TheRimTakesTheDiagnosisColourAndWidth) {
  const struct {
    const char* what;
    bool diagnosed;
    int32_t severity;
    double colour[4];
    float width;
  } cases[] = {
      {"undiagnosed", false, 4, {0.5, 0.5, 0.5, 0.8}, 0.045f},
      {"severity 1", true, 1, {0.0, 1.0, 0.0, 0.5}, 0.025f},
      {"severity 10", true, 10, {1.0, 0.0, 0.0, 0.5}, 0.025f},
  };
  for (const auto& c : cases) {
    Ail(patient_, 3, c.severity, c.diagnosed, false, doctor_->ScriptObject);
    const std::vector<RasterCall> calls = Drawn(patient_, 700);
    const std::vector<RasterCall> stencils = Named(calls, {"SetStencilFunc"});
    // The first stencil call writes the reference value and the second tests against it, so both
    // must carry the same value and the second a full mask.
    ASSERT_EQ(stencils.size(), 2u) << c.what;
    EXPECT_EQ(stencils[0].args.at(0), 0x207) << c.what;
    EXPECT_EQ(stencils[1].args.at(0), 0x205) << c.what;
    EXPECT_EQ(stencils[0].args.at(1), stencils[1].args.at(1)) << "one stencil value for the pair: " << c.what;
    EXPECT_EQ(stencils[1].args.at(2), 0xFFFFFFFFu) << c.what;
    const std::vector<RasterCall> colours = Named(calls, {"SetColorRGBA"});
    ASSERT_EQ(colours.size(), 1u) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(colours[0].args.at(i), c.colour[i], 1e-6) << c.what << " " << i;
    // An undiagnosed ailment draws a wider, grey rim (0.045) than a diagnosed one (0.025), whose
    // colour runs from green at severity 1 to red at severity 10.
    EXPECT_NEAR(Offset(patient_), c.width, 1e-5f) << c.what;
    // Every world matrix pushed for the rim must be popped again within the same draw.
    EXPECT_EQ(Named(calls, {"PushWorldMatrix"}).size(), Named(calls, {"PopWorldMatrix"}).size()) << c.what;
    EXPECT_FALSE(Named(calls, {"DrawStrips", "DrawPrimitive"}).empty()) << c.what;
  }
}

TEST_F(Highlight, ABodyIsOutlinedPartByPartInOneColour) {
  RTTeskActorWrapper* generic = NewBodyPerson();
  ASSERT_NE(generic, nullptr);
  Ail(generic, 2, 7, true, false, doctor_->ScriptObject);
  const std::vector<RasterCall> calls = Drawn(generic, 0);
  const std::vector<RasterCall> colours = Named(calls, {"SetColorRGBA"});
  // A body character has two outlined parts, each with its own vertex array, both in the one
  // severity colour; at severity 7 the green channel is 182/255.
  ASSERT_EQ(colours.size(), 2u) << "the bare skin and the head";
  EXPECT_EQ(colours[0].args, colours[1].args);
  EXPECT_NEAR(colours[0].args.at(1), 182 / 255.0, 1e-6) << "severity 7";
  const std::vector<RasterCall> stencils = Named(calls, {"SetStencilFunc"});
  ASSERT_EQ(stencils.size(), 3u);
  // Three stencil calls: one write for the whole body, then one test for each part, both against
  // the same value.
  EXPECT_EQ(stencils[1].args, stencils[2].args) << "both parts against the body's stencil value";
  EXPECT_EQ(Named(calls, {"SetVertexArray"}).size(), 2u);
}

TEST_F(Highlight, ABodysRimIsDrawnWholeAfterTheBodyItself) {
  // Drawn as the renderer draws it: the body and its parts, the textured head of 24 vertices last,
  // then the rims over the bare skin's larger shell and the head's.
  RTTeskActorWrapper* generic = NewBodyPerson();
  ASSERT_NE(generic, nullptr);
  Ail(generic, 2, 7, true, false, doctor_->ScriptObject);
  const RTSceneNodeEntityFrameInformation frame = FrameOf(generic);
  Calls([&] {
    uint32_t draw = 0;
    EXPECT_EQ(Stencil(generic, 0, frame, &draw), kRTSuccess);
    // Rendering the body between the two callbacks mirrors the renderer's real order; the check is
    // only that nothing is logged as not drawn.
    EXPECT_EQ(kivo::renderable::ProcessFrame(generic->Skin, 0, &frame), kRTSuccess);
    EXPECT_EQ(Outline(generic, 0, frame, &draw), kRTSuccess);
  });
  EXPECT_EQ(Logged("not drawn"), 0u) << host_.ErrorLog();
}

TEST_F(Highlight, ThePlayersOwnPatientPulsesEveryTwoSeconds) {
  record().player = doctor_->ScriptObject;
  Ail(patient_, 3, 6, true, false, doctor_->ScriptObject);
  const struct {
    uint32_t milliseconds;
    float offset;
  } cases[] = {{0, 0.0f}, {250, 0.0424264f}, {500, 0.06f}, {1000, 0.0f}, {1500, 0.0f}, {2500, 0.06f}};
  for (const auto& c : cases) {
    Drawn(patient_, c.milliseconds);
    EXPECT_NEAR(Offset(patient_), c.offset, 1e-5f) << c.milliseconds;
  }
  // The player is cleared so later tests see no owned patient.
  record().player = nullptr;
}

TEST_F(Highlight, StencilValuesRunFromOneTo255AndNeverZero) {
  Ail(patient_, 3, 6, true, false, doctor_->ScriptObject);
  const RTSceneNodeEntityFrameInformation frame = FrameOf(patient_);
  const std::vector<RasterCall> calls = Calls([&] {
    for (int i = 0; i < 300; ++i) {
      uint32_t draw = 0;
      Stencil(patient_, 0, frame, &draw);
    }
  });
  const std::vector<RasterCall> stencils = Named(calls, {"SetStencilFunc"});
  ASSERT_EQ(stencils.size(), 300u);
  int wraps = 0;
  // Each stencil write is one more than the last, and 255 wraps to 1, skipping 0; 300 writes are
  // more than 255, so at least one wrap must happen.
  for (size_t i = 1; i < stencils.size(); ++i) {
    const double before = stencils[i - 1].args.at(1), now = stencils[i].args.at(1);
    EXPECT_NE(now, 0);
    EXPECT_EQ(now, before == 255 ? 1 : before + 1) << i;
    if (before == 255) ++wraps;
  }
  EXPECT_GE(wraps, 1);
}

TEST_F(Highlight, TheOutlineBufferOnlyGrows) {
  Ail(patient_, 3, 6, true, false, doctor_->ScriptObject);
  Drawn(patient_, 0);
  const RTFVector3D* buffer = record().outlinePoints;
  const uint32_t capacity = record().outlineCapacity;
  ASSERT_NE(buffer, nullptr);
  for (int frame = 0; frame < 3; ++frame) Drawn(patient_, 40 * frame);
  // Once the buffer has held the largest mesh, later draws of the same mesh reuse the same block
  // and capacity.
  EXPECT_EQ(record().outlinePoints, buffer) << "no block once the largest mesh was outlined";
  EXPECT_EQ(record().outlineCapacity, capacity);
}

TEST_F(Highlight, ANodeWithoutACharacterIsDrawnPlainly) {
  RTSceneNodeEntityFrameInformation frame = FrameOf(patient_);
  frame.node = camera();
  uint32_t draw = 0;
  // A frame whose node carries no character makes the stencil callback fail, yet the draw flag is
  // still set, so the skin is drawn without a rim.
  EXPECT_EQ(Stencil(patient_, 0, frame, &draw), kRTFailure);
  EXPECT_EQ(draw, 1u);
}

TEST_F(Highlight, ALookupThatFailsLeavesNeitherStencilTestNorRim) {
  Ail(patient_, 3, 6, true, false, doctor_->ScriptObject);
  const RTSceneNodeEntityFrameInformation frame = FrameOf(patient_);
  RTSceneNodeEntityFrameInformation plain = frame;
  plain.node = camera();
  uint32_t draw = 0;
  const std::vector<RasterCall> failed = Calls([&] {
    Stencil(patient_, 0, frame, &draw);
    // The stencil succeeded and turned the test on; the outline, finding no character on the
    // camera node, fails and must turn it off again.
    EXPECT_EQ(Outline(patient_, 0, plain, &draw), kRTFailure);
  });
  const std::vector<RasterCall> switches = Named(failed, {"EnableStencilTest"});
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches.back().args.at(0), 0) << "the outline that found no character turns the test off";

  const std::vector<RasterCall> after = Calls([&] {
    Stencil(patient_, 0, frame, &draw);
    EXPECT_EQ(Stencil(patient_, 0, plain, &draw), kRTFailure);
    // Here the second stencil call fails, so the outline that follows finds no patient recorded,
    // draws nothing and still succeeds.
    EXPECT_EQ(Outline(patient_, 0, plain, &draw), kRTSuccess) << "the patient before leaves no rim to draw";
  });
  EXPECT_TRUE(Named(after, {"SetVertexArray"}).empty());
}

}  // namespace
}  // namespace actortest
