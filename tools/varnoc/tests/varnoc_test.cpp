// varnoc end to end: a framework root whose registry names it, the staged core linked into it,
// class files in a temporary folder, and the tool run as a process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/core_host.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = tesk::testing::CommandOutcome;

// Each test gets its own core host, whose root holds links to the staged core, and its own
// temporary folder where sources, class files and command runs live.
class VarnocTest : public ::testing::Test {
 protected:
  // Every entry of the staged core folder gets a link of the same name under the root's core
  // folder.
  void SetUp() override {
    // The core and the libraries beside it, where a Kivo root keeps them.
    fs::create_directories(host_.root() / "core");
    for (const auto& entry : fs::directory_iterator(tesk::BuildPath(TESK_KIVO_CORE_DIR))) {
      const fs::path link = host_.root() / "core" / entry.path().filename();
      // create_symlink throws when the link path already exists, so a name that is already there
      // is skipped rather than failing SetUp.
      if (!fs::exists(link)) fs::create_symlink(entry.path(), link);
    }
  }

  // Returns the full path so a test can later set its time or read it back; the tests call it
  // again with the same relative path to change a source between runs.
  fs::path Write(const std::string& relative, const std::string& contents) {
    const fs::path file = files_.path() / relative;
    tesk::testing::WriteFile(file, contents);
    return file;
  }

  // Runs varnoc with the arguments (the host's registry and debug log are in the environment).
  Outcome Varnoc(const std::string& arguments) { return RunTool(tesk::BuildPath(VARNOC_PATH), arguments); }

  // Only the tool path is quoted, and the arguments are appended as given, so callers wrap each
  // path in single quotes themselves; the temporary folder is passed along with the command.
  Outcome RunTool(const std::filesystem::path& tool, const std::string& arguments) {
    return tesk::testing::RunCommand(tesk::testing::Quoted(tool.string()) + " " + arguments, files_.path());
  }

  // host_ is declared first, so it is built before files_ and destroyed after it.
  tesk::testing::CoreHost host_;
  tesk::testing::TempDir files_;
};

// Child is named by its file while -I points at lib, so Parent and Thing are found by class name;
// the dump lists the own attribute first, then the inherited LIMIT and id.
TEST_F(VarnocTest, CompilesAClassWithItsParentsAndDumpsThem) {
  Write("lib/Thing.varno", "Thing is nothing;\nattributes { id is number; }\n");
  Write("lib/Parent.varno", "Parent is Thing;\nconstants { LIMIT = 3; }\nmethod number Count() { return LIMIT; }\n");
  Write("src/Child.varno",
        "Child is Parent;\n"
        "attributes { a is list; }\n"
        "method Run(n is number) {\n"
        "  if (n < 1) print(n); else a = [n, -n * 2];\n"
        "}\n");
  // Paths are single-quoted because RunTool passes arguments through unchanged.
  const Outcome run = Varnoc("-I '" + (files_.path() / "lib").string() + "' --dump '" +
                         (files_.path() / "src/Child.varno").string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string expected =
      "class Child (14) is Parent (15)\n"
      "  file: " + (files_.path() / "src/Child.varno").string() + "\n"
      "  attributes (own 1):\n"
      "    a: list\n"
      "    LIMIT: number, constant\n"
      "    id: number\n"
      "  constants (own 0):\n"
      "    LIMIT = 3\n"
      "  methods:\n"
      "    method Run(N: number)\n"
      "      declarations: n: number;\n"
      "      (MethodBody\n"
      "        (IfElse\n"
      "          (Less n 1)\n"
      "          (Print n)\n"
      "          (Assign a (List n (Negate (Multiply n 2))))))\n"
      "class Parent (15) is Thing (16)\n";
  // Only the prefix up to Parent's header line is pinned, since the order and text after it are
  // not; Thing's header is checked anywhere in the output.
  EXPECT_EQ(run.out.substr(0, expected.size()), expected);
  EXPECT_NE(run.out.find("class Thing (16) is none\n"), std::string::npos);
}

TEST_F(VarnocTest, PrintsParseErrorsInTheSystemsForm) {
  Write("lib/Thing.varno", "Thing is nothing;\nattributes { }\n");
  Write("lib/Broken.varno", "Broken is Thing;\n\nmethod m() {\n  x = 1\n}\n");
  const Outcome run = Varnoc("-I'" + (files_.path() / "lib").string() + "' Broken");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "[PARSE ERROR] parse error, expecting `END_STATEMENT' in file: " +
                         (files_.path() / "lib/Broken.varno").string() + ", on line: 5\n"
                         "varnoc: Broken: not compiled\n");
}

