// The script class of hudview's perk pictures: things with a name and a perk list, and the calls
// that make a named thing and hand it perks.
#pragma once

#include <initializer_list>
#include <string>

#include "script_stage.h"

namespace hudview {

// The class with its name, perk list and "Hold", then the given events and an empty Switchboard.
std::string PerkHolderSource(const char* events);
// A new object of the stage's class with the name.
varno::scripting::Symbol Named(ScriptStage& stage, const char16_t* name);
// New perks of those names appended to the owner's perk list, in order.
void Hold(ScriptStage& stage, varno::scripting::Symbol owner, std::initializer_list<const char16_t*> perks);

}  // namespace hudview
