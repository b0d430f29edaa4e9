// The core of the benchmarks that make scene trees: started once for the process with the scene
// classes, the software rasterizer and the game's stand-in that a scene tree takes when it is made;
// its allocator backs the support library. Aborts when the core does not start.
#pragma once

#include "host/core_host.h"

namespace tesk::bench {

tesk::testing::CoreHost& SceneHost();

}  // namespace tesk::bench
