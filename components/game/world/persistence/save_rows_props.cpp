// The rows of the scene nodes that carry script objects: the highlightable props, the beds and the
// chairs of the game object's three chair lists. Nodes are saved by instance path, since a load
// brings the environment back as new nodes; a script object's "node" member holds the number the
// script sees for its node.
#include <array>

#include "game_context.h"
#include "game_methods.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "save_rows.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;
namespace node_calls = kivo::tesk_scene_node;

constexpr char16_t kNodeMember[] = u"node";
constexpr std::array<const char16_t*, 3> kChairLists = {u"GameChairs", u"GameSigChairs", u"GamePediaChairs"};
constexpr uint32_t kSmallestPropBytes = 1 + 4;  // flag, empty path
constexpr uint32_t kSmallestBedBytes = 4 + 4;   // reference, empty path
constexpr uint32_t kSmallestPathBytes = 4;

ScriptObject ObjectOfNode(RTInstance node) {
  void* object = nullptr;
  return node && node_calls::GetScriptObject(node, &object) ? static_cast<ScriptObject>(object) : nullptr;
}

bool HasNodeMember(const GamePrivateData& game, ScriptObject object) {
  scripting::Symbol member = nullptr;
  return scripting::SymbolRetrieveAttributeByName(game.varno, game.vm, object, kNodeMember, &member) && member;
}

bool WritePath(RTInstance stream, RTInstance instance) {
  char16_t path[kSavedPathUnits + 1] = {};
  return instance && Core().GetInstancePath(nullptr, instance, path, kSavedPathUnits + 1) &&
         kivo::StreamWriteWString(stream, path);
}

// The instance of a stored path, with a reference; false when the path names none. A check reads
// the path and refuses an empty one only: the nodes it names are the loaded environment's.
bool ReadPath(const SaveContext& load, kivo::InstanceRef* instance) {
  char16_t* path = nullptr;
  if (!kivo::StreamReadWStringBounded(load.stream, kSavedPathUnits, &path)) return false;
  const bool found = path && (load.checking || Core().GetInstanceByName(nullptr, path, instance->out(), 0));
  Core().ArrayFree(nullptr, path);
  return found;
}

// The object's "node" member := the number of the node; false when it has no such member.
bool SetNodeMember(SaveContext& load, ScriptObject object, RTInstance node) {
  uint32_t handle = 0;
  return method::IssueSceneHandle(load.self, node, &handle) &&
         WriteNumber(load.game, object, kNodeMember, static_cast<int32_t>(handle));
}

bool CountFits(RTInstance stream, uint32_t* count, uint32_t smallestEntry) {
  return kivo::StreamReadUInt(stream, count) && kivo::StreamHolds(stream, uint64_t{*count} * smallestEntry);
}

// The node a chair element's object holds in its "node" member, with a reference; null for none.
kivo::InstanceRef ChairNode(SaveContext& save, ScriptObject chair) {
  kivo::InstanceRef node;
  int32_t handle = 0;
  if (chair && ReadWholeNumber(save.game, chair, kNodeMember, scripting::kWholeAttribute, &handle))
    method::ResolveSceneHandle(save.self, static_cast<uint32_t>(handle), node.out());
  return node;
}

}  // namespace

bool WriteProps(SaveContext& save) {
  GamePrivateData& game = save.game;
  RTInstance s = save.stream;
  if (!kivo::StreamWriteUInt(s, game.highlightProps ? game.highlightProps->count : 0)) return false;
  for (RTInstance prop : kivo::ListItems<RTInstanceRecord>(game.highlightProps)) {
    const ScriptObject object = ObjectOfNode(prop);
    bool written = false;
    if (object && !HasNodeMember(game, object)) {
      if (save.reports) {
        const char16_t* className = nullptr;
        scripting::ObjectClassName(game.varno, object, &className);
        Report(u"Couldn't retrieve node of object");
        Report(kivo::Format(u"Object's type: %s", className));
      }
    } else if (object) {
      uint32_t mark = 0;
      if (!kivo::stream::GetPosition(s, &mark) || !kivo::StreamWriteByte(s, 1)) return false;
      written = scripting::VNStreamObjectReferenceOut(game.varno, s, object);
      if (!written && !kivo::stream::Seek(s, mark)) return false;
    }
    if ((!written && !kivo::StreamWriteByte(s, 0)) || !WritePath(s, prop)) return false;
  }
  return true;
}

