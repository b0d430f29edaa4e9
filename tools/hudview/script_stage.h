// The script side of a hudview picture: a VM of hudview's own running one class compiled from its
// source (the root of a type table of its own), the objects made of it and the game's script
// methods called with them. The game's record holds the VM while the stage lives.
#pragma once

#include <string>
#include <vector>

#include "hud_game.h"
#include "varno/scripting_calls.h"

namespace hudview {

class ScriptStage {
 public:
  using Cell = varno::RTVarnoConstantValue;

  explicit ScriptStage(HudGame& hud);
  ~ScriptStage();
  ScriptStage(const ScriptStage&) = delete;
  ScriptStage& operator=(const ScriptStage&) = delete;

  // Compiles the class; false with the reason when it does not compile.
  bool Start(const char* source, std::string* error);
  // A new object of the class.
  varno::scripting::Symbol New();
  void Flag(varno::scripting::Symbol object, const char16_t* name, bool flag);
  void Number(varno::scripting::Symbol object, const char16_t* name, int32_t number);
  void Write(varno::scripting::Symbol object, const char16_t* name, uint32_t type, void* pointer);
  // The object's script method with one object argument, run to its return on a context of the
  // object's own.
  void Run(varno::scripting::Symbol object, const char16_t* method, varno::scripting::Symbol argument);
  // A script method of the game with object and number arguments.
  void Call(varno::NativeMethodSlot slot, std::vector<Cell> arguments);
  static Cell ObjectCell(varno::scripting::Symbol object);

 private:
  HudGame& hud_;
  RTInstance varno_;
  varno::scripting::TypeTable table_ = nullptr;
  varno::scripting::VM vm_ = nullptr;
  uint32_t type_ = 0;
};

}  // namespace hudview
