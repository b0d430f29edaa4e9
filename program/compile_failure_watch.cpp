/*
 * Puts a filter in the core table's RaiseError slot while a CompileFailureWatch lives. Every
 * report still goes to the saved original function, and the first one at error level or above
 * whose text begins with '[' is copied. The destructor puts the original back. The saved pointer
 * and the text are file globals, so only one watch can work at a time.
 */
#include "compile_failure_watch.h"

#include "kivo/support/raise.h"
#include "kivo_loader.h"

namespace tesk {

namespace {

RTSuccess (*gCoreRaiseError)(RTInstance, const char16_t*, uint32_t) = nullptr;
std::u16string gCause;

RTSuccess KeepFirstFailure(RTInstance context, const char16_t* text, uint32_t level) {
  // Only the first matching report is kept: once gCause is non-empty, later ones pass through
  // untouched.
  if (text && text[0] == u'[' && level >= kivo::kLevelError && gCause.empty()) gCause = text;
  return gCoreRaiseError(context, text, level);
}

}  // namespace

CompileFailureWatch::CompileFailureWatch() {
  gCause.clear();
  CoreTable* core = CoreStarted() ? CoreInterface() : nullptr;
  // With no core or no RaiseError the saved pointer stays null, so the destructor does nothing and
  // cause() stays empty.
  if (!core || !core->RaiseError) return;
  gCoreRaiseError = core->RaiseError;
  core->RaiseError = KeepFirstFailure;
}

CompileFailureWatch::~CompileFailureWatch() {
  if (!gCoreRaiseError) return;
  CoreInterface()->RaiseError = gCoreRaiseError;
  gCoreRaiseError = nullptr;
}

const std::u16string& CompileFailureWatch::cause() const { return gCause; }

}  // namespace tesk
