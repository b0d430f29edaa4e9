// A named piece of a screen, noted in the rasterizer's recording around the calls that draw it:
// "+NAME" when it opens (followed, after a space, by what it is: a widget's class and screen
// rectangle, "view" for a camera's picture drawn in a 3-D pass of its own, whose viewport and
// scissor tell where it lands, "overlay" for what the world draws over its characters, "modal" for
// a screen that takes the player's input, "menu" for a character's menu, which takes it while the
// world goes on under it), "-" when it ends; a note "in WIDGET" right after the opening one names
// the widget in whose place the piece is drawn. Pieces nest, so a recording tells which piece (and
// which piece holds it) drew each quad; the layout checks of the HUD and of the screens read them.
// A run of glyphs is noted as a text right before the batch that draws it (TextNote). Outside a
// recording a note costs one call that draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/format.h"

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

// The note of a text whose glyphs the next batch draws: "text X Y W H clip CW CH: TEXT", the box its
// lines fill from where it is drawn and its clip (0: none that way), with " wraps N..." before the
// colon when wrapping began lines (N: the character each such line starts at).
inline std::u16string TextNote(std::u16string_view text, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t clipWidth, int32_t clipHeight, const std::vector<size_t>& wraps = {}) {
  std::u16string starts;
  for (const size_t start : wraps) starts += Format(u" %u", static_cast<uint32_t>(start));
  return Format(u"text %d %d %d %d clip %d %d%s%s: %s", x, y, width, height, clipWidth > 0 ? clipWidth : 0,
                clipHeight > 0 ? clipHeight : 0, wraps.empty() ? u"" : u" wraps", starts, text);
}

// What the world draws over its characters (names, speech, gossip), a screen that takes the
// player's input over the world, a character's menu drawn over the world's overlays and a camera's
// picture drawn in a rectangle of the screen, so noted.
inline constexpr char16_t kWorldOverlay[] = u"overlay";
inline constexpr char16_t kModalScreen[] = u"modal";
inline constexpr char16_t kActorMenu[] = u"menu";
inline constexpr char16_t kCameraView[] = u"view";

}  // namespace kivo::rasterizer
