// The generic characters' assembled bodies and head renders by sex and age (CreateVezarE).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tesk::actor {

// "Root:MaleVezarE", "Root:FemaleVezarE", "Root:BoyVezarE" or "Root:GirlVezarE".
const char16_t* VezarBodyPath(bool female, bool adult);
// The head render of the body in the skin tone: "Gen_<Wht|Blk|Brn|Asn>_<Male|Female|Boy|Girl>" for
// tones 0 to 3, "Gen_Wht_Male" for any other tone whatever the body.
const char16_t* VezarHeadName(uint32_t tone, bool female, bool adult);

}  // namespace tesk::actor
