/*
 * Compiles one Varno class and runs it for the scripted tests, then reads back what it printed.
 * Run writes the root class Thing and the given source into the temporary class folder, adds the
 * search folders, then parses the class, generates its code, builds a VM and an object, enters the
 * Switchboard state and runs. TearDown destroys the VM and type table made there before the
 * wrapper fixture's own teardown. Printed, PrintedLines and PointIn only read the host's debug
 * log, where the script's prints land.
 */
#include "scripted_fixture.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "build_paths.h"
#include "platform/utf.h"

namespace actortest {

namespace script = varno::scripting;

namespace {

// The root class every compiled class can derive from, with a name attribute and an empty
// constructor.
constexpr char kThing[] = "Thing is nothing;\nattributes { name is string; }\nmethod Constructor() { }\n";

}  // namespace

void ScriptedTest::TearDown() {
  if (varno_.get()) {
    script::VarnoVMDestructor(varno_.get(), vm_);
    script::TypeTableDestructor(varno_.get(), table_);
  }
  varno_.Reset();
  WrapperTest::TearDown();
}

void ScriptedTest::Run(const char* className, const char* source, const std::vector<std::string>& folders) {
  // Thing is written again on every Run, so the class being run can always find its parent in the
  // temporary folder.
  tesk::testing::WriteFile(classes_.path() / "Thing.varno", kThing);
  const std::filesystem::path file = classes_.path() / (std::string(className) + ".varno");
  tesk::testing::WriteFile(file, source);
  const std::u16string path = platform::FromUtf8(file.string());
  ASSERT_EQ(core().GetFirstInstanceByString(nullptr, script::kClassName, varno_.out(), 1, nullptr), kRTSuccess);
  RTInstance v = varno_.get();
  std::vector<std::string> searched = folders;
  // The temporary folder is searched after any folders the caller gives.
  searched.push_back(classes_.path().string());
  for (const std::string& folder : searched) {
    const std::u16string wide = platform::FromUtf8(folder + "/");
    ASSERT_TRUE(script::AddSearchPath(v, wide.c_str()));
  }
  uint32_t type = 0;
  script::TypeTable parsed = nullptr;
  // Cleared first, so a run that fails before the object is built leaves it null, which callers
  // assert on.
  object_ = nullptr;
  // The steps stop at the first that fails, and the assertion then prints the debug log.
  ASSERT_TRUE(script::TypeTableFactory(v, &table_) && script::VarnoVMFactory(v, &vm_) &&
              script::VarnoParseBrellinAnsiFile(v, path.c_str(), &type, &parsed, table_) &&
              script::TypeTableGenerateCode(v, table_) && script::VarnoVMSetTypeTable(v, vm_, table_) &&
              script::VarnoVMConstructObject(v, vm_, type, &object_) &&
              script::VarnoVMSetNewContext(v, vm_, object_, u"Switchboard", 1))
      << host_.DebugLog();
  script::VarnoVMRun(v, vm_);
}

bool ScriptedTest::Printed(const std::string& line) const {
  // Only a whole line matches, because the newlines around it are part of the search: "visible 1"
  // does not match "visible 10".
  return host_.DebugLog().find("\n" + line + "\n") != std::string::npos;
}

PrintedPoint PointIn(const std::string& line) {
  // With no '<' all three stay NaN; if sscanf reads fewer numbers, the rest stay NaN. For example,
  // "at <1, 2, 3>" gives {1, 2, 3}.
  PrintedPoint p{NAN, NAN, NAN};
  const size_t at = line.find('<');
  if (at != std::string::npos) std::sscanf(line.c_str() + at, "<%f, %f, %f>", &p.x, &p.y, &p.z);
  return p;
}

std::vector<std::string> SampleClassFolders() {
  return {tesk::BuildPath(SAMPLE_CLASSES), tesk::BuildPath(SAMPLE_CLASSES).string() + "/tesk"};
}

std::vector<std::string> ScriptedTest::PrintedLines(const std::string& prefix) const {
  std::vector<std::string> lines;
  std::istringstream log(host_.DebugLog());
  for (std::string line; std::getline(log, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace actortest
