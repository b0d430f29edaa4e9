/*
 * Looks up the names of the generic characters' assembled bodies and head renders. One index from
 * sex and age, in the order man, woman, boy, girl, picks the column of both tables, and the skin
 * tone picks the head row.
 */
#include "vezar_bodies.h"

namespace tesk::actor {

namespace {

// By body: man, woman, boy, girl.
size_t BodyIndex(bool female, bool adult) { return (adult ? 0 : 2) + (female ? 1 : 0); }

constexpr const char16_t* kBodies[] = {u"Root:MaleVezarE", u"Root:FemaleVezarE", u"Root:BoyVezarE",
                                       u"Root:GirlVezarE"};

// By tone, then body.
constexpr const char16_t* kHeads[4][4] = {
    {u"Gen_Wht_Male", u"Gen_Wht_Female", u"Gen_Wht_Boy", u"Gen_Wht_Girl"},
    {u"Gen_Blk_Male", u"Gen_Blk_Female", u"Gen_Blk_Boy", u"Gen_Blk_Girl"},
    {u"Gen_Brn_Male", u"Gen_Brn_Female", u"Gen_Brn_Boy", u"Gen_Brn_Girl"},
    {u"Gen_Asn_Male", u"Gen_Asn_Female", u"Gen_Asn_Boy", u"Gen_Asn_Girl"},
};
constexpr const char16_t kOtherTone[] = u"Gen_Wht_Male";

}  // namespace

const char16_t* VezarBodyPath(bool female, bool adult) { return kBodies[BodyIndex(female, adult)]; }

// Tones past 3 get kOtherTone for every body. For example, tone 2 with a female child gives
// BodyIndex 2 + 1 = 3, so "Gen_Brn_Girl".
const char16_t* VezarHeadName(uint32_t tone, bool female, bool adult) {
  return tone < 4 ? kHeads[tone][BodyIndex(female, adult)] : kOtherTone;
}

}  // namespace tesk::actor
