/*
 * Test fixture that runs a started core with a fixed set of network adapters and the dispatch
 * fixture components installed, plus helpers that create, forward, release and look up instances
 * and drive the client instance. SetUp sets the adapters and installs the libraries before the
 * core starts, and TearDown stops the core before clearing the adapters again. Lookups through
 * GetFirstInstanceByString give back the reference they got, so Client and HasInstance hand out no
 * reference of their own.
 */
#include "dispatch_host.h"

#include <filesystem>

#include "build_paths.h"
#include "kivo/slots.h"

namespace dispatch_test {

using namespace dispatch_fixture;

std::vector<platform::NetworkAdapter> TestAdapters() {
  // The loopback adapter gets an empty address, and the ethernet adapter gets kNodeAddress.
  return {{platform::kLoopbackAdapter, {}}, {platform::kEthernetAdapter, kNodeAddress}};
}

std::vector<std::string> DispatchCore::Fixtures() const {
  return {"RTDispatchBase", "RTDispatchPair", "RTDispatchWide", "RTISClient", "RTSocket"};
}

void DispatchCore::SetUp() {
  platform::SetNetworkAdaptersForTest(TestAdapters());
  // Each name becomes a library path under the fixture directory, for example RTSocket becomes
  // RTSocket.so.
  for (const std::string& name : Fixtures())
    host_.InstallComponent(tesk::BuildPath(DISPATCH_FIXTURE_DIR) / (name + ".so"));
  // The core starts last, so it sees both the test adapters and the installed components.
  StartedCore::SetUp();
}

void DispatchCore::TearDown() {
  StartedCore::TearDown();
  // nullopt stops the adapter override once the core is down.
  platform::SetNetworkAdaptersForTest(std::nullopt);
}

RTInstance DispatchCore::Create(const char16_t* className) {
  RTInstance instance = nullptr;
  // Returns null on failure; on success the caller holds the creation reference and drops it with
  // Release.
  return core().CreateInstanceByString(nullptr, className, &instance, 0, 1) ? instance : nullptr;
}

RTInstance DispatchCore::Forwarded(const char16_t* className, const RTUUID& uuid, uint32_t word) {
  // The header is zero-filled, and only the magic, class name and UUID are set, so the instance is
  // made from those alone with the given word.
  RTStreamHeader header{};
  header.magic = kStreamHeaderMagic;
  header.className = const_cast<char16_t*>(className);
  header.uuid = uuid;
  RTInstance instance = nullptr;
  return core().CreateInstanceFromHeader(nullptr, &header, &instance, word) ? instance : nullptr;
}

// Any failed release shows up as a test failure rather than being ignored.
void DispatchCore::Release(RTInstance instance) { EXPECT_EQ(core().ReleaseInstance(nullptr, instance), kRTSuccess); }

RTUUID DispatchCore::UuidOf(RTInstance instance) {
  RTUUID uuid{};
  EXPECT_EQ(core().GetInstanceUUID(nullptr, instance, &uuid), kRTSuccess);
  return uuid;
}

bool DispatchCore::HasInstance(const char16_t* className) {
  RTInstance instance = nullptr;
  if (!core().GetFirstInstanceByString(nullptr, className, &instance, 0, nullptr)) return false;
  // The reference from the lookup is given back at once, since only existence matters here.
  core().ReleaseInstance(nullptr, instance);
  return true;
}

RTSuccess DispatchCore::Connect(const char16_t* address) {
  return core().ConnectInstanceSpace(nullptr, 0, 0, 0, address);
}

RTInstance DispatchCore::Client() {
  RTInstance client = nullptr;
  if (!core().GetFirstInstanceByString(nullptr, kClientClass, &client, 0, nullptr)) return nullptr;
  // The returned pointer carries no reference of its own, and callers must not release it.
  core().ReleaseInstance(nullptr, client);
  return client;
}

RTSuccess DispatchCore::SetLoopTarget(RTInstance target) {
  // The client is told the target by its UUID, not by the instance pointer.
  const RTUUID uuid = UuidOf(target);
  return kivo::CallMethod(Client(), kClientLevel, kClientSetLoopTarget, &uuid);
}

void DispatchCore::Disconnect() {
  RTInstance client = Client();
  ASSERT_NE(client, nullptr);
  // The socket held in the client state is released before the client itself.
  if (RTInstance socket = ClientState().socket) Release(socket);
  Release(client);
}

size_t DispatchCore::ErrorCount(std::string_view text) const {
  const std::string log = host_.ErrorLog();
  size_t count = 0;
  // Each search resumes after the end of the last match, so overlaps are not counted: "aa" in
  // "aaa" counts once.
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace dispatch_test
