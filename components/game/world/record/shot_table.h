// The basketball shot table: the 64 fixed shot positions around the hoop, and per position the
// shots designers record in the shot editor, by outcome. The game record holds the table (and the
// editor's values) until the ball carries it.
#pragma once

#include <cstdint>

#include "kivo/support/list.h"
#include "kivo/support/math_types.h"
#include "kivo/types.h"

namespace varno {
struct RTVarnoSymbol;
}  // namespace varno

namespace tesk::game {

// Eight rings of eight positions, 3 to 10 metres from the hoop, in the hoop's own frame (y = 0).
inline constexpr uint32_t kShotPositionCount = 64;
extern const RTFVector3D BBallShotPositions[kShotPositionCount];

// A recorded shot: where the ball leaves the shooter's hands, its power and its two aim offsets.
struct RecordedShot {
  RTFVector3D position;
  float p;
  float x;
  float y;
};

// The outcomes, in the order of a location's lists and of the stream form.
enum ShotOutcome : uint32_t { kShotBad, kShotMiss, kShotMade, kShotGreat, kShotOutcomeCount };

// One shot position and its recorded shots (core blocks owned by the lists, each in one list).
struct ShotLocation {
  RTFVector3D position;  // in the hoop's frame
  kivo::List* shots[kShotOutcomeCount];
};

// The shot editor's values: the three editing values, the current location, the shooter, and the
// table (ShotLocation core blocks in position order; null until made), filled from the shot file
// once, at the first court set-up; the argument PresentBBallShot keeps.
struct ShotEditor {
  float x;
  float y;
  float p;
  uint32_t location;  // 0..63
  varno::RTVarnoSymbol* shooter;
  kivo::List* locations;
  uint32_t locationsRead;
  int32_t presented;
};

// The 64 locations with empty lists; false when memory runs out (nothing is left then).
bool MakeShotTable(kivo::List** table);
// Frees every shot, every location and the table; the field is cleared.
void DestroyShotTable(kivo::List*& table);
// The location of the index, or null.
ShotLocation* ShotLocationAt(const kivo::List* table, uint32_t index);

// The shot joins the end of the bad (1), miss (2), made (3) or great (4) list; the list owns it.
RTSuccess AppendShotList1(ShotLocation* location, RecordedShot* shot);
RTSuccess AppendShotList2(ShotLocation* location, RecordedShot* shot);
RTSuccess AppendShotList3(ShotLocation* location, RecordedShot* shot);
RTSuccess AppendShotList4(ShotLocation* location, RecordedShot* shot);
// Takes the shot out of whichever of the location's lists holds it and frees it; false when none does.
bool DeleteShot(ShotLocation* location, const RecordedShot* shot);

// The recorded shot of the outcome at the location for a random real r of [0, 1]: entry
// trunc(r x count), the last one for r = 1; null when the location has none.
const RecordedShot* PickShot(const ShotLocation* location, ShotOutcome outcome, double r);

// The stream forms, little-endian 4-byte values. A location: its position (x, y, z), then for
// each outcome in list order a u32 count and per shot its 24 bytes (position x, y, z, then P, X,
// Y). The table: u32 version 0x10000, u32 location count, the locations. 0 at the first failed
// write.
RTSuccess BallShotStreamOut(const ShotLocation* location, RTInstance stream);
RTSuccess BBallShotTableStreamOut(const kivo::List* table, RTInstance stream);

}  // namespace tesk::game
