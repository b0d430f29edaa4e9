// The topics screen's five topics: each a toggle button with its icon, lit together, and the code
// the script gets for it.
#pragma once

#include <cstdint>

#include "form.h"

namespace tesk::game {

struct Topic {
  const char16_t* button;
  const char16_t* icon;
  int32_t code;
};
// In the order the topics screen's OK tests them: the first lit one is the choice.
inline constexpr Topic kTopics[] = {{u"TM_SPORTS", u"TM_SPORTS_ICON", 16},
                                    {u"TM_POLITICS", u"TM_POLITICS_ICON", 17},
                                    {u"TM_TV", u"TM_TV_ICON", 18},
                                    {u"TM_CULTURE", u"TM_CULTURE_ICON", 19},
                                    {u"TM_TRAVEL", u"TM_TRAVEL_ICON", 20}};

// Lights the topic `lit` (an element of kTopics; none for null) with its icon; the others go dark.
void LightTopic(const gui::TeskForm* form, const Topic* lit);

}  // namespace tesk::game
