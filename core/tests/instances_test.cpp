// Instances and the instance tree through the core table: creation, names, paths, lookups,
// references and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instance_test_base.h"
#include "kivo/slots.h"

namespace {

using Instances = tesk::testing::InstanceTest;

// GetRoot hands back a counted reference, which is released at the end. Root has no parent, so its
// name and its path are both "Root".
TEST_F(Instances, CoreStartCreatesRoot) {
  RTInstance root = nullptr;
  ASSERT_EQ(core().GetRoot(nullptr, &root), kRTSuccess);
  EXPECT_EQ(Name(root), u"Root");
  EXPECT_EQ(Path(root), u"Root");
  EXPECT_EQ(core().IsInstanceOfByName(nullptr, root, u"RTComponent"), 1u);
  // parent starts out non-null, so the null checked below shows that GetParent wrote it.
  RTInstance parent = root;
  EXPECT_EQ(core().GetParent(nullptr, root, &parent), kRTSuccess);
  EXPECT_EQ(parent, nullptr);
  Release(root);
}

// At shutdown the last child of Root goes first; a destroy hook that then takes and gives back a
// reference to it destroys its kept record a second time, which is still freed once.
TEST_F(Instances, AtShutdownARecordDestroyedTwiceIsFreedOnce) {
  // Neither instance is released, so both are left for Shutdown. held is made after holder, so it
  // is Root's last child.
  RTInstance holder = Create(u"RTDatum");
  RTInstance held = Create(u"RTComponent");
  SetReference(holder, held);
  SetNumber(holder, 0xD1E);
  // The whole check is that Shutdown returns success after destroying the record twice.
  ASSERT_EQ(host_.Shutdown(), kRTSuccess);
}

TEST_F(Instances, UniqueNamesCountFromOneAndPlainNamesArePlaceholders) {
  RTInstance first = Create(u"RTVarno");
  RTInstance second = Create(u"RTVarno");
  RTInstance plain = Create(u"RTVarno", nullptr, 0);
  RTInstance other = Create(u"RTVarno", nullptr, 0);
  EXPECT_EQ(Path(first), u"Root:Varno1");
  EXPECT_EQ(Path(second), u"Root:Varno2");
  EXPECT_EQ(Name(plain), u"???");
  EXPECT_EQ(Name(other), u"???");
  // Releasing one placeholder leaves the other findable under the shared name.
  Release(other);
  // Lookup returns a counted reference to plain. Release(found) balances that reference, and plain
  // is still released in the final loop.
  RTInstance found = Lookup(u"Root:???");
  EXPECT_EQ(found, plain);
  Release(found);
  Release(first);
  RTInstance third = Create(u"RTVarno");
  EXPECT_EQ(Name(third), u"Varno1") << "the lowest free number is taken";
  // first and other were released already, so only these three remain.
  for (RTInstance i : {second, plain, third}) Release(i);
}

// Automatic names keep taking the lowest free number while siblings are renamed to and away
// from automatic names.
TEST_F(Instances, UniqueNamesFollowRenames) {
  std::vector<RTInstance> made;
  // Each call makes a Varno under Root, keeps it in made for the final release, and returns its
  // name.
  auto next = [&] {
    made.push_back(Create(u"RTVarno"));
    return Name(made.back());
  };
  for (const char16_t* expected : {u"Varno1", u"Varno2", u"Varno3"}) EXPECT_EQ(next(), expected);
  // Trace: made[0..2] are Varno1..3. Renaming made[1] frees 2, so the next instance is Varno2.
  // "VARNO5" then frees 1 and takes 5, because case is ignored. The next three are Varno1, then
  // Varno4 (2 and 3 are taken), then Varno6 (5 is taken).
  ASSERT_EQ(core().SetInstanceName(nullptr, made[1], u"Other"), kRTSuccess);
  EXPECT_EQ(next(), u"Varno2") << "a name given up by a rename is free again";
  ASSERT_EQ(core().SetInstanceName(nullptr, made[0], u"VARNO5"), kRTSuccess);
  for (const char16_t* expected : {u"Varno1", u"Varno4", u"Varno6"}) EXPECT_EQ(next(), expected);
  for (RTInstance i : made) Release(i);
}

// Numbers freed by destroyed siblings are taken again lowest first, then the count goes on past
// the highest; a freed number that a rename took meanwhile is passed over.
TEST_F(Instances, UniqueNamesTakeFreedNumbersLowestFirst) {
  std::vector<RTInstance> made;
  auto next = [&] {
    made.push_back(Create(u"RTVarno"));
    return Name(made.back());
  };
  // Six instances, Varno1..Varno6, at indices 0..5.
  for (int i = 0; i < 6; ++i) next();
  // Releasing indices 4, 1 and 2 frees the numbers 5, 2 and 3.
  for (size_t gone : {4u, 1u, 2u}) {
    Release(made[gone]);
    // Nulled so that the final loop skips the released slots.
    made[gone] = nullptr;
  }
  // made[0] gives up 1 and takes 2, ignoring case. The next names are therefore 1, then 3, then 5,
  // then 7, one past the highest, 6.
  ASSERT_EQ(core().SetInstanceName(nullptr, made[0], u"varno2"), kRTSuccess);
  for (const char16_t* expected : {u"Varno1", u"Varno3", u"Varno5", u"Varno7"}) EXPECT_EQ(next(), expected);
  for (RTInstance i : made)
    if (i) Release(i);
}

// Siblings' names compare on the low byte of each unit, so u"\u0156arno1" (low byte 'V') takes
// "Varno1" as well: an automatic name moves on past it.
TEST_F(Instances, UniqueNamesSkipNamesEqualOnlyInTheirLowBytes) {
  RTInstance renamed = Create(u"RTVarno");
  ASSERT_EQ(core().SetInstanceName(nullptr, renamed, u"\u0156arno1"), kRTSuccess);
  RTInstance next = Create(u"RTVarno");
  // Checked so that Name is never called on a failed creation.
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Name(next), u"Varno2");
  for (RTInstance i : {renamed, next}) Release(i);
}

