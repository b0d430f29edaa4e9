// Calls whose arguments are calls themselves, at any place in the list: each call binds its own
// arguments; calls through a path of members reach the last member's object; on the general path
// and on the fast path alike.
#include <gtest/gtest.h>

#include <string>

#include "tests/vm_fixture.h"
#include "vm/vm.h"

namespace {

using varno::ComponentFlags;

class CallArgumentsTest : public varno::testing::VmTest {
 protected:
  void TearDown() override {
    ComponentFlags().generalPathOnly = 0;
    VmTest::TearDown();
  }
};

TEST_F(CallArgumentsTest, ACallAsAnyArgumentBindsItsOwnArguments) {
  WriteClass("Calc", "Calc is Thing;\nattributes { made is number; }\n"
                     "method number Pair(x is number, y is number) { return x * 10 + y; }\n"
                     "method number Inc(x is number) { return x + 1; }\n"
                     "method number Three(x is number, y is number, z is number) { return x * 100 + y * 10 + z; }\n"
                     "method number Made(o is Calc, y is number) { return o.made + y; }\n");
  WriteClass("Fresh", "Fresh is Calc;\nmethod Constructor() { made = Pair(4, 2); }\n"
                      "method number Pair(x is number, y is number) { return inherited(Inc(x), y) + 1000; }\n");
  const struct {
    const char* statements;
    const char* printed;
  } cases[] = {
      {"print(c.Pair(c.Inc(1), 5));", "25"},
      {"print(c.Pair(5, c.Inc(1)));", "52"},
      {"print(c.Pair(c.Inc(1), c.Inc(2)));", "23"},
      {"print(c.Three(c.Inc(c.Inc(1)), 4, c.Pair(0, c.Inc(5))));", "346"},
      {"print(c.Three(1, c.Pair(c.Inc(1), 3), 4) - c.Inc(c.Pair(1, 1)));", "322"},
      {"print(c.Made(new Fresh, 1));", "1053"},
      {"print(f.Pair(c.Inc(6), 8));", "1088"},
  };
  for (const int general : {1, 0}) {
    ComponentFlags().generalPathOnly = general;
    for (const auto& c : cases) {
      EXPECT_EQ(Printed("c is Calc; f is Fresh;", std::string("f = new Fresh; ") + c.statements), c.printed)
          << c.statements << (general ? " on the general path" : " on the fast path");
    }
  }
}

// "a.b.M()" and "a.b.c.M()": the method is named after the last point, the object by the path
// before it; an event raised through a path is queued on that object.
TEST_F(CallArgumentsTest, ACallThroughMembersReachesTheLastMembersObject) {
  WriteClass("Link", "Link is Thing;\nattributes { value is number; next is Link; }\n"
                     "method number Get() { return value; }\n"
                     "event OnPoke(k is number) { print(\"poked \" + k + \" at \" + value); }\n"
                     "state Switchboard { }\n");
  const struct {
    const char* statements;
    const char* printed;
  } cases[] = {
      {"l.value = 1; l.next.value = 2; print(l.next.Get());", "2"},
      {"l.next.next.value = 3; print(l.next.next.Get() + l.next.Get());", "3"},
      {"l.next.value = 5; start(l.next); l.next.OnPoke(7); sleep(0); sleep(0);", "poked 7 at 5"},
  };
  for (const int general : {1, 0}) {
    ComponentFlags().generalPathOnly = general;
    for (const auto& c : cases) {
      EXPECT_EQ(Printed("l is Link;", std::string("l = new Link; ") + c.statements), c.printed)
          << c.statements << (general ? " on the general path" : " on the fast path");
    }
  }
}

}  // namespace
