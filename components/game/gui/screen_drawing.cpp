/*
 * Brackets screen-space drawing. The game forms look up the game's record for its rasterizer and
 * window context, and pass them to the On forms, which call the rasterizer's screen-space begin
 * and end.
 */
#include "screen_drawing.h"

#include "game_record.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::game::gui {

namespace r = kivo::rasterizer;

RTSuccess BeginScreenDrawing(RTInstance game, SavedProjection* saved) {
  GamePrivateData* record = RecordOf(game);
  if (!record) return kRTFailure;
  return BeginScreenDrawingOn(record->rasterizer, record->windowContext, saved);
}

RTSuccess BeginScreenDrawingOn(RTInstance rasterizer, void* windowContext, SavedProjection* saved) {
  // A null save slot is refused before the rasterizer is touched.
  if (!saved) return kRTFailure;
  r::BeginScreenSpace(rasterizer, windowContext, saved);
  return kRTSuccess;
}

RTSuccess EndScreenDrawing(RTInstance game, const SavedProjection& saved) {
  GamePrivateData* record = RecordOf(game);
  if (!record) return kRTFailure;
  return EndScreenDrawingOn(record->rasterizer, saved);
}

RTSuccess EndScreenDrawingOn(RTInstance rasterizer, const SavedProjection& saved) {
  r::EndScreenSpace(rasterizer, saved);
  return kRTSuccess;
}

}  // namespace tesk::game::gui