bool ReadProps(SaveContext& load) {
  uint32_t count = 0;
  if (!CountFits(load.stream, &count, kSmallestPropBytes)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t hasObject = 0;
    ScriptObject object = nullptr;
    kivo::InstanceRef prop;
    if (!kivo::StreamReadByte(load.stream, &hasObject) || (hasObject && !load.ReadObjectReference(&object)) ||
        !ReadPath(load, &prop))
      return false;
    if (load.checking) continue;
    node_calls::SetScriptObject(prop.get(), object);
    if (hasObject && !SetNodeMember(load, object, prop.get())) return false;
  }
  return true;
}

bool WriteBeds(SaveContext& save) {
  GamePrivateData& game = save.game;
  kivo::List* beds = game.environment.lists.beds;
  if (!kivo::StreamWriteUInt(save.stream, beds ? beds->count : 0)) return false;
  for (RTInstance bed : kivo::ListItems<RTInstanceRecord>(beds))
    if (!scripting::VNStreamObjectReferenceOut(game.varno, save.stream, ObjectOfNode(bed)) ||
        !WritePath(save.stream, bed))
      return false;
  return true;
}

bool ReadBeds(SaveContext& load) {
  uint32_t count = 0;
  if (!CountFits(load.stream, &count, kSmallestBedBytes)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    ScriptObject object = nullptr;
    if (!scripting::VNStreamObjectReferenceIn(load.game.varno, load.stream, &object)) return false;
    kivo::InstanceRef bed;
    if (load.checking) {
      if (!ReadPath(load, &bed)) return false;
      continue;
    }
    // Before the patch the field holds the number the file gave the object.
    Report(kivo::Format(u"temp bed object: %X", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object))));
    if (!scripting::VNPatchObject(load.game.varno, &object) || !ReadPath(load, &bed)) return false;
    node_calls::SetScriptObject(bed.get(), object);
    if (object) SetNodeMember(load, object, bed.get());
  }
  return true;
}

bool WriteChairs(SaveContext& save) {
  GamePrivateData& game = save.game;
  for (const char16_t* name : kChairLists) {
    const uint32_t count = ListLength(game, game.gameObject, name);
    if (!kivo::StreamWriteUInt(save.stream, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const kivo::InstanceRef chair = ChairNode(save, ReadObject(game, game.gameObject, name, i));
      const bool written =
          chair.get() ? WritePath(save.stream, chair.get()) : kivo::StreamWriteWString(save.stream, nullptr);
      if (!written) return false;
    }
  }
  return true;
}

// As many stored paths as the script's list has elements go to them; a count unlike the list's
// is reported and a surplus read past. An empty path leaves its element's chair alone. A check
// reads the paths only (the script's lists are the loaded snapshot's).
bool ReadChairs(SaveContext& load) {
  GamePrivateData& game = load.game;
  for (const char16_t* name : kChairLists) {
    uint32_t stored = 0;
    if (!CountFits(load.stream, &stored, kSmallestPathBytes)) return false;
    const uint32_t elements = load.checking ? stored : ListLength(game, game.gameObject, name);
    if (stored != elements)
      Report(kivo::Format(u"RTTeskGame::LoadC(): %u chairs of %s are saved, the script has %u.", stored, name,
                          elements));
    for (uint32_t i = 0; i < stored; ++i) {
      char16_t* path = nullptr;
      if (!kivo::StreamReadWStringBounded(load.stream, kSavedPathUnits, &path)) return false;
      kivo::InstanceRef chair;
      const bool named = path != nullptr;
      const bool found = named && !load.checking && Core().GetInstanceByName(nullptr, path, chair.out(), 0);
      Core().ArrayFree(nullptr, path);
      if (load.checking) continue;
      if (named && !found) return false;
      if (found && i < elements) SetNodeMember(load, ReadObject(game, game.gameObject, name, i), chair.get());
    }
  }
  return true;
}

}  // namespace tesk::game
