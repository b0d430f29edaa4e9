// What a recorded screen must note before the screens' check can see it: the forms it shows, each
// with widgets drawn in it. A recording whose notes were lost holds no piece, and the check of its
// pieces would find nothing wrong in it.
#pragma once

#include <string>
#include <vector>

#include "recorded_frame.h"

namespace formview {

// Each form of `forms` that the frame does not note with a widget drawn in it, a fault line each
// ("SCREEN: ..."); with no forms named, a frame that notes no such form at all.
std::vector<std::string> MissingPieces(const std::string& screen, const RecordedFrame& frame,
                                       const std::vector<std::string>& forms = {});

}  // namespace formview
