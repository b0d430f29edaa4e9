/*
 * Holds the minimap's fixed tables. There is one row per entry, in the order the entry array and
 * the save block use, and one row per level with its scales, centre and overlay coordinates.
 * InitMiniMapEntries copies the names and levels into the entries; the load later takes the
 * colours and the draw takes the level rows.
 */
#include "minimap_tables.h"

namespace tesk::game {

// Each row holds the name, the level, red, green and blue bytes (divided by 255 at load) and alpha
// (used as it is). Names must match the scene's room names exactly. A row with alpha 0 draws with
// no visible fill while blending is on, since brightening leaves alpha alone.
const MiniMapRoom kMiniMapRooms[kMiniMapEntryCount] = {
    {u"Doctor's Lounge", 2, 44, 59, 54, 1.0f},
    {u"Cafeteria", 2, 73, 47, 37, 1.0f},
    {u"Dr. Halvorsen's Office", 2, 53, 60, 80, 1.0f},
    {u"Dr. Okafor's Office", 2, 53, 60, 80, 1.0f},
    {u"Gym", 2, 60, 33, 41, 1.0f},
    {u"Elevator 1", 2, 53, 60, 80, 1.0f},
    {u"Elevator 2", 2, 53, 60, 80, 1.0f},
    {u"2nd Floor Lobby", 2, 27, 27, 34, 1.0f},
    {u"Nurse's Station", 2, 50, 50, 58, 1.0f},
    {u"Female Restroom", 2, 65, 44, 49, 1.0f},
    {u"Male Restroom", 2, 53, 60, 80, 1.0f},
    {u"Gym Restroom", 2, 50, 50, 58, 1.0f},
    {u"Restroom Hall", 2, 50, 50, 58, 1.0f},
    {u"Cashier Room", 2, 0, 0, 0, 0.0f},
    {u"Ambulance Port", 0, 60, 60, 67, 1.0f},
    {u"Main Entrance", 1, 50, 50, 58, 1.0f},
    {u"Elevator Lobby", 1, 27, 27, 34, 1.0f},
    {u"East Hall", 1, 27, 27, 34, 1.0f},
    {u"West Hall", 1, 27, 27, 34, 1.0f},
    {u"South Hall", 1, 27, 27, 34, 1.0f},
    {u"North Hall", 1, 27, 27, 34, 1.0f},
    {u"Main Hall", 1, 27, 27, 34, 1.0f},
    {u"Storage Room", 1, 50, 50, 58, 1.0f},
    {u"Security", 1, 53, 60, 80, 1.0f},
    {u"Doctor's Bathroom", 1, 50, 50, 58, 1.0f},
    {u"Drug Lockup", 1, 50, 50, 58, 1.0f},
    {u"Linen Closet", 1, 50, 50, 58, 1.0f},
    {u"Nurse's Desk", 1, 50, 50, 58, 1.0f},
    {u"Trauma 1", 1, 60, 33, 41, 1.0f},
    {u"Trauma 2", 1, 65, 44, 49, 1.0f},
    {u"Main Exam", 1, 44, 59, 54, 1.0f},
    {u"Exam 1", 1, 73, 47, 37, 1.0f},
    {u"Exam 2", 1, 73, 47, 37, 1.0f},
    {u"WR / Triage", 1, 53, 60, 80, 1.0f},
    {u"Main Nurse's Station", 1, 73, 47, 37, 1.0f},
    {u"Public Restroom", 1, 53, 60, 80, 1.0f},
    {u"Game Room", 1, 53, 60, 80, 1.0f},
    {u"Players off-limit Rooms", 1, 0, 0, 0, 0.0f},
};

namespace {

// The overlay's u and v ranges of a level, as corners top-left, bottom-left, top-right,
// bottom-right.
constexpr MiniMapLevel Level(float scale1024, float scaleNarrow, float x, float z, float u0, float u1, float v0,
                             float v1) {
  // For level 1 this gives top-left (0, 0), bottom-left (0, 0.3294118), top-right (0.42578125, 0)
  // and bottom-right (0.42578125, 0.3294118).
  return {scale1024, scaleNarrow, {x, z, 0.0f, 1.0f}, {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}}};
}

}  // namespace

// The row index is the level number. Each row holds the scale for screens at least 1024 wide, the
// narrower screens' scale, the centre x and z, then the u and v ranges.
const MiniMapLevel kMiniMapLevels[kMiniMapLevelCount] = {
    Level(0.38f, 0.48f, 15.0f, 24.0f, 0.0f, 0.42578125f, 0.3294118f, 0.65234375f),
    Level(0.5f, 0.65f, -0.5f, -10.0f, 0.0f, 0.42578125f, 0.0f, 0.3294118f),
    Level(0.5f, 0.65f, 11.0f, -297.0f, 0.4296875f, 0.85546875f, 0.0f, 0.3294118f),
};

void InitMiniMapEntries(MiniMapState& state) {
  for (uint32_t i = 0; i < kMiniMapEntryCount; ++i) {
    MiniMapEntry& entry = state.entries[i];
    entry.name = kMiniMapRooms[i].name;
    entry.level = kMiniMapRooms[i].level;
    // Phase 1 makes a room's first flash start by rising. The half period is 0.5 seconds, so one
    // full pulse takes a second.
    entry.flashPhase = 1;
    entry.halfPeriod = 0.5f;
  }
}

}  // namespace tesk::game
