// Red, green and blue of severities 0 to 10 in 255ths: the HUD's colours of how grave a problem
// is, shared by the HUD's drawing and the art generator's colour wheel.
#pragma once

#include <cstdint>

namespace tesk::game {

inline constexpr int32_t kSeverityColours[][3] = {
    {0, 255, 0},   {0, 255, 0},    {126, 255, 0}, {182, 255, 0}, {210, 255, 0}, {255, 255, 31},
    {255, 212, 31}, {255, 182, 0}, {255, 151, 0}, {255, 86, 0},  {255, 0, 0}};

}  // namespace tesk::game
