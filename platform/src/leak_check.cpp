/*
 * Under the address sanitizer, a DriverSetUp object pauses leak detection for as long as it lives.
 * Otherwise it does nothing.
 */
#include "platform/leak_check.h"

#include "platform/address_sanitizer.h"

#if defined(TESK_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#define TESK_LEAK_CHECKS 1
#endif

namespace platform {

#ifdef TESK_LEAK_CHECKS
DriverSetUp::DriverSetUp() { __lsan_disable(); }
DriverSetUp::~DriverSetUp() { __lsan_enable(); }
#else
DriverSetUp::DriverSetUp() = default;
DriverSetUp::~DriverSetUp() = default;
#endif

}  // namespace platform
