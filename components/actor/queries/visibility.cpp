/*
 * Hide and Show flip bits in the state words of the wrapper's root and body nodes and set its
 * Visible field, running through OnWrapper. ChangeFlags reads a node's word, clears the given
 * bits, sets the others, and writes the word back.
 */
#include "visibility.h"

#include "kivo/scene/scene_node_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

namespace node = kivo::tesk_scene_node;

constexpr uint32_t kDrawnBit = 0x1;
constexpr uint32_t kHiddenBit = 0x8;

// The node's flag word with `set` bits set and `clear` bits cleared.
void ChangeFlags(RTInstance target, uint32_t set, uint32_t clear) {
  uint32_t flags = 0;
  // A null node or a failed read leaves the node unchanged. Example: flags 0x1 under Hide become
  // (0x1 & ~0x1) | 0x8 = 0x8.
  if (target && node::GetStateWord(target, &flags)) node::SetStateWord(target, (flags & ~clear) | set);
}

}  // namespace

RTSuccess Hide(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) {
    // The body node only loses its drawn bit; the hidden bit is set on the root node alone.
    ChangeFlags(w.RootNode, kHiddenBit, kDrawnBit);
    ChangeFlags(w.BodyNode, 0, kDrawnBit);
    w.Visible = 0;
  });
}

RTSuccess Show(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) {
    // Show reverses Hide: the root node regains the drawn bit and loses the hidden bit, and the
    // body node is drawn again.
    ChangeFlags(w.RootNode, kDrawnBit, kHiddenBit);
    ChangeFlags(w.BodyNode, kDrawnBit, 0);
    w.Visible = 1;
  });
}

}  // namespace tesk::actor
