// A named piece of a screen, noted in the rasterizer's recording around the calls that draw it:
// "+NAME" when it opens (followed, after a space, by what it is: a widget's class and screen
// rectangle, "view" and the screen rectangle a camera's picture covers, "overlay" for what the
// world draws over its characters, "modal" for a screen that takes the player's input, "menu" for
// a character's menu, which takes it while the world goes on under it), "-" when
// it ends; a note "in WIDGET" right after the opening one names the widget in whose place the
// piece is drawn. Pieces nest, so a recording tells which piece (and which piece holds it) drew
// each quad; the layout checks of the HUD and of the screens read them. Outside a recording a
// note costs one call that draws nothing.
#pragma once

#include <string>
#include <string_view>

#include "kivo/rasterizer/rasterizer_calls.h"

namespace kivo::rasterizer {

// A piece without a name is not noted: its calls belong to the piece that holds it.
class NotedPiece {
 public:
  NotedPiece(RTInstance rasterizer, const char16_t* name, std::u16string_view details = {},
             std::u16string_view place = {})
      : rasterizer_(name && *name ? rasterizer : nullptr) {
    if (!rasterizer_) return;
    std::u16string text = u"+" + std::u16string(name);
    if (!details.empty()) (text += u' ') += details;
    Note(rasterizer_, text.c_str());
    if (!place.empty()) Note(rasterizer_, (u"in " + std::u16string(place)).c_str());
  }
  ~NotedPiece() {
    if (rasterizer_) Note(rasterizer_, u"-");
  }
  NotedPiece(const NotedPiece&) = delete;
  NotedPiece& operator=(const NotedPiece&) = delete;

 private:
  RTInstance rasterizer_;
};

// What the world draws over its characters (names, speech, gossip), a screen that takes the
// player's input over the world, a character's menu drawn over the world's overlays and a camera's
// picture drawn in a rectangle of the screen, so noted.
inline constexpr char16_t kWorldOverlay[] = u"overlay";
inline constexpr char16_t kModalScreen[] = u"modal";
inline constexpr char16_t kActorMenu[] = u"menu";
inline constexpr char16_t kCameraView[] = u"view";

}  // namespace kivo::rasterizer
