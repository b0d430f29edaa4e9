// The pictures of the GUI skin's 32-pixel cells: each says what its control does or shows by a
// pictogram; only a control whose word is its own (a floor's name) shows a word. Buttons stand on a
// framed teal tile; faces, signs, swatches, badges, wings and feathers on clear texels, so that what
// lies beneath shows round them. Every picture is drawn in 32 units to any size.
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
  kWord,      // the argument in capitals on a tile: a control whose word is its own
  // The talk menu's gambits, on tiles.
  kConfide,    // a padlock: a secret told
  kWhine,      // a sulking face
  kGossip,     // two speech bubbles, one behind the other
  kGift,       // a wrapped present: perks
  kRebuke,     // a red speech bubble with an exclamation mark
  kPraise,     // a thumb up
  kDislike,    // a thumb down
  kJoke,       // a laughing face
  kTopics,     // a speech bubble with lines of text
  kKiss,       // red lips
  kSympathy,   // a heart held in a hand
  kSocial,     // two people side by side
  kFlirt,      // a winking face with a heart
  // The talk topics, on tiles.
  kSport,       // a basketball
  kPolitics,    // a ballot going into its box
  kTelevision,  // a television set
  kCulture,     // a musical note
  kTravel,      // a suitcase
  // The boosts, on tiles.
  kFitness,  // a dumbbell
  kUnfit,    // a dumbbell struck through
  kGamers,   // a game pad
  // The HUD's and the screens' buttons, on tiles.
  kCurbside,   // a clipboard: a colleague's request
  kSpecials,   // a gold star: the perks and powers
  kInfo,       // an "i" in a blue disc
  kPower,      // a lightning bolt
  kFloorPlan,  // a plan of rooms: the bed map's floors
  kCloseUp,    // a head and shoulders, large
  kFullBody,   // a whole figure
  kQuestion,   // a question mark: a problem not yet known
  kSpecialty,  // a specialty's badge, the argument its index ("0" cardiology .. "5" orthopedics)
};

inline constexpr int kPictureSide = 32;

// The picture on a clear side x side canvas.
Canvas Pictogram(Picture picture, const std::string& argument, int side = kPictureSide);
// The colour of a prestige tier's wings and feathers, 0 black to 4 gold.
Rgba TierColour(int tier);

}  // namespace tesk::art
