// What one font instance keeps: its sheet and metrics, the size and bounds its callers set, the
// subtitle queue and box, and the texture made from the sheet at the first draw (with the
// rasterizer that made it, held until the texture is given back).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "font_data.h"
#include "kivo/types.h"
#include "subtitle_queue.h"
#include "text_layout.h"

namespace font {

struct Box {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct FontState {
  FontData data;
  bool loaded = false;
  uint32_t size = 0;  // drawn pixel size
  int32_t wrapWidth = 0;
  int32_t clipHeight = 0;
  uint32_t screenWidth = 0;
  uint32_t screenHeight = 0;
  Box textBox;
  SubtitleQueue queue;
  RTInstance rasterizer = nullptr;
  uint32_t texture = 0;

  float scale() const { return data.metrics.sheetSize ? float(size) / float(data.metrics.sheetSize) : 1.0f; }
  Layout layout() const { return Layout(data.metrics.advances, scale()); }
  int32_t lineHeight() const;
};

// A line placed on the screen: its codes, where its top left lies and the row below which
// nothing of it is drawn.
struct PlacedLine {
  const Codes* codes;
  Line line;
  int32_t x;
  int32_t top;
  int32_t foot = std::numeric_limits<int32_t>::max();
};

// Where the lines that wrapping began start: the codes of the lines that follow no "\n", each
// plus `offset`, appended to `wraps`.
void AddWraps(const Codes& codes, const std::vector<Line>& lines, size_t offset, std::vector<size_t>* wraps);

// Draws the lines in one batch of glyph quads in the colour (red, green, blue), making the
// texture first when there is none; the recording's note of the text comes before the batch.
bool DrawPlaced(FontState& font, const std::vector<PlacedLine>& lines, const float* rgb, const std::u16string& note);
// Gives the texture back to the rasterizer that made it.
void ReleaseTexture(FontState& font);

}  // namespace font
