// The bed map's thirteen boxes: the bed node each row stands for, and where its box lies on the
// 1024 and the 800 layout, in pixels from the map's top-left corner. The game copies the table
// into each game record; the drawing and the click read the record's copy.
#pragma once

#include <cstdint>

namespace tesk::game {

struct BedMapRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

inline constexpr uint32_t kBedMapRows = 13;
// The layouts that have a table (the skin variants 0 and 1); the 640 layout has none.
inline constexpr uint32_t kBedMapLayouts = 2;

inline constexpr const char16_t* kBedMapBeds[kBedMapRows] = {
    u"bed_t1_01",  u"bed_t2_01",  u"bed_e2_03", u"bed_e2_02", u"bed_e2_01", u"bed_mea_01", u"bed_meb_01",
    u"bed_meb_02", u"bed_e1_01", u"bed_e1_02", u"bed_e1_03", u"bed_med_02", u"bed_med_01"};

// Rows 0 to 7 are upright boxes, 8 to 12 lying ones.
inline constexpr BedMapRect kBedMapRects[kBedMapLayouts][kBedMapRows] = {
    {{9, 12, 10, 18}, {45, 12, 10, 18}, {72, 10, 10, 18}, {83, 10, 10, 18}, {94, 10, 10, 18},
     {72, 41, 10, 18}, {83, 41, 10, 18}, {94, 41, 10, 18}, {5, 48, 18, 10}, {5, 59, 18, 10},
     {5, 70, 18, 10}, {84, 62, 18, 10}, {84, 73, 18, 10}},
    {{7, 10, 8, 14}, {33, 10, 8, 14}, {55, 5, 8, 14}, {65, 5, 8, 14}, {75, 5, 8, 14},
     {54, 29, 8, 14}, {64, 29, 8, 14}, {74, 29, 8, 14}, {3, 36, 14, 8}, {3, 46, 14, 8},
     {3, 56, 14, 8}, {65, 45, 14, 8}, {65, 55, 14, 8}}};

}  // namespace tesk::game
