// The scripting component across two cores of one process. Its library stays loaded from one core
// to the next, so what it held for a core that took the component's last instance at shutdown must
// not reach the next core.
#include <gtest/gtest.h>

#include "host/core_host.h"
#include "host/temp_dir.h"
#include "kivo/support/module_core.h"
#include "tests/component/component_fixture.h"

namespace {

using varno::testing::Wide;
namespace calls = varno::scripting;

// One core: a class parsed and its code generated, the table destroyed, and the component's
// instance left for the shutdown to take.
void CompileAndLeaveTheInstance(const std::filesystem::path& classes) {
  tesk::testing::CoreHost host;
  host.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTVarno"));
  ASSERT_EQ(host.Start(), kRTSuccess);
  kivo::SetModuleCore(&host.table());
  RTInstance varno = nullptr;
  ASSERT_TRUE(host.table().GetFirstInstanceByString(nullptr, calls::kClassName, &varno, 1, nullptr));
  const std::u16string folder = Wide(classes.string() + "/");
  const std::u16string file = Wide((classes / "Thing.varno").string());
  calls::TypeTable table = nullptr;
  calls::TypeTable parsed = nullptr;
  uint32_t type = 0;
  EXPECT_TRUE(calls::AddSearchPath(varno, folder.c_str()) && calls::TypeTableFactory(varno, &table) &&
              calls::VarnoParseBrellinAnsiFile(varno, file.c_str(), &type, &parsed, table) &&
              calls::TypeTableGenerateCode(varno, table))
      << host.DebugLog();
  if (table) calls::TypeTableDestructor(varno, table);
  ASSERT_EQ(host.Shutdown(), kRTSuccess);
}

TEST(ScriptingAcrossCores, ACoreThatTakesTheLastInstanceAtShutdownLeavesNothingForTheNext) {
  tesk::testing::TempDir classes;
  tesk::testing::WriteFile(classes.path() / "Thing.varno", varno::testing::kThingSource);
  CompileAndLeaveTheInstance(classes.path());
  CompileAndLeaveTheInstance(classes.path());
}

}  // namespace