TEST_F(Instances, SingletonIsCreatedOnce) {
  RTInstance a = Create(u"RTSingle");
  // The class name matches in another case. The existing singleton comes back with a second
  // reference.
  RTInstance b = Create(u"rtsingle");
  EXPECT_EQ(a, b);
  EXPECT_EQ(Count(a), 2u);
  RTInstance first = nullptr;
  // Finding the instance adds a third reference. The loop's three releases balance the three
  // handles, even though they are one instance.
  EXPECT_EQ(core().GetFirstInstanceByString(nullptr, u"RTSingle", &first, 0, nullptr), kRTSuccess);
  EXPECT_EQ(first, a);
  for (RTInstance i : {a, b, first}) Release(i);
}

TEST_F(Instances, PathsAndLookups) {
  RTInstance tesk = Create(u"RTVarno");
  ASSERT_EQ(core().SetInstanceName(nullptr, tesk, u"Tesk"), kRTSuccess);
  RTInstance assets = Create(u"RTVarno", tesk);
  ASSERT_EQ(core().SetInstanceName(nullptr, assets, u"Assets"), kRTSuccess);
  EXPECT_EQ(Path(assets), u"Root:Tesk:Assets");

  // Lookup needs a segment after the first one. An empty segment anywhere, or a missing name,
  // gives null.
  const struct {
    const char16_t* path;
    RTInstance expected;
  } cases[] = {
      {u"Root:Tesk:Assets", assets},
      {u"Anything:TESK:assets", assets},  // the first segment is not examined; names ignore case
      {u"Root:Tesk", tesk},
      {u"Root", nullptr},
      {u"Root:", nullptr},
      {u"Root::Tesk", nullptr},
      {u"Root:Tesk:", nullptr},
      {u"Root:Missing", nullptr},
      {u"//host:Root:Tesk", nullptr},
      {u"localroot:Tesk", nullptr},
  };
  for (const auto& c : cases) {
    RTInstance found = Lookup(c.path);
    // Each char16_t is narrowed to char for the message, which is enough for these ASCII paths.
    EXPECT_EQ(found, c.expected) << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
    // Every instance found carries a reference and is released here.
    if (found) Release(found);
  }

  RTInstance child = nullptr;
  // FindChild matches the name ignoring case and returns a reference, which is released below.
  EXPECT_EQ(core().FindChild(nullptr, tesk, u"ASSETS", &child), kRTSuccess);
  EXPECT_EQ(child, assets);
  Release(child);
  RTBool exists = 0;
  core().ChildNameExists(nullptr, nullptr, u"tesk", &exists);
  EXPECT_EQ(exists, 1u) << "a null parent means Root";

  // GetInstancePath needs room for the zero unit. A size of 16 fails and 17 succeeds.
  char16_t exact[17];  // "Root:Tesk:Assets" is 16 units
  EXPECT_EQ(core().GetInstancePath(nullptr, assets, exact, 16), kRTFailure);
  EXPECT_EQ(core().GetInstancePath(nullptr, assets, exact, 17), kRTSuccess);
  Release(assets);
  Release(tesk);
}

