/*
 * Wraps a core host set up for the registry framework, installs the named fixture libraries from
 * the registry fixture build folder, and keeps each instance its Create makes so that Stop can
 * release them before shutting the core down. Start records whether the core started and marks the
 * log, and the destructor stops a host that is still started. Stop searches only the debug log
 * written during shutdown for the memory report and returns its block count, or -1 when no report
 * appears. ClassTest starts a registry in SetUp and expects zero blocks left in TearDown.
 */
#include "registry_host.h"

#include <dlfcn.h>

#include <cstdlib>

#include "build_paths.h"
#include "platform/utf.h"

namespace regtest {

std::filesystem::path FixtureLibrary(std::string_view name) {
  return tesk::BuildPath(REGISTRY_FIXTURE_DIR) / (std::string(name) + ".so");
}

bool IsFixtureLoaded(std::string_view name) {
  // With RTLD_NOLOAD, dlopen opens a library only if it is already loaded, so a non-null handle
  // means loaded; the extra reference it took is dropped at once.
  void* library = dlopen(FixtureLibrary(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

std::string Utf8(std::u16string_view text) { return platform::ToUtf8(text); }

RegistryHost::RegistryHost(std::initializer_list<std::string_view> fixtures) : host_(kRegistryFramework) {
  for (std::string_view name : fixtures) host_.InstallComponent(FixtureLibrary(name));
}

RegistryHost::~RegistryHost() {
  if (started_) Stop();
}

RTSuccess RegistryHost::Start() {
  const RTSuccess started = host_.Start();
  started_ = started != 0;
  Mark();
  return started;
}

long RegistryHost::Stop() {
  for (RTInstance instance : instances_) core().ReleaseInstance(nullptr, instance);
  instances_.clear();
  // Only the text logged after this point is searched, so a report from an earlier shutdown cannot
  // be read as this one.
  const size_t before = host_.DebugLog().size();
  host_.Shutdown();
  started_ = false;
  constexpr std::string_view kReport = "Memory Blocks Remaining on Core Shutdown: ";
  const std::string log = host_.DebugLog().substr(before);
  const size_t at = log.find(kReport);
  return at == std::string::npos ? -1 : std::strtol(log.c_str() + at + kReport.size(), nullptr, 10);
}

RTInstance RegistryHost::Create(std::u16string_view className) {
  const std::u16string name(className);
  RTInstance instance = nullptr;
  // A zero result from CreateInstanceByString counts as failure, and nothing is added to
  // instances_.
  if (!core().CreateInstanceByString(nullptr, name.c_str(), &instance, 0, 1)) return nullptr;
  instances_.push_back(instance);
  return instance;
}

void RegistryHost::Release(RTInstance instance) {
  std::erase(instances_, instance);
  core().ReleaseInstance(nullptr, instance);
}

RTComponentHandle RegistryHost::Handle(std::u16string_view className) {
  const std::u16string name(className);
  RTComponentHandle handle = kNoComponent;
  core().GetComponentHandle(nullptr, name.c_str(), &handle);
  return handle;
}

void ClassTest::SetUp() { ASSERT_EQ(registry_.Start(), kRTSuccess); }

void ClassTest::TearDown() { EXPECT_EQ(registry_.Stop(), 0) << "core memory blocks left at shutdown"; }

}  // namespace regtest
