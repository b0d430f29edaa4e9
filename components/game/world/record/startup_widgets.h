// The widgets start-up keeps at hand beside the forms: the two camera-rotation icons (copies of
// the master icons' "CAM_ROT_ICON", owned by the record), the gossip screen's widgets, the
// gambit icons and the head-shot and highlight templates of the master icons form, and one icon
// of no form (owned), and the boost list's stand-ins. A widget its form lacks stays null.
#pragma once

#include <cstddef>

namespace tesk::game {

namespace gui {
class TeskIcon;
class TeskIWidget;
}  // namespace gui

inline constexpr size_t kGossipWidgetCount = 8;
// The gossip overlay's widgets by their place in StartupWidgets::gossip.
enum GossipWidget : size_t {
  kGossipPanel,   // "GOSSIP_3ICN", the panel holding the others
  kGossipLabel1,  // "GOSSIP_PER1_TYPE"
  kGossipLabel2,  // "GOSSIP_PER2_TYPE"
  kGossipLabel3,  // "GOSSIP_PER1_LASTNAME"
  kGossipLabel4,  // "GOSSIP_PER2_LASTNAME"
  kGossipText,    // "GOSSIP_TEXT"
  kGossipIcon1,   // "GOSSIP_PER1"
  kGossipIcon2,   // "GOSSIP_PER2"
};
inline constexpr size_t kBoostIconCount = 4;
// The thirteen conversation icons, the six topic icons and the dislike head's background.
inline constexpr size_t kGambitIconCount = 20;

struct StartupWidgets {
  gui::TeskIcon* cameraRotateLeft;   // at the bottom-left corner, mirrored left to right
  gui::TeskIcon* cameraRotateRight;  // at the bottom-right corner
  gui::TeskIWidget* gossip[kGossipWidgetCount];
  // By gambit number: "CONV_LAUGH", "CONV_GOSSIP", "CONV_SOCIAL", "CONV_WEATHER", "CONV_CONFIDE",
  // "CONV_SYMPATHY", "CONV_FLIRT", "CONV_LOVE", "CONV_ANGRY", "CONV_CRY", "CONV_PERKS", "CONV_TALK",
  // "CONV_DISLIKE", "TOPICS_TV", "TOPICS_SPORTS", "TOPICS_OPERA", "TOPICS_TRAVEL", "TOPICS_POLITICS",
  // "TOPICS_DISLIKES", "DISLIKE_HEAD_BG"
  gui::TeskIcon* gambitIcons[kGambitIconCount];
  gui::TeskIcon* headShotFrame;     // "HEAD_SHOT_FRAME"
  gui::TeskIcon* headShotIcon;      // "HEAD_SHOT_ICON", given each head's texture
  gui::TeskIcon* overlayHighlight;  // "GAMBIT_HIGHLIGHT", over a highlighted gambit icon or head shot
  gui::TeskIcon* freeIcon;          // the conversation HUD's
  // Hidden icons (owned) that hold a place of the boost list when a saved game names no boost icon
  // for it; made when first needed.
  gui::TeskIcon* boostStandIns[kBoostIconCount];
};

}  // namespace tesk::game
