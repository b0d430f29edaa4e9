// The patient highlight: the pre-draw callback stamps a fresh stencil value where the mesh covers
// the screen; the post-draw callback draws the mesh again, pushed out along its normals, where that
// value is absent, so that only a rim shows. Grey for an undiagnosed patient, the severity's colour
// for a diagnosed one; the rim of the player's own patient swells and shrinks every 2 seconds.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

#include "highlight_hooks.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/poly_model_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/skin/tesk_skin_calls.h"
#include "kivo/support/core_arrays.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/vector.h"
#include "script_attributes.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;
namespace model = kivo::poly_model;

// What the pre-draw callback of a mesh hands the post-draw callback of the same mesh.
struct HighlightState {
  RTBool HighlightOn = 0;
  uint32_t HighlightDiagnosed = 0;
  uint32_t HighlightSeverity = 0;
  uint32_t StencilCounter = 0;  // 1 to 255, never 0 once drawing started
};
HighlightState gHighlight;

constexpr uint32_t kNoProblem = static_cast<uint32_t>(-1);
constexpr int32_t kNoSeverity = -1;
constexpr uint32_t kLastStencilValue = 255;
constexpr float kUndiagnosedColour[4] = {0.5f, 0.5f, 0.5f, 0.8f};
constexpr float kUndiagnosedWidth = 0.045f;
constexpr float kDiagnosedWidth = 0.025f;
constexpr float kPulseAmplitude = 0.06f;
constexpr double kPulsePeriod = 2000.0;  // milliseconds

struct Rgb {
  float r, g, b;
};
// The rim colours by problem severity, out of 255.
constexpr Rgb kSeverityColors[] = {{0, 0, 0},     {0, 255, 0},    {126, 255, 0}, {182, 255, 0},
                                   {210, 255, 0}, {255, 255, 31}, {255, 212, 31}, {255, 182, 0},
                                   {255, 151, 0}, {255, 86, 0},   {255, 0, 0}};
constexpr int32_t kSeverityRows = static_cast<int32_t>(std::size(kSeverityColors));
constexpr float kSeverityAlpha = 0.5f;

// The wrapper of the actor whose node is being drawn; none for a node that is not a game node.
RTTeskActorWrapper* DrawnWrapper(RTInstance self, const RTSceneNodeEntityFrameInformation* frame) {
  void* object = nullptr;
  if (!frame || !frame->node ||
      !kivo::ModuleCore()->IsKindOfByName(nullptr, frame->node, kivo::tesk_scene_node::kClassName) ||
      !kivo::tesk_scene_node::GetScriptObject(frame->node, &object))
    return nullptr;
  return WrapperOf(self, object);
}

// How far the rim stands out at the time: the fixed width, or for the player's own patient a pulse
// from 0 to the amplitude that rests during half of each period.
float RimOffset(uint32_t milliseconds, float width, bool playersPatient) {
  if (!playersPatient) return width;
  const double cycles = milliseconds / kPulsePeriod;
  const double phase = (cycles - std::floor(cycles)) * 2.0 * std::numbers::pi;
  return static_cast<float>(std::max(std::sin(phase), 0.0) * kPulseAmplitude);
}

void DrawRim(RTInstance rasterizer, RTInstance mesh, const RTFVector3D* shell, uint32_t count, const float colour[4],
             const RTFMatrix4x4* world) {
  r::SetVertexArray(rasterizer, shell, count);
  r::EnableBlending(rasterizer, 0);
  r::SetColorRGBA(rasterizer, colour[0], colour[1], colour[2], colour[3]);
  r::EnableStencilTest(rasterizer, 1);
  r::SetStencilOp(rasterizer, r::kStencilKeep, r::kStencilKeep, r::kStencilReplace);
  r::SetStencilFunc(rasterizer, r::kNotEqual, gHighlight.StencilCounter, r::kAllStencilBits);
  r::PushWorldMatrix(rasterizer, world);
  model::DrawMaterialGroups(mesh, rasterizer);
  r::EnableDepthTest(rasterizer, 1);
  r::EnableStencilTest(rasterizer, 0);
  r::EnableBlending(rasterizer, 0);
  r::PopWorldMatrix(rasterizer);
}

// An assembled body is outlined by its two part meshes (its bare skin), each as a mesh of its own.
bool IsAssembledBody(const ActorControllerData& actor, RTInstance mesh) {
  RTBool assembled = 0;
  return actor.skinClass != kNoComponent && kivo::ModuleCore()->IsKindOf(nullptr, mesh, actor.skinClass) &&
         kivo::tesk_skin::IsAssembledBody(mesh, &assembled) && assembled;
}

}  // namespace