// A 255-unit name is accepted and found. A 256-unit segment in a lookup finds nothing, so the
// Lookup at the end has nothing to release.
TEST_F(Instances, SegmentsAreAtMost255Units) {
  RTInstance instance = Create(u"RTVarno");
  const std::u16string longest(255, u'n');
  ASSERT_EQ(core().SetInstanceName(nullptr, instance, longest.c_str()), kRTSuccess);
  RTInstance found = Lookup((u"Root:" + longest).c_str());
  EXPECT_EQ(found, instance);
  Release(found);
  EXPECT_EQ(Lookup((u"Root:" + longest + u"n").c_str()), nullptr);
  Release(instance);
}

TEST_F(Instances, RemoteLookupWithoutClientReports) {
  // found is preset to non-null to show that the failing call clears it.
  RTInstance found = reinterpret_cast<RTInstance>(1);
  // The last argument 1 asks for the remote instance space. No client instance exists, so both the
  // lookup and the create fail and log the message.
  EXPECT_EQ(core().GetInstanceByName(nullptr, u"//host:Root:Tesk", &found, 1), kRTFailure);
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(Logged("GetInstanceByName: Unable to get the instance space client instance."));
  EXPECT_EQ(core().CreateInstanceByString(nullptr, u"RTVarno", &found, 1, 1), kRTFailure);
  EXPECT_TRUE(Logged("CreateInstanceByString: Unable to get the instance space client instance."));
}

// "tESK" clashes with "Tesk" because case is ignored. The rename fails and b keeps Varno2.
// Renaming a to its own name in other case succeeds, and a lowercase lookup still finds it.
TEST_F(Instances, RenameClashesIgnoreCase) {
  RTInstance a = Create(u"RTVarno");
  RTInstance b = Create(u"RTVarno");
  ASSERT_EQ(core().SetInstanceName(nullptr, a, u"Tesk"), kRTSuccess);
  EXPECT_EQ(core().SetInstanceName(nullptr, b, u"tESK"), kRTFailure);
  EXPECT_TRUE(Logged("Name (tESK) already exists in parent's (Root) namespace!"));
  EXPECT_EQ(Name(b), u"Varno2");
  EXPECT_EQ(core().SetInstanceName(nullptr, a, u"TESK"), kRTSuccess) << "renaming to its own name in other case";
  RTInstance found = Lookup(u"Root:tesk");
  EXPECT_EQ(found, a);
  Release(found);
  Release(a);
  Release(b);
}

