// Calls whose arguments are calls themselves, at any place in the list: each call binds its own
// arguments; calls through a path of members reach the last member's object; on the general path
// and on the fast path alike.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/vm_fixture.h"
#include "vm/vm.h"

namespace {

using varno::ComponentFlags;

struct Case {
  const char* statements;
  const char* printed;
};

class CallArgumentsTest : public varno::testing::VmTest {
 protected:
  void TearDown() override {
    ComponentFlags().generalPathOnly = 0;
    VmTest::TearDown();
  }

  // Each case's statements, run after `setup` with the locals, print what the case says, on the
  // general path and on the fast path.
  void ExpectPrinted(const char* locals, const std::string& setup, std::initializer_list<Case> cases) {
    for (const int general : {1, 0}) {
      ComponentFlags().generalPathOnly = general;
      for (const Case& c : cases) {
        EXPECT_EQ(Printed(locals, setup + c.statements), c.printed)
            << c.statements << (general ? " on the general path" : " on the fast path");
      }
    }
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
  ExpectPrinted("c is Calc; f is Fresh;", "f = new Fresh; ",
                {
                    {"print(c.Pair(c.Inc(1), 5));", "25"},
                    {"print(c.Pair(5, c.Inc(1)));", "52"},
                    {"print(c.Pair(c.Inc(1), c.Inc(2)));", "23"},
                    {"print(c.Three(c.Inc(c.Inc(1)), 4, c.Pair(0, c.Inc(5))));", "346"},
                    {"print(c.Three(1, c.Pair(c.Inc(1), 3), 4) - c.Inc(c.Pair(1, 1)));", "322"},
                    {"print(c.Made(new Fresh, 1));", "1053"},
                    {"print(f.Pair(c.Inc(6), 8));", "1088"},
                });
}

// "a.b.M()" and "a.b.c.M()": the method is named after the last point, the object by the path
// before it (a member not set yet is made on the way, as a read of it makes it).
TEST_F(CallArgumentsTest, ACallThroughMembersReachesTheLastMembersObject) {
  WriteClass("Link", "Link is Thing;\nattributes { value is number; next is Link; }\n"
                     "method number Get() { return value; }\n");
  ExpectPrinted("l is Link;", "l = new Link; ",
                {
                    {"l.value = 1; l.next.value = 2; print(l.next.Get());", "2"},
                    {"l.next.next.value = 3; print(l.next.next.Get() + l.next.Get());", "3"},
                    {"print(l.next.next.Get());", "0"},
                });
}

}  // namespace
