/*
 * Works like the compile watch but takes its prefix as a parameter. While a FailureReportWatch
 * lives, the core table's RaiseError is replaced by a filter that forwards every report to the
 * saved original and copies the first report at error level or above that starts with the prefix.
 * The destructor restores the original. The prefix, the kept text and the saved pointer are file
 * globals shared by any watch.
 */
#include "failure_report_watch.h"

#include "kivo/support/raise.h"
#include "kivo_loader.h"

namespace tesk {

namespace {

RTSuccess (*gCoreRaiseError)(RTInstance, const char16_t*, uint32_t) = nullptr;
std::u16string gStart;
std::u16string gCause;

RTSuccess KeepFirstFailure(RTInstance context, const char16_t* text, uint32_t level) {
  // An empty start matches every text, so the first error-level report of any kind is then kept.
  if (text && level >= kivo::kLevelError && gCause.empty() && std::u16string_view(text).starts_with(gStart))
    gCause = text;
  return gCoreRaiseError(context, text, level);
}

}  // namespace

FailureReportWatch::FailureReportWatch(std::u16string_view start) {
  gCause.clear();
  // The prefix is stored before the filter is installed, so the filter never sees an old prefix.
  gStart = start;
  CoreTable* core = CoreStarted() ? CoreInterface() : nullptr;
  if (!core || !core->RaiseError) return;
  gCoreRaiseError = core->RaiseError;
  core->RaiseError = KeepFirstFailure;
}

FailureReportWatch::~FailureReportWatch() {
  // Restores only what the constructor replaced; a watch made before the core started leaves the
  // table alone.
  if (!gCoreRaiseError) return;
  CoreInterface()->RaiseError = gCoreRaiseError;
  gCoreRaiseError = nullptr;
}

const std::u16string& FailureReportWatch::cause() const { return gCause; }

}  // namespace tesk