// Usage errors, whether no arguments or an unknown option, exit with 2; a class that cannot be
// found exits with 1, and with no -I the message says there are no class folders.
TEST_F(VarnocTest, RefusesBadArguments) {
  EXPECT_EQ(Varnoc("").status, 2);
  EXPECT_EQ(Varnoc("--unknown x.varno").status, 2);
  const Outcome missing = Varnoc("Missing");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Couldn't find class specified\n"
            "[VARNO] The class Missing is in none of the class folders (there are none)\n"
            "varnoc: Missing: not compiled\n");
}

TEST_F(VarnocTest, ChecksGeneratesAndListsTheCode) {
  Write("lib/Thing.varno", "Thing is nothing;\nattributes { id is number; }\n");
  Write("lib/Counter.varno",
        "Counter is Thing;\n"
        "attributes { n is number; }\n"
        "method Step(k is number) {\n"
        "  n += k;\n"
        "  f = code { print(n); };\n"
        "}\n"
        "state Idle { sleep(1); }\n");
  // In this first version f is assigned without being declared, so the syntax check fails and
  // --disasm prints nothing.
  const Outcome broken = Varnoc("-I '" + (files_.path() / "lib").string() + "' --disasm Counter");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  // The report is raised twice; varnoc prints it once.
  const std::string file = (files_.path() / "lib/Counter.varno").string();
  // The whole error text is compared, so a doubled report would fail here.
  EXPECT_EQ(broken.err, "[SYNTAX ERROR] Method (F) not found. in file: " + file +
                            ", on line: 5\n[VARNO] Syntax check failed!\nvarnoc: code generation failed\n");

  // The same class with f declared as code, which lets code generation succeed.
  Write("lib/Counter.varno",
        "Counter is Thing;\n"
        "attributes { n is number; f is code; }\n"
        "method Step(k is number) {\n"
        "  n += k;\n"
        "  f = code { print(n); };\n"
        "}\n"
        "state Idle { sleep(1); }\n");
  const Outcome run = Varnoc("-I '" + (files_.path() / "lib").string() + "' --disasm Counter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Offsets follow instruction sizes, for example pushs K at 0x0000 and pushs N at 0x0009 give 9
  // bytes each, then add at 0x0012 takes 1 byte so stores N starts at 0x0013 + 9 = 0x001C; the
  // nested code block is listed indented with its own offsets and line table starting at 0x0000.
  EXPECT_EQ(run.out,
            "== Counter.Step\n"
            "0x0000 | pushs K\n"
            "0x0009 | pushs N\n"
            "0x0012 | add\n"
            "0x0013 | stores N\n"
            "0x001C | pushvc\n"
            "    0x0000 | pushs N\n"
            "    0x0009 | printv\n"
            "    line 5: 0x0000-0x0009\n"
            "0x0040 | stores F\n"
            "0x0049 | return\n"
            "-- lines\n"
            "line 4: 0x0000-0x0013\n"
            "line 5: 0x001C-0x0040\n"
            "line 6: 0x0049-0x0049\n"
            "== Counter.Idle\n"
            "0x0000 | pushvn 0x00000001\n"
            "0x0005 | sleep\n"
            "0x0006 | loops 0x00000000\n"
            "-- lines\n"
            "line 7: 0x0000-0x0006\n");
}

TEST_F(VarnocTest, WritesClassFilesThatRunWithoutTheirSources) {
  // varno-run runs classes on the scripting component.
  host_.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTVarno"));
  Write("lib/Thing.varno", "Thing is nothing;\nattributes { name is string; }\nmethod Constructor() { }\n");
  Write("lib/Pet.varno", "Pet is Thing;\nconstants { SOUND = \"purr\"; }\nmethod Constructor() { name = SOUND; }\n");
  Write("src/Demo.varno",
        "Demo is Thing;\n"
        "attributes { p is Pet; }\n"
        "state Switchboard { p = new Pet; print(p); print([1, 2] + [3]); exit(); }\n");
  const std::string lib = "-I '" + (files_.path() / "lib").string() + "' ";
  const std::string demo = "'" + (files_.path() / "src/Demo.varno").string() + "'";

  // A folder takes every class of the table; a file takes the one class given.
  const Outcome folder = Varnoc(lib + "-o '" + (files_.path() / "out").string() + "/' " + demo);
  EXPECT_EQ(folder.status, 0) << folder.err;
  EXPECT_EQ(folder.err, "");
  for (const char* name : {"Demo", "Thing", "Pet"}) {
    EXPECT_TRUE(fs::exists(files_.path() / "out" / (std::string(name) + ".varnoc"))) << name;
  }
  const Outcome file = Varnoc(lib + "-o '" + (files_.path() / "one.varnoc").string() + "' " + demo);
  EXPECT_EQ(file.status, 0) << file.err;
  // A single-file output holds the same bytes as Demo's file in the folder.
  EXPECT_EQ(tesk::testing::ReadFile(files_.path() / "one.varnoc"),
            tesk::testing::ReadFile(files_.path() / "out/Demo.varnoc"));

  const Outcome fromSource = RunTool(tesk::BuildPath(VARNO_RUN_PATH), lib + demo);
  EXPECT_EQ(fromSource.status, 0) << fromSource.err;
  EXPECT_EQ(fromSource.out, "purr\n[1, 2, 3]\n");
  // With lib gone, the next run can only find Thing and Pet through the class files in out, so
  // matching output shows the class files stand alone.
  fs::remove_all(files_.path() / "lib");
  const Outcome fromClassFiles =
      RunTool(tesk::BuildPath(VARNO_RUN_PATH),
              "-I '" + (files_.path() / "out").string() + "' '" + (files_.path() / "out/Demo.varnoc").string() + "'");
  EXPECT_EQ(fromClassFiles.status, 0) << fromClassFiles.err;
  EXPECT_EQ(fromClassFiles.out, fromSource.out);

  // One file cannot hold two classes; a file that cannot be made is reported.
  EXPECT_EQ(Varnoc("-o one.varnoc A B").status, 2);
  // one.varnoc is an ordinary file, so a path beneath it cannot be created; Demo is found in out,
  // where only class files remain.
  const Outcome unwritable = Varnoc("-I '" + (files_.path() / "out").string() + "' -o '" +
                                    (files_.path() / "one.varnoc/Demo.varnoc").string() + "' Demo");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "Couldn't open the file specified to compile to\nvarnoc: " +
                                (files_.path() / "one.varnoc/Demo.varnoc").string() + ": not written\n");
}

