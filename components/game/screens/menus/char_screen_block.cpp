// The character screen's choices as a character block, and back.
#include <algorithm>
#include <climits>

#include "char_screen.h"
#include "kivo/support/stream_calls.h"
#include "progress_bar.h"

namespace tesk::game {

namespace {

int32_t Stars(uint32_t count) { return static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)); }

// Each bar takes the block's stars up to its own capacity and to what the pool's capacity leaves,
// in attribute order, and the pool at most the rest: a block never gives more stars than the pool
// holds when full. The screen's counts are what the bars took.
void AdoptStars(RTTeskGameCharScreen& screen, const CharacterBlock& block) {
  int32_t left = screen.pool ? screen.pool->GetCapacity() : INT32_MAX;
  for (uint32_t a = 0; a < kAttributeCount; ++a) {
    gui::TeskProgressBar* bar = screen.bars[a];
    if (bar) bar->SetMax(std::min(Stars(block.stars[a]), left));
    const int32_t taken = bar ? bar->GetMax() : 0;
    left -= taken;
    screen.stars[a] = static_cast<uint32_t>(taken);
  }
  if (screen.pool) screen.pool->SetMax(std::min(Stars(block.pool), left));
}

}  // namespace

CharacterBlock CharScreenBlock(const RTTeskGameCharScreen& screen) {
  CharacterBlock block;
  block.hair = screen.hairColour;
  block.eyes = screen.eyeColour;
  block.scrubs = screen.scrubsColour;
  block.scrubsWorn = screen.scrubsWorn ? 1 : 0;
  block.variant = static_cast<uint32_t>(screen.variant);
  block.stars = screen.stars;
  block.tone = screen.skinTone;
  block.pool = screen.pool ? static_cast<uint32_t>(screen.pool->GetMax()) : 0;
  block.name = screen.name;
  block.modelPath = screen.model.get() ? screen.modelPath : u"";
  return block;
}

void CharScreenAdopt(RTTeskGameCharScreen& screen, CharacterBlock&& block) {
  AdoptStars(screen, block);
  screen.hairColour = block.hair;
  screen.eyeColour = block.eyes;
  screen.scrubsColour = block.scrubs;
  screen.scrubsWorn = block.scrubsWorn ? 1 : 0;
  screen.skinTone = block.tone;
  screen.variant = static_cast<int32_t>(block.variant);
  screen.name = std::move(block.name);
  if (!ChooseModel(screen, block.modelPath.c_str())) ChooseModel(screen, kMaleDoctor);
  ShowModel(screen);
  LeaveCloseUp(screen);
  UpdateAffinities(screen);
  CharScreenApply(screen);
}

RTSuccess CharScreenStreamOut(const RTTeskGameCharScreen& screen, RTInstance stream) {
  return WriteCharacterBlock(stream, CharScreenBlock(screen));
}

RTSuccess CharScreenStreamIn(RTTeskGameCharScreen& screen, RTInstance stream) {
  CharacterBlock block;
  if (!ReadCharacterBlock(stream, &block)) return kRTFailure;
  CharScreenAdopt(screen, std::move(block));
  return kRTSuccess;
}

void CharScreenSnapshot(RTTeskGameCharScreen& screen) {
  screen.snapshotTaken = screen.snapshot.get() && kivo::stream::Seek(screen.snapshot.get(), 0) &&
                         CharScreenStreamOut(screen, screen.snapshot.get());
}

void CharScreenRestore(RTTeskGameCharScreen& screen) {
  if (screen.snapshotTaken && kivo::stream::Seek(screen.snapshot.get(), 0))
    CharScreenStreamIn(screen, screen.snapshot.get());
}

}  // namespace tesk::game
