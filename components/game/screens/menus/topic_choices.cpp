/*
 * Lights the one topic `lit` points at, its button and icon both, and darkens the button and icon
 * of every other topic.
 */
#include "topic_choices.h"

#include "icon.h"
#include "screen_controls.h"

namespace tesk::game {

void LightTopic(const gui::TeskForm* form, const Topic* lit) {
  for (const Topic& topic : kTopics) {
    // The match is by address, so only a pointer into kTopics lights anything; null or any other
    // pointer darkens all five.
    const bool on = &topic == lit;
    SetHighlighted(form, topic.button, on);
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, topic.icon)) icon->SetHighlight(on ? 1 : 0);
  }
}

}  // namespace tesk::game
