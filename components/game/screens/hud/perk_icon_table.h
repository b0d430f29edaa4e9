// The perks' display names and the template icons of the master icons form that show them, in the
// order a name is matched (ASCII case ignored, the first match wins); the question-mark template
// shows an empty slot or a perk outside the table. The game looks icons up by it; the image
// generator draws a picture for each template.
#pragma once

namespace tesk::game {

struct PerkIconRow {
  const char16_t* perk;
  const char16_t* icon;
};

inline constexpr PerkIconRow kPerkIcons[] = {
    {u"Guru's Green Drink", u"PERK_DRINK"},
    {u"Clown's Boutonniere", u"PERK_CLOWN"},
    {u"Grandma's Cookies", u"PERK_COOKIE"},
    {u"Karate Master's Belt", u"PERK_KARATE"},
    {u"Attending Honors", u"PERK_MEDAL"},
    {u"Boxer's Winning Edge", u"PERK_BCB"},
    {u"Chocolate Lover's Chocolate", u"PERK_CHOC"},
    {u"Fantastic Beacon", u"PERK_WINGS"},
    {u"Doctor's Intuition", u"PERK_ORB"},
    {u"Dog Trainer's Whistle", u"PERK_DOG"},
    {u"Executive's Order", u"PERK_POINT"},
    {u"Gift Shop Flowers", u"PERK_GSF"},
    {u"Gypsy Rose", u"PERK_ROSE"},
    {u"Heiress' Butler", u"PERK_BUTLER"},
    {u"Heroic Measures", u"PERK_HEROIC"},
    {u"Intern's Luck", u"PERK_DICE"},
    {u"Lion Tamer's Whip", u"PERK_LTW"},
    {u"Magician's Hat", u"PERK_HAT"},
    {u"Millionaire's Money Clip", u"PERK_MONEY"},
    {u"Patient's Gratitude", u"PERK_GIFT"},
    {u"Pharmacist's Dose", u"PERK_PILL"},
    {u"Samurai's Scalpel", u"PERK_SCALPEL"},
    {u"Senator's Elixir", u"PERK_TIME"},
    {u"Celebrity's Silver Tongue", u"PERK_CST"},
    {u"Bad-Coffee Break", u"PERK_TP"},
    {u"Nurse's Towelettes", u"PERK_NT"},
};
inline constexpr unsigned kPerkIconCount = sizeof(kPerkIcons) / sizeof(kPerkIcons[0]);
static_assert(kPerkIconCount == 26);

inline constexpr char16_t kQuestionMarkIcon[] = u"SMALL_SA_QUESTION";

}  // namespace tesk::game
