// A named piece of a screen, noted in the rasterizer's recording around the calls that draw it:
// "+NAME" when it opens, "-" when it ends. Pieces nest, so a recording tells which piece (and which
// piece holds it) drew each quad; the HUD's layout check reads them. Outside a recording a note
// costs one call that draws nothing.
#pragma once

#include <string>

#include "kivo/rasterizer/rasterizer_calls.h"

namespace kivo::rasterizer {

// A piece without a name is not noted: its calls belong to the piece that holds it.
class NotedPiece {
 public:
  NotedPiece(RTInstance rasterizer, const char16_t* name) : rasterizer_(name && *name ? rasterizer : nullptr) {
    if (rasterizer_) Note(rasterizer_, (u"+" + std::u16string(name)).c_str());
  }
  ~NotedPiece() {
    if (rasterizer_) Note(rasterizer_, u"-");
  }
  NotedPiece(const NotedPiece&) = delete;
  NotedPiece& operator=(const NotedPiece&) = delete;

 private:
  RTInstance rasterizer_;
};

}  // namespace kivo::rasterizer
