// Every script method of the actor component called from a Varno class, whose object has a
// character, with every argument of a wrong kind (a number, a text, a null object): each call that
// reads an argument of another kind is refused with a message naming the method, the argument and
// the kind, and answers its failure result. Each method's calls run first in a child process (a
// call the method takes as valid changes nothing here); the refused calls then run again here, and
// the character still answers after them.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "host/script_method_table.h"
#include "scripted_fixture.h"

namespace {

namespace script = varno::scripting;
using namespace tesk::testing;
using actortest::ScriptedTest;

constexpr char kHeader[] =
    "ActorCaller is Thing;\n"
    "method Create(skin is string) implemented \"RTTeskActor.Create\";\n"
    "method Destroy() implemented \"RTTeskActor.Destroy\";\n"
    "method number IsVisible() implemented \"RTTeskActor.IsVisible\";\n"
    "method Alive() { print(\"visible \" + IsVisible()); }\n"
    "method Finish() { Destroy(); }\n"
    "state Switchboard {\n"
    "  Create(\"Doctor\");\n"
    "  exit();\n"
    "}\n";

using ScriptArgumentTable = ScriptedTest;

TEST_F(ScriptArgumentTable, EveryMethodRefusesArgumentsOfAWrongKindWithItsFailureResultAndTheCharacterGoesOn) {
  const std::vector<std::string> methods = ScriptMethodNames(core(), "RTTeskActor");
  ASSERT_GT(methods.size(), 100u);
  Run("ActorCaller", WrongKindCaller(kHeader, "RTTeskActor", methods).c_str());
  ASSERT_NE(object_, nullptr);
  ASSERT_NE(WrapperOf(object_), nullptr) << host_.DebugLog();
  RTInstance v = varno_.get();
  ASSERT_TRUE(script::VarnoVMSetNewContext(v, vm_, object_, u"Switchboard", 0));
  const CallerSite site{
      "RTTeskActor",
      [this, v](const std::u16string& name) { script::RunMethodByName(v, vm_, object_, name.c_str(), 1); },
      [this](const std::string& method) { return CallWithNullObjects(core(), controller(), object_, vm_, method); },
      [this] { return host_.DebugLog(); }, [this] { return host_.ErrorLog(); }};
  const std::vector<WrongKindCall> calls = CallEveryMethodInChildren(site, methods);
  ExpectRefusals(calls, methods, SampleMethodsWithParameters(tesk::BuildPath(SAMPLE_CLASSES).string(), "RTTeskActor"));

  size_t replayed = 0;
  for (const WrongKindCall& call : calls) {
    if (call.refusals.empty()) continue;
    const WrongKindCall again = CallOnce(site, methods, call.method, call.kind);
    EXPECT_EQ(again.refusals, call.refusals) << methods[call.method];
    EXPECT_EQ(again.answer, call.answer) << methods[call.method];
    ++replayed;
  }
  EXPECT_GT(replayed, 100u);
  site.run(u"Alive");
  EXPECT_TRUE(Printed("visible 1")) << host_.DebugLog();
  site.run(u"Finish");
  EXPECT_EQ(WrapperOf(object_), nullptr);
}

}  // namespace
