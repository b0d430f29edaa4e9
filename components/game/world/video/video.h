// Full-screen movies: one movie at a time for the whole program, decoded by the movie library into
// the tiles of video_tiles.h, drawn as screen quads through the rasterizer and presented; its sound
// streams on an audio source of its own. Everything runs on the game's thread.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {
struct GamePrivateData;
}

namespace tesk::game::video {

// Keeps the window, its size and the output flag (1: the rasterizer's output, the one output here).
uint32_t VideoInit(void* window, uint32_t width, uint32_t height, uint32_t outputFlag);
// Opens the data root + `file` (each unit's low byte, 255 bytes at most) and sets the drawing up
// for it, closing a movie already open first. A file that cannot be played is reported ("Couldn't
// open the bink file specified!") and changes nothing.
RTSuccess VideoOpen(GamePrivateData& game, const char16_t* file);
// One step: the due frame decoded, drawn and presented. 1 while the movie goes on; 0 when it has
// ended (its last frame reached or the skip flag set), the movie then closed.
uint32_t VideoUpdate();
// Closes the movie, its textures and its sound, and puts back the drawing state found at open.
uint32_t VideoClose();
uint32_t SetVideoSkip();

}  // namespace tesk::game::video
