/*
 * Builds the perk holder script class around the events a caller supplies, and makes named objects
 * of it. Perks are handed to an owner through the script's own Hold method, which appends each one
 * to perkList.
 */
#include "perk_holders.h"

namespace hudview {

namespace scripting = varno::scripting;

std::string PerkHolderSource(const char* events) {
  return std::string(R"(Thing is nothing;

attributes
{
  name is string;
  perkList is list;
}

method constructor()
{
}

method Hold(perk is Thing)
{
  perkList = perkList + [perk];
}

)") + events + R"(
state Switchboard
{
}
)";
}

scripting::Symbol Named(ScriptStage& stage, const char16_t* name) {
  const scripting::Symbol object = stage.New();
  stage.Write(object, u"name", varno::kTypeString, const_cast<char16_t*>(name));
  return object;
}

void Hold(ScriptStage& stage, scripting::Symbol owner, std::initializer_list<const char16_t*> perks) {
  for (const char16_t* perk : perks) stage.Run(owner, u"Hold", Named(stage, perk));
}

}  // namespace hudview
