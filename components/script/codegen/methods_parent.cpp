/*
 * Caches the handle of the instance "Root:VNMethods". On the first call it finds that instance, or
 * creates an RTComponent and names it. Releasing or forgetting clears the cache, so the next call
 * looks the instance up again.
 */
#include "codegen/methods_parent.h"

#include "kivo/support/component_calls.h"
#include "kivo/support/module_core.h"

namespace varno {

namespace {

RTInstance gMethodsParent = nullptr;

}  // namespace

RTSuccess MethodsParent(RTInstance* out) {
  if (!out) return kRTFailure;
  *out = nullptr;
  if (!gMethodsParent) {
    CoreTable* core = kivo::ModuleCore();
    RTInstance instance = nullptr;
    // If the lookup fails, the code goes on to create the instance. If it succeeds, the found
    // handle is cached as returned.
    if (!core->GetInstanceByName(nullptr, u"Root:VNMethods", &instance, 0)) {
      if (!core->CreateInstanceByString(nullptr, u"RTComponent", &instance, 0, 1)) return kRTFailure;
      if (!kivo::component::SetName(instance, u"VNMethods")) {
        core->ReleaseInstance(nullptr, instance);
        return kRTFailure;
      }
    }
    gMethodsParent = instance;
  }
  *out = gMethodsParent;
  return kRTSuccess;
}

void ReleaseMethodsParent() {
  if (gMethodsParent) kivo::ModuleCore()->ReleaseInstance(nullptr, gMethodsParent);
  gMethodsParent = nullptr;
}

void ForgetMethodsParent() { gMethodsParent = nullptr; }

}  // namespace varno
