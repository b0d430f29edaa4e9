// A widget drawn as a piece of the rasterizer's recording: "+NAME CLASS X Y W H", its class as the
// form descriptions name it and its rectangle on the screen, then " inactive" when it takes no
// clicks, so that the screens' layout check knows which widget drew each quad and text, where it
// stands and whether the player may press it.
#pragma once

#include <cstdint>
#include <string>

#include "kivo/rasterizer/noted_piece.h"
#include "widget.h"

namespace tesk::game::gui {

// The class's name in the form descriptions ("button", "tabpanel"...); "widget" for no class.
const char* WidgetTypeName(uint8_t type);

class NotedWidget {
 public:
  // `x` and `y`: where the widget stands on the screen.
  NotedWidget(RTInstance rasterizer, const TeskIWidget& widget, int32_t x, int32_t y);

 private:
  static std::u16string Details(const TeskIWidget& widget, int32_t x, int32_t y);

  kivo::rasterizer::NotedPiece piece_;
};

}  // namespace tesk::game::gui
