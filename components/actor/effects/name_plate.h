// The text of a character's name plate.
#pragma once

#include <optional>
#include <string>

namespace tesk::actor {

// "<title> <name>", the title left out (the text then begins with the blank) for an actor without
// a staff class, without a title, with an empty one, or with the placeholder ".!p@@p!." in any
// ASCII case.
std::u16string NamePlateText(bool staff, const std::optional<std::u16string>& title, const std::u16string& name);

}  // namespace tesk::actor
