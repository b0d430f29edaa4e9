// The picture slide show (DisplayBMPList) and two small script methods: InSoftware and VarnoAssert.
#include <chrono>
#include <thread>

#include "game_context.h"
#include "game_methods.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "picture_quad.h"
#include "screen_drawing.h"
#include "varno/scripting_calls.h"

namespace tesk::game::method {

namespace {

namespace r = kivo::rasterizer;
namespace scripting = varno::scripting;

// Between two calls of the idle callback while a picture waits for its key.
constexpr auto kIdlePause = std::chrono::milliseconds(10);

// Shows the picture until a key moves the show on; false when the idle callback asks to stop.
bool ShowUntilAdvanced(GamePrivateData& game, const slideshow::ScreenQuad& quad) {
  RTInstance rasterizer = game.rasterizer;
  r::BeginScene(rasterizer);
  slideshow::DrawScreenQuad(quad, rasterizer);
  r::EndScene(rasterizer);
  r::PresentFrame(rasterizer);
  while (game.idleCallback) {
    if (!game.idleCallback()) return false;
    if (game.pictureAdvance) {
      game.pictureAdvance = 0;
      return true;
    }
    std::this_thread::sleep_for(kIdlePause);
  }
  return true;
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(DisplayBMPList) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const scripting::List list = read.List(0);
  if (!game || read.refused()) return kRTFailure;
  uint32_t pictures = 0;
  if (!list || !game->varno || !scripting::ListGetElementCount(game->varno, list, &pictures)) return kRTSuccess;
  RTInstance rasterizer = game->rasterizer;
  gui::SavedProjection saved{};
  gui::BeginScreenDrawing(self, &saved);
  game->pictureAdvance = 0;
  r::EnableTexturing(rasterizer, 1);
  uint32_t shown = 0;  // the texture on the screen, released once the next replaces it
  for (uint32_t i = 0; i < pictures; ++i) {
    varno::RTVarnoConstantValue* element = nullptr;
    if (!scripting::ListRetrieveElementN(game->varno, list, i, &element) || !element ||
        element->type != varno::kTypeString)
      continue;
    slideshow::ScreenQuad quad{};
    if (!slideshow::LoadBMPTexture(*game, rasterizer, element->value.text, &quad)) continue;
    const bool goOn = ShowUntilAdvanced(*game, quad);
    if (shown) r::DestroyTexture(rasterizer, shown);
    shown = quad.texture;
    if (!goOn) break;
  }
  if (shown) r::DestroyTexture(rasterizer, shown);
  r::EnableTexturing(rasterizer, 0);
  gui::EndScreenDrawing(self, saved);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(InSoftware) {
  if (!result) return kRTFailure;
  result->type = varno::kTypeNumber;
  result->value.number = Library().hardwareRendering == 0 ? 1 : 0;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(VarnoAssert) { return kRTSuccess; }

}  // namespace tesk::game::method