// Only the low byte of each unit counts, 'A'-'Z' alone fold to lower case and a unit whose low
// byte is 0 ends the name; a name given up by a rename or a release is free again.
TEST_F(Instances, SiblingNamesClashByTheirLowBytes) {
  const struct {
    const char16_t* taken;
    const char16_t* candidate;
    bool clashes;
  } cases[] = {
      {u"Ward", u"wARD", true},
      {u"\u0141x", u"ax", true},           // low byte 0x41, 'A'
      {u"\u4E2D", u"-", true},             // low byte 0x2D
      {u"ab\u0100cd", u"AB", true},        // low byte 0 ends the name
      {u"\u00C4rzte", u"\u00E4rzte", false},  // Latin-1 letters do not fold
      {u"a[", u"A{", false},                // nor does anything outside 'A'-'Z'
      {u"ab", u"abc", false},
      {u"", u"", true},
  };
  // Each case uses a fresh pair. First other tries the candidate. Then bearer moves away, so other
  // must succeed; for the cases that do not clash, this renames other to the name it already
  // holds. Then bearer fails while other holds the name, and succeeds once other is released.
  for (const auto& c : cases) {
    // Built only for the failure message.
    const std::u16string what = std::u16string(c.taken) + u" / " + c.candidate;
    RTInstance bearer = Create(u"RTVarno");
    RTInstance other = Create(u"RTVarno");
    ASSERT_EQ(core().SetInstanceName(nullptr, bearer, c.taken), kRTSuccess);
    EXPECT_EQ(core().SetInstanceName(nullptr, other, c.candidate), c.clashes ? kRTFailure : kRTSuccess)
        << ::testing::PrintToString(what);
    ASSERT_EQ(core().SetInstanceName(nullptr, bearer, u"Elsewhere"), kRTSuccess);
    EXPECT_EQ(core().SetInstanceName(nullptr, other, c.candidate), kRTSuccess) << "free after a rename";
    ASSERT_EQ(core().SetInstanceName(nullptr, bearer, u"Again"), kRTSuccess);
    EXPECT_EQ(core().SetInstanceName(nullptr, bearer, c.candidate), kRTFailure) << "taken by the other";
    Release(other);
    EXPECT_EQ(core().SetInstanceName(nullptr, bearer, c.candidate), kRTSuccess) << "free after a release";
    Release(bearer);
  }
}

// Root's child count is taken first so that it can be compared after the cascade. GetRoot's
// reference is released at the end.
TEST_F(Instances, ReleaseCascadesUpTheTree) {
  RTInstance root = nullptr;
  core().GetRoot(nullptr, &root);
  uint32_t rootChildren = 0;
  core().GetChildCount(nullptr, root, &rootChildren);

  RTInstance parent = Create(u"RTVarno");
  RTInstance child = Create(u"RTVarno", parent);
  // The creator's reference plus the child's reference make 2.
  EXPECT_EQ(Count(parent), 2u) << "the child holds a reference on its parent";
  Release(parent);
  EXPECT_EQ(Count(parent), 1u);
  Release(child);  // destroys the child, whose detach releases and destroys the parent

  // Root's child count is back where it started, so neither instance is left under Root.
  uint32_t after = 0;
  core().GetChildCount(nullptr, root, &after);
  EXPECT_EQ(after, rootChildren);
  Release(root);
}

// ForceReleaseInstance destroys parent even though the child still holds a reference. The child is
// left with no parent, so its path is just its own name. Force-releasing null fails.
TEST_F(Instances, ForceReleaseOrphansTheChildren) {
  RTInstance parent = Create(u"RTVarno");
  RTInstance child = Create(u"RTVarno", parent);
  ASSERT_EQ(core().SetInstanceName(nullptr, child, u"Kid"), kRTSuccess);
  EXPECT_EQ(core().ForceReleaseInstance(nullptr, parent), kRTSuccess);
  // up is preset to non-null so that the null checked below shows GetParent wrote it.
  RTInstance up = reinterpret_cast<RTInstance>(1);
  EXPECT_EQ(core().GetParent(nullptr, child, &up), kRTSuccess);
  EXPECT_EQ(up, nullptr);
  EXPECT_EQ(Path(child), u"Kid");
  EXPECT_EQ(core().ForceReleaseInstance(nullptr, nullptr), kRTFailure);
  Release(child);
}

