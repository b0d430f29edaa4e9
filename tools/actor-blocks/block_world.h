// The world whose characters and vehicles actor-blocks writes and reads: a core session of its own
// on the staged store with the game's stand-in, the sample hospital ("Tesk") loaded, the sample's
// actor classes compiled into a VM, the actor controller and its ambulance. Characters are "Actor"
// objects with the sample's skin or generic ones; a script holds a vehicle as a "Vehicle" object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core_session.h"
#include "kivo/actor/actor_calls.h"
#include "varno/scripting_calls.h"

namespace actorblocks {

using Symbol = varno::scripting::Symbol;
using Cell = varno::RTVarnoCallArg;

using varno::NumberCell;
using varno::ObjectCell;
using varno::TextCell;
using varno::VectorCell;

class BlockWorld {
 public:
  // False with the reason.
  static std::unique_ptr<BlockWorld> Start(std::string* error);
  ~BlockWorld();
  BlockWorld(const BlockWorld&) = delete;
  BlockWorld& operator=(const BlockWorld&) = delete;

  CoreTable& core() { return session_->core(); }
  RTInstance game() const { return game_.get(); }
  RTInstance controller() const { return controller_.get(); }
  RTInstance script() const { return script_.get(); }
  varno::scripting::VM vm() const { return vm_; }

  // A new object of the class ("Actor", "Vehicle"), kept from the collector while the world lives.
  Symbol NewObject(const char16_t* className);
  // The VM's snapshot (VNStreamOut), which numbers the script objects for the blocks that follow.
  bool Snapshot(RTInstance stream);
  // A new character standing at the point, looking along +z.
  Symbol NewActor(const RTFVector3D& at);
  // The same, a generic one (CreateVezarE) in the skin tone on the body of its sex and age.
  Symbol NewGenericActor(const RTFVector3D& at, int32_t tone, bool female, bool adult);
  // A script method of the controller called for the object, its result cell into *result when
  // given; false when it fails.
  bool Call(varno::NativeMethodSlot slot, Symbol object, std::vector<Cell> arguments = {}, Cell* result = nullptr);
  RTTeskActorWrapper* WrapperOf(Symbol object) const;
  // The game's actor list, in order.
  std::vector<RTTeskActorWrapper*> Actors() const;
  // The wrapper's place in the game's actor list; -1 when it is not listed.
  int32_t IndexOf(const RTTeskActorWrapper* wrapper) const;

  // Every node's world matrix brought up to date, as the game's next frame does.
  void Settle();
  // One frame of the game `milliseconds` later: the game clock moved on, the characters stepped
  // (the controller's ProcessC) and every node's world matrix brought up to date.
  void Frame(uint32_t milliseconds);
  // The game clock in milliseconds, and the clock set, as a saved game's load sets it back.
  uint32_t Clock() const { return clock_; }
  void SetClock(uint32_t milliseconds);
  // Back to the fresh world: every character destroyed, the pool empty, a new hidden ambulance.
  void Clear();
  // Destroys a wrapper that no script object holds, as a character's is destroyed.
  void Discard(RTTeskActorWrapper* wrapper);

 private:
  BlockWorld() = default;
  bool Build(std::string* error);
  // The collector keeps one native mark per object, which a vehicle that lets go of its object
  // takes away: the world's objects are marked again before anything can collect them.
  void KeepHeld();
  bool GiveSpeechList(Symbol object);
  // A new "Actor" object given its character by the create method, placed at the point.
  Symbol NewCharacter(varno::NativeMethodSlot create, std::vector<Cell> arguments, const RTFVector3D& at);

  std::unique_ptr<tesk::CoreSession> session_;
  kivo::InstanceRef game_;
  kivo::InstanceRef script_;
  kivo::InstanceRef controller_;
  varno::scripting::VM vm_ = nullptr;
  varno::scripting::TypeTable table_ = nullptr;
  std::vector<Symbol> held_;
  uint32_t clock_ = 0;  // milliseconds of the transform updates
};

}  // namespace actorblocks
