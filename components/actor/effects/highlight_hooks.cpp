/*
 * Attaches the patient highlight's pre-draw and post-draw callbacks to actor meshes and detaches
 * them again. The controller keeps each hooked mesh so that it can reach those meshes when it is
 * destroyed.
 */
#include "highlight_hooks.h"

#include <algorithm>

#include "kivo/scene/renderable_calls.h"
#include "kivo/support/module_core.h"

namespace tesk::actor {

namespace renderable = kivo::renderable;

void InstallHighlightHooks(RTInstance self, ActorControllerData& actor, RTInstance mesh) {
  if (!renderable::SetPreDrawHook(mesh, DrawPatientHighlightStencil, self) ||
      !renderable::SetPostDrawHook(mesh, DrawPatientHighlightOutline, self))
    return;
  // A mesh hooked twice is kept only once, and it is kept only when ResolveHandle succeeds.
  if (std::find(actor.hooked.begin(), actor.hooked.end(), mesh) == actor.hooked.end() &&
      kivo::ModuleCore()->ResolveHandle(nullptr, mesh))
    actor.hooked.push_back(mesh);
}

void RemoveHighlightHooks(RTInstance self, ActorControllerData& actor) {
  for (RTInstance mesh : actor.hooked) {
    renderable::ClearHooksOf(mesh, self);
    kivo::ModuleCore()->ReleaseInstance(nullptr, mesh);
  }
  actor.hooked.clear();
}

}  // namespace tesk::actor