// The first argument of GetChild is the caller. When the caller is the child itself, no reference
// is added and the count stays at 1. With a null caller, the count rises to 2.
TEST_F(Instances, GetChildAddsNoReferenceForTheCallerItself) {
  RTInstance parent = Create(u"RTVarno");
  RTInstance child = Create(u"RTVarno", parent);
  RTInstance got = nullptr;
  ASSERT_EQ(core().GetChild(child, parent, 0, &got), kRTSuccess);
  EXPECT_EQ(got, child);
  EXPECT_EQ(Count(child), 1u);
  ASSERT_EQ(core().GetChild(nullptr, parent, 0, &got), kRTSuccess);
  EXPECT_EQ(Count(child), 2u);
  // parent has a single child, so index 1 fails.
  EXPECT_EQ(core().GetChild(nullptr, parent, 1, &got), kRTFailure);
  Release(got);
  Release(child);
  Release(parent);
}

TEST_F(Instances, IteratorsWalkLiveInstancesOldestFirst) {
  RTInstance none = nullptr;
  // With the create flag 0 and no RTVarno alive, the call fails. With the flag 1, it makes one.
  EXPECT_EQ(core().GetFirstInstanceByString(nullptr, u"RTVarno", &none, 0, nullptr), kRTFailure);
  RTInstance made = nullptr;
  EXPECT_EQ(core().GetFirstInstanceByString(nullptr, u"RTVarno", &made, 1, nullptr), kRTSuccess);
  ASSERT_NE(made, nullptr) << "the create flag makes the first instance";
  RTInstance second = Create(u"RTVarno");

  RTInstanceIterator* iterator = nullptr;
  RTInstance first = nullptr;
  RTInstance next = nullptr;
  // The iterator walks live RTVarno instances oldest first. After second it fails and clears end,
  // which was preset to non-null to show that.
  ASSERT_EQ(core().GetFirstInstanceByString(nullptr, u"RTVarno", &first, 0, &iterator), kRTSuccess);
  EXPECT_EQ(first, made);
  EXPECT_EQ(core().GetNextInstance(nullptr, &iterator, &next), kRTSuccess);
  EXPECT_EQ(next, second);
  RTInstance end = reinterpret_cast<RTInstance>(1);
  EXPECT_EQ(core().GetNextInstance(nullptr, &iterator, &end), kRTFailure);
  EXPECT_EQ(end, nullptr);
  // Each of the four handles is a reference: two instances, each held twice.
  for (RTInstance i : {made, second, first, next}) Release(i);
}

TEST_F(Instances, ValidateNoticesAReplacedObject) {
  RTInstance instance = Create(u"RTVarno");
  // code is preset to 9 so that the 0 below shows it was written.
  uint32_t code = 9;
  EXPECT_EQ(core().ValidateInstance(nullptr, instance, &code), kRTSuccess);
  EXPECT_EQ(code, 0u);
  kivo::ObjectWord* object = kivo::ComponentObject(instance);
  kivo::ObjectWord other[4] = {};
  *reinterpret_cast<kivo::ObjectWord**>(instance) = other;
  EXPECT_EQ(core().ValidateInstance(nullptr, instance, &code), kRTFailure);
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(core().RestoreInstanceObject(nullptr, instance), kRTSuccess);
  EXPECT_EQ(kivo::ComponentObject(instance), object);
  // A null instance fails with code 2.
  EXPECT_EQ(core().ValidateInstance(nullptr, nullptr, &code), kRTFailure);
  EXPECT_EQ(code, 2u);
  Release(instance);
}

TEST_F(Instances, UuidFindsTheInstanceUntilItIsDestroyed) {
  RTInstance instance = Create(u"RTVarno");
  RTUUID uuid{};
  // GetInstanceByUUID returns a counted reference. Once the last release destroys the instance,
  // the same UUID finds nothing.
  ASSERT_EQ(core().GetInstanceUUID(nullptr, instance, &uuid), kRTSuccess);
  RTInstance found = nullptr;
  ASSERT_EQ(core().GetInstanceByUUID(nullptr, &uuid, &found), kRTSuccess);
  EXPECT_EQ(found, instance);
  Release(found);
  Release(instance);
  EXPECT_EQ(core().GetInstanceByUUID(nullptr, &uuid, &found), kRTFailure);
}

}  // namespace
