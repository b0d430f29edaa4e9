// The antidote choice, over whatever screen is open while its flag is set: one of three cures
// lit at a time, and "VL_SUB" sending the lit one's number ("OnPickedAntidote"; the second cure
// is 1, the first 2, the third 3). With no cure lit the send is refused and the choice stays open.
#include "screen_controls.h"
#include "talk_staff_clicks.h"

namespace tesk::game {

namespace {

constexpr const char16_t* kCures[] = {u"VL_CURE_1", u"VL_CURE_2", u"VL_CURE_3"};

struct CureNumber {
  const char16_t* cure;
  int32_t number;
};
// In the order the send tests them.
constexpr CureNumber kNumbers[] = {{u"VL_CURE_2", 1}, {u"VL_CURE_1", 2}, {u"VL_CURE_3", 3}};

}  // namespace

RTSuccess ClickAntidote(RTInstance, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.antidote;
  const std::u16string hit = HitControl(form, press.x, press.y);
  for (const char16_t* cure : kCures) {
    if (!Is(hit, cure)) continue;
    for (const char16_t* other : kCures) SetHighlighted(form, other, other == cure);
    return kRTSuccess;
  }
  if (!Is(hit, u"VL_SUB")) return kRTSuccess;
  for (const CureNumber& lit : kNumbers) {
    if (!Highlighted(form, lit.cure)) continue;
    RaisePlayerEvent(game, u"OnPickedAntidote", {lit.number});
    game.antidoteOpen = 0;
    return kRTSuccess;
  }
  return kRTSuccess;
}

}  // namespace tesk::game