RTSuccess DrawPatientHighlightStencil(RTInstance self, RTInstance, uint32_t,
                                      const RTSceneNodeEntityFrameInformation* frame, uint32_t* draw) {
  if (draw) *draw = 1;
  gHighlight.StencilCounter = gHighlight.StencilCounter % kLastStencilValue + 1;
  const ActorControllerData* actor = StateOf(self);
  gHighlight.HighlightOn = 0;
  gHighlight.HighlightDiagnosed = 0;
  const RTTeskActorWrapper* wrapper = actor ? DrawnWrapper(self, frame) : nullptr;
  if (!wrapper || !frame->rasterizer) return kRTFailure;
  void* object = wrapper->ScriptObject;
  const std::optional<int32_t> problem = ReadNumber(*actor, object, u"problem");
  const std::optional<uint32_t> treated = ReadFlag(*actor, object, u"bTreated");
  const std::optional<uint32_t> diagnosed = ReadFlag(*actor, object, u"bDiagnosed");
  const std::optional<int32_t> severity = ReadNumber(*actor, object, u"problem_severity");
  if (!problem || !treated || !diagnosed || !severity) return kRTFailure;
  // A severity the colour table has no row for gets no rim either.
  if (*treated || static_cast<uint32_t>(*problem) == kNoProblem || *severity == kNoSeverity || *severity < 0 ||
      *severity >= kSeverityRows)
    return kRTSuccess;
  gHighlight.HighlightOn = 1;
  gHighlight.HighlightDiagnosed = *diagnosed;
  gHighlight.HighlightSeverity = static_cast<uint32_t>(*severity);
  RTInstance rasterizer = frame->rasterizer;
  r::EnableStencilTest(rasterizer, 1);
  r::SetStencilFunc(rasterizer, r::kAlways, gHighlight.StencilCounter, r::kAllStencilBits);
  r::SetStencilOp(rasterizer, r::kStencilKeep, r::kStencilKeep, r::kStencilReplace);
  return kRTSuccess;
}

RTSuccess DrawPatientHighlightOutline(RTInstance self, RTInstance mesh, uint32_t milliseconds,
                                      const RTSceneNodeEntityFrameInformation* frame, uint32_t* draw) {
  if (draw) *draw = 1;
  if (!gHighlight.HighlightOn) return kRTSuccess;
  ActorControllerData* actor = StateOf(self);
  const RTTeskActorWrapper* wrapper = actor ? DrawnWrapper(self, frame) : nullptr;
  if (!wrapper || !frame->rasterizer || !mesh) {
    // The pre-draw callback turned the stencil test on; it goes off again wherever that is possible.
    if (frame && frame->rasterizer) r::EnableStencilTest(frame->rasterizer, 0);
    return kRTFailure;
  }
  RTInstance rasterizer = frame->rasterizer;
  varno::RTVarnoConstantValue doctor{};
  // Without its attending doctor the patient gets no rim; the stencil test goes off again.
  if (!ReadAttribute(*actor, wrapper->ScriptObject, u"attendingDoc", varno::kFirstClassType, &doctor)) {
    r::EnableStencilTest(rasterizer, 0);
    return kRTFailure;
  }
  if (IsAssembledBody(*actor, mesh)) {
    for (auto part : {kivo::tesk_skin::GetFirstBodyPart, kivo::tesk_skin::GetSecondBodyPart}) {
      kivo::InstanceRef held;
      if (part(mesh, held.out()) && held.get())
        DrawPatientHighlightOutline(self, held.get(), milliseconds, frame, draw);
    }
    if (draw) *draw = 1;
    return kRTSuccess;
  }
  float colour[4];
  float width = kUndiagnosedWidth;
  if (gHighlight.HighlightDiagnosed) {
    const Rgb& row = kSeverityColors[gHighlight.HighlightSeverity];
    colour[0] = row.r / 255.0f;
    colour[1] = row.g / 255.0f;
    colour[2] = row.b / 255.0f;
    colour[3] = kSeverityAlpha;
    width = kDiagnosedWidth;
  } else {
    std::copy(std::begin(kUndiagnosedColour), std::end(kUndiagnosedColour), colour);
  }
  RTFVector3D* positions = nullptr;
  RTFVector3D* normals = nullptr;
  uint32_t positionCount = 0;
  uint32_t normalCount = 0;
  model::GetVectorListF(mesh, &positions, &positionCount);
  model::GetNormalListF(mesh, &normals, &normalCount);
  // A mesh with fewer normals than vertices is outlined over the vertices that have one.
  const uint32_t count = std::min(positionCount, normalCount);
  const RTFMatrix4x4* world = nullptr;
  if (!positions || !normals || !kivo::GrowArray(actor->outlinePoints, actor->outlineCapacity, count) ||
      !kivo::scene_node::GetWorldMatrix(frame->node, &world) || !world) {
    r::EnableStencilTest(rasterizer, 0);
    return kRTFailure;
  }
  const bool playersPatient = actor->player && doctor.value.pointer == actor->player;
  kivo::PushAlongNormals(positions, normals, count, RimOffset(milliseconds, width, playersPatient),
                         actor->outlinePoints);
  DrawRim(rasterizer, mesh, actor->outlinePoints, count, colour, world);
  return kRTSuccess;
}

}  // namespace tesk::actor
