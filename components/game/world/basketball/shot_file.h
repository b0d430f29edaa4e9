// The basketball shot file, as the shot editor's save writes it (BBallShotTableStreamOut).
#pragma once

#include "kivo/support/list.h"
#include "kivo/types.h"

namespace tesk::game {

struct GamePrivateData;

// Reads a shot table from the stream's start into a new table, which replaces `*table` (the old
// one freed). A damaged stream (another version, more than 64 locations, a count past the end, a
// short read) is refused whole with a level-5 message naming `source` and the byte where reading
// stopped; `*table` is left as it was.
bool ReadShotTable(RTInstance stream, const char16_t* source, kivo::List** table);

// Fills the game's shot table once: from "c:/usr/brellin/shotdata.dat" when it opens, else from
// the component's resource "BBALL_SHOTS".
void ReadShotLocations(GamePrivateData& game);

}  // namespace tesk::game
