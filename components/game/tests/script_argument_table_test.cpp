// Every script method of the game called from a Varno class with every argument of a wrong kind (a
// number, a text, a null object): each call that reads an argument of another kind is refused
// with a message naming the method, the argument and the kind, and answers its failure result.
// Each method's calls run first in a child process (a call the method takes as valid changes
// nothing here); the refused calls then run again in the test's own game, which goes on.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "game_fixture.h"
#include "host/script_method_table.h"
#include "tesk/game_slots.h"

namespace {

namespace game = tesk::game;
namespace scripting = varno::scripting;
using namespace tesk::testing;

class ScriptArgumentTable : public gametest::GameTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    methods_ = ScriptMethodNames(const_cast<ScriptArgumentTable*>(this)->core(), "RTTeskGame");
    return {{"WrongCaller", WrongKindCaller("WrongCaller is Probe;\n", "RTTeskGame", methods_)}};
  }

  CallerSite Site(scripting::Symbol caller) {
    return {
        "RTTeskGame",
        [this, caller](const std::u16string& name) {
          scripting::RunMethodByName(varno(), vm(), caller, name.c_str(), 1);
        },
        [this, caller](const std::string& method) { return CallWithNullObjects(core(), game(), caller, vm(), method); },
        [this] { return host_.DebugLog(); }, [this] { return host_.ErrorLog(); }};
  }

  mutable std::vector<std::string> methods_;
};

TEST_F(ScriptArgumentTable, EveryMethodRefusesArgumentsOfAWrongKindWithItsFailureResultAndTheGameGoesOn) {
  ASSERT_GT(methods_.size(), 200u);
  const scripting::Symbol caller = NewObjectOf(u"WrongCaller");
  ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), caller, u"Switchboard", 0));
  const CallerSite site = Site(caller);
  const std::vector<WrongKindCall> calls = CallEveryMethodInChildren(site, methods_);
  ExpectRefusals(calls, methods_, SampleMethodsWithParameters(tesk::BuildPath(SAMPLE_CLASSES).string(), "RTTeskGame"));

  // The refused calls again, in this game: the same refusals, and the game answers after them.
  size_t replayed = 0;
  for (const WrongKindCall& call : calls) {
    if (call.refusals.empty()) continue;
    const WrongKindCall again = CallOnce(site, methods_, call.method, call.kind);
    EXPECT_EQ(again.refusals, call.refusals) << methods_[call.method];
    EXPECT_EQ(again.answer, call.answer) << methods_[call.method];
    ++replayed;
  }
  EXPECT_GT(replayed, 300u);
  gametest::Cell minutes = RealCell(90.0f);
  EXPECT_TRUE(CallScript(game::kSetGameTime, {minutes}));
  gametest::Cell now = NumberCell(0);
  EXPECT_TRUE(CallScript(game::kGetCurrentTime, {}, &now));
  EXPECT_GT(now.value.real, 0.0f);
}

}  // namespace
