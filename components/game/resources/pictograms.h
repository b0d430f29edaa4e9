// The pictures of the GUI skin's 32-pixel cells: each says what its control does or shows, by a
// pictogram or by a word, so that no control shows a bare index. Buttons stand on a framed teal
// tile; faces, signs, swatches, wings and feathers on clear texels, so that what lies beneath shows
// round them.
#pragma once

#include <string>

#include "canvas.h"

namespace tesk::art {

enum class Picture {
  kPlay,       // start a new game
  kLoad,       // an arrow out of a tray
  kSave,       // an arrow into a tray
  kGear,       // options
  kList,       // credits: lines of text
  kFlag,       // scenarios
  kStopwatch,  // benchmark
  kBook,       // the story
  kTarget,     // practice
  kDoor,       // leave
  kRotate,     // turn the camera
  kPlus,
  kMinus,
  kMale,
  kFemale,
  kSkin,     // a skin tone's swatch: the argument "0" pale, "1" dark, "2" brown
  kTalk,     // a speech bubble
  kHint,     // a light bulb with a question mark
  kAlert,    // a warning triangle
  kNoEntry,  // a barred circle
  kHeart,
  kSun,  // the weather
  kLaugh,
  kAngry,
  kCry,
  kRelation,  // a face from "0" (enemies) to "4" (best friends)
  kPerson,
  kMedical,  // a red cross
  kTick,
  kCross,
  kArrowDown,
  kArrowLeft,
  kArrowRight,
  kFrame,     // a gold frame, clear inside
  kPlate,     // a plain framed plate under a control's own text
  kMapPlate,  // the HUD map's plate: framed at its very edge, so that stretched it keeps a thin rim
  kDisc,      // a dark disc under a portrait
  kAffinity,  // a bar from "0" (excellent, green) to "4" (below average, red)
  kWing,      // a prestige tier's wing, "0" black to "4" gold, pointing right
  kFeather,   // a feather of a tier's colour
  kWord,      // the argument in capitals on a tile
};

inline constexpr int kPictureSide = 32;

// The picture on a clear kPictureSide x kPictureSide canvas.
Canvas Pictogram(Picture picture, const std::string& argument);
// The colour of a prestige tier's wings and feathers, 0 black to 4 gold.
Rgba TierColour(int tier);

}  // namespace tesk::art