// A class file beside its source is used while it is at least as new as the source (--verbose
// says so); an older one is stale and the source runs. varnoc -o always compiles from the source,
// and a broken source leaves the old class file as it was.
TEST_F(VarnocTest, AClassFileOlderThanItsSourceIsNotUsed) {
  host_.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTVarno"));
  Write("lib/Thing.varno", "Thing is nothing;\nattributes { name is string; }\nmethod Constructor() { }\n");
  const fs::path source = Write("src/Say.varno", "Say is Thing;\nstate Switchboard { print(\"compiled\"); exit(); }\n");
  const fs::path compiled = files_.path() / "src/Say.varnoc";
  const std::string lib = "-I '" + (files_.path() / "lib").string() + "' ";
  const std::string say = "'" + source.string() + "'";
  // ASSERT because every later step depends on this class file existing.
  ASSERT_EQ(Varnoc(lib + "-o '" + compiled.string() + "' " + say).status, 0);

  Write("src/Say.varno", "Say is Thing;\nstate Switchboard { print(\"edited\"); exit(); }\n");
  const auto compiledTime = fs::last_write_time(compiled);
  // The source time is set explicitly, 5 seconds past the class file, so the result does not
  // depend on how close the two writes landed in time.
  fs::last_write_time(source, compiledTime + std::chrono::seconds(5));
  Outcome run = RunTool(tesk::BuildPath(VARNO_RUN_PATH), lib + "--verbose " + say);
  EXPECT_EQ(run.out, "edited\n");
  EXPECT_NE(run.err.find("[VARNO] The class file " + compiled.string() + " is older than its source"), std::string::npos);

  // With the times equal, the class file is used, and it still prints "compiled" although the
  // source now says "edited".
  fs::last_write_time(source, compiledTime);
  run = RunTool(tesk::BuildPath(VARNO_RUN_PATH), lib + "--verbose " + say);
  EXPECT_EQ(run.out, "compiled\n");
  EXPECT_NE(run.err.find("[VARNO] Reading the class file " + compiled.string()), std::string::npos) << run.err;
  // The same run without --verbose must print nothing on stderr.
  run = RunTool(tesk::BuildPath(VARNO_RUN_PATH), lib + say);
  EXPECT_EQ(run.out, "compiled\n");
  EXPECT_EQ(run.err, "") << "without --verbose a run prints only its result";

  // As new as the class file, the source is still what -o compiles.
  ASSERT_EQ(Varnoc(lib + "-o '" + compiled.string() + "' " + say).status, 0);
  fs::last_write_time(source, fs::last_write_time(compiled));
  EXPECT_EQ(RunTool(tesk::BuildPath(VARNO_RUN_PATH), lib + say).out, "edited\n");
  const std::string before = tesk::testing::ReadFile(compiled);
  // The missing semicolon makes this source fail to parse, so the -o run below must leave the
  // class file's bytes unchanged.
  Write("src/Say.varno", "Say is Thing;\nstate Switchboard { print(\"broken\") }\n");
  fs::last_write_time(source, fs::last_write_time(compiled));
  const Outcome broken = Varnoc(lib + "-o '" + compiled.string() + "' " + say);
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("[PARSE ERROR]"), std::string::npos) << broken.err;
  EXPECT_EQ(tesk::testing::ReadFile(compiled), before);
}

}  // namespace
