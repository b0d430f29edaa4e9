// kivopack as its users run it: a pack built from a description, listed and extracted; a resource
// file read back by the core; descriptions it refuses with a message instead of failing hard.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/core_host.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "kivo/support/stream_calls.h"
#include "platform/utf.h"

namespace {

using tesk::testing::ReadFile;

// A Kivo root with the framework components; kivopack starts a core of its own on it.
class Kivopack : public ::testing::Test {
 protected:
  // Runs kivopack through the shell; its exit status (128 + the signal when a signal ended it),
  // output and errors.
  int Run(const std::string& arguments, std::string* errors = nullptr, std::string* output = nullptr) {
    // The shell line sends kivopack's standard output to out.txt and its standard error to
    // errors.txt in this test's folder. Each run replaces what the last one left, so every call
    // reads back only its own text.
    const std::string command =
        tesk::BuildPath(KIVOPACK).string() + " " + arguments + " >" + File("out.txt") + " 2>" + File("errors.txt");
    // std::system hands back the shell's wait status rather than an exit code; WIFEXITED and
    // WEXITSTATUS unpack it below.
    const int status = std::system(command.c_str());
    if (errors) *errors = ReadFile(File("errors.txt"));
    if (output) *output = ReadFile(File("out.txt"));
    // Only a normal exit of the shell yields a status from 0 to 255; any other outcome gives -1,
    // which no test expects, so such a run fails its status check.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every name a test uses resolves inside files_, the test's own temporary folder, so tests share
  // no inputs or outputs.
  std::string File(const char* name) const { return (files_.path() / name).string(); }
  void Write(const char* name, std::string_view contents) { tesk::testing::WriteFile(File(name), contents); }

  // host_ provides the Kivo root that kivopack runs against; only the resource test starts its
  // core, after kivopack has exited. host_ is declared before files_, so it is built first and
  // torn down last.
  tesk::testing::CoreHost host_;
  tesk::testing::TempDir files_;
};

// A one-instance pack is built, listed and extracted from, then asked for a path it lacks; list
// must also refuse a file that is no pack.
TEST_F(Kivopack, PackIsListedAndAPathsDataExtracted) {
  Write("ward.bin", std::string("\x01\x00\x00\x00", 4));  // the RTComponent stream: version 1
  Write("pack.json", R"({"instances": [{"path": "Root:Tesk:Ward", "class": "RTComponent", "data": "ward.bin"}]})");
  std::string errors;
  ASSERT_EQ(Run("build " + File("pack.json") + " " + File("root.kivopack"), &errors), 0) << errors;

  std::string listing;
  ASSERT_EQ(Run("list " + File("root.kivopack"), &errors, &listing), 0) << errors;
  // A listing line is path, class, data size and child count, separated by tabs; the ward's 4
  // bytes are the four of ward.bin.
  EXPECT_NE(listing.find("Root:Tesk:Ward\tRTComponent\t4 bytes\t0 children\n"), std::string::npos) << listing;
  // Root:Tesk was never described, yet the pack holds it as an RTComponent of 4 bytes with the
  // ward as its 1 child, so a build fills in missing parents.
  EXPECT_NE(listing.find("Root:Tesk\tRTComponent\t4 bytes\t1 children\n"), std::string::npos) << listing;

  // The path is given in capitals and still found, so extract matches instance paths without
  // regard to case.
  ASSERT_EQ(Run("extract " + File("root.kivopack") + " ROOT:TESK:WARD " + File("ward.out"), &errors), 0) << errors;
  EXPECT_EQ(ReadFile(File("ward.out")), ReadFile(File("ward.bin")));
  // A path the pack lacks ends with exit 1 and a message naming it, and no output file is created.
  EXPECT_EQ(Run("extract " + File("root.kivopack") + " Root:Nowhere " + File("none.out"), &errors), 1);
  EXPECT_NE(errors.find("the pack holds no Root:Nowhere"), std::string::npos) << errors;
  EXPECT_FALSE(std::filesystem::exists(File("none.out")));
  // A file that is not a pack is refused by list with exit 1.
  EXPECT_EQ(Run("list " + File("ward.bin"), &errors), 1);
  EXPECT_NE(errors.find("is not a pack"), std::string::npos) << errors;
}

TEST_F(Kivopack, PacksHoldOnlyWhatTheyDescribeWhateverTheRootStores) {
  // The root's own store holds Root:Tesk:Ward; a new pack of Root:Tesk:Beds neither takes it in
  // nor trips over it, and the root's files are left as they were.
  Write("ward.json", R"({"instances": [{"path": "Root:Tesk:Ward", "class": "RTComponent"}]})");
  std::string errors;
  // The store folder has to exist before the first build can write root.kivopack into it.
  std::filesystem::create_directories(host_.root() / "store");
  const std::string rootStore = (host_.root() / "store/root.kivopack").string();
  ASSERT_EQ(Run("build " + File("ward.json") + " " + rootStore, &errors), 0) << errors;
  Write("beds.json", R"({"instances": [{"path": "Root:Tesk:Beds", "class": "RTComponent"}]})");
  ASSERT_EQ(Run("build " + File("beds.json") + " " + File("beds.kivopack"), &errors), 0) << errors;
  std::string listing;
  ASSERT_EQ(Run("list " + File("beds.kivopack"), &errors, &listing), 0) << errors;
  // The listing holds no "Ward" at all, so the second build takes nothing from the root's store.
  EXPECT_EQ(listing.find("Ward"), std::string::npos) << listing;
  // The implied Root:Tesk parent appears again, now with Beds as its only child.
  EXPECT_NE(listing.find("Root:Tesk\tRTComponent\t4 bytes\t1 children\n"), std::string::npos) << listing;
  EXPECT_FALSE(std::filesystem::exists(host_.root() / "kivoreg.db")) << "the root's registry file is left alone";
}

TEST_F(Kivopack, ResourceReadsBackWithItsNamedStreams) {
  Write("panel.bin", "panel bytes");
  // Each kind of stream is given one way: "text" as its own bytes, "file" read from beside the
  // description, and "utf16" written as UTF-16.
  Write("resource.json", R"({"streams": [{"name": "tuning", "text": "42"}, {"name": "panel", "file": "panel.bin"},
                                         {"name": "radius", "utf16": "1.5\u00e9\u20ac"}]})");
  std::string errors;
  ASSERT_EQ(Run("resource " + File("resource.json") + " " + File("Test.resource"), &errors), 0) << errors;

  // The core is started in-process only after kivopack has run and exited. It then reads the
  // resource file the way the core's own components would.
  ASSERT_EQ(host_.Start(), kRTSuccess);
  // This points the kivo:: helper calls used below (file_stream, component, memory_stream, stream)
  // at this host's core table.
  kivo::SetModuleCore(&host_.table());
  CoreTable& core = host_.table();
  {
    kivo::InstanceRef file;
    kivo::InstanceRef resource;
    const std::u16string path = platform::FromUtf8(File("Test.resource"));
    ASSERT_EQ(core.CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 0), kRTSuccess);
    ASSERT_EQ(kivo::file_stream::Open(file.get(), path.c_str(), kivo::file_stream::kReadExisting), kRTSuccess);
    ASSERT_EQ(core.CreateInstanceByString(nullptr, u"RTResource", resource.out(), 0, 0), kRTSuccess);
    // StreamIn with kStreamWhole reads the resource and the streams under it from the open file.
    ASSERT_EQ(kivo::component::StreamIn(resource.get(), kivo::component::kStreamWhole, file.get()), kRTSuccess);
    std::vector<std::pair<std::u16string, std::string>> streams;
    uint32_t count = 0;
    // Each named stream comes back as a child of the resource, in the order the description lists
    // them, named by its "name".
    core.GetChildCount(nullptr, resource.get(), &count);
    for (uint32_t i = 0; i < count; ++i) {
      kivo::InstanceRef child;
      ASSERT_EQ(core.GetChild(nullptr, resource.get(), i, child.out()), kRTSuccess);
      // The zeroed buffer keeps the name terminated; the std::u16string built from it in
      // emplace_back stops at the first zero unit.
      char16_t name[64] = {};
      core.GetInstanceName(nullptr, child.get(), name, 64);
      const uint8_t* data = nullptr;
      uint32_t size = 0;
      // The bytes come straight from the child's memory buffer and the length from its stream
      // size, so the std::string below keeps embedded zero bytes.
      kivo::memory_stream::GetBuffer(child.get(), &data);
      kivo::stream::GetSize(child.get(), &size);
      streams.emplace_back(name, std::string(reinterpret_cast<const char*>(data), size));
    }
    // The UTF-16 text: its units little-endian, no terminator.
    const std::vector<std::pair<std::u16string, std::string>> expected = {
        {u"tuning", "42"}, {u"panel", "panel bytes"}, {u"radius", std::string("1\0.\0" "5\0\xE9\0\xAC\x20", 10)}};
    // Comparing whole vectors checks order, names and bytes at once; "radius" is 10 bytes for its
    // five characters.
    EXPECT_EQ(streams, expected);
  }
  ASSERT_EQ(host_.Shutdown(), kRTSuccess);
  const std::string log = host_.DebugLog();
  // rfind takes the last report in the log, the one this shutdown wrote.
  const size_t report = log.rfind("Memory Blocks Remaining on Core Shutdown: ");
  ASSERT_NE(report, std::string::npos);
  // Taking 44 characters pins the count: the 42-character prefix, "0" and the newline. A count of
  // 10 would give ": 10" here and fail.
  EXPECT_EQ(log.substr(report, 44), "Memory Blocks Remaining on Core Shutdown: 0\n");
}

// An image description becomes a PNG of its checkerboard or its face, stored in the RTImage as its
// file would be (version, byte count, bytes); one that describes no image is refused.
TEST_F(Kivopack, DrawsCheckerImagesFromTheirDescriptions) {
  // The build needs the staged RTImage component installed in the root before it can create
  // RTImage instances.
  host_.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTImage"));
  // With cells of 2 on a 6-by-4 image, columns 0-1 take the first colour and 2-3 the second, and
  // rows 2-3 swap them. A colour of three numbers comes out opaque.
  Write("tiles.json", R"({"width": 6, "height": 4, "checker": {"cell": 2, "colours": [[1, 0, 0], [0, 0, 1, 0.5]]}})");
  Write("pack.json", R"({"instances": [{"path": "Root:Tiles", "class": "RTImage", "image": "tiles.json"}]})");
  std::string errors;
  ASSERT_EQ(Run("build " + File("pack.json") + " " + File("root.kivopack"), &errors), 0) << errors;
  ASSERT_EQ(Run("extract " + File("root.kivopack") + " Root:Tiles " + File("tiles.bin"), &errors), 0) << errors;
  const std::string stored = ReadFile(File("tiles.bin"));
  // substr(8) skips the 8 header bytes ahead of the PNG, so anything of 8 bytes or less holds no
  // image.
  ASSERT_GT(stored.size(), 8u);
  const std::string png = stored.substr(8);
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes every pixel RGBA whatever the PNG stores, so at() steps by 4.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                          &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(height, 4);
  // at captures by reference, so it reads pixels and width when called and follows the later loads
  // into pixels.
  const auto at = [&](int x, int y) {
    const stbi_uc* p = pixels + (y * width + x) * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255}));
  // An alpha of 0.5 scales to 127.5 and is stored as 128.
  EXPECT_EQ(at(2, 0), (std::vector<int>{0, 0, 255, 128}));
  // (2, 2) is one cell right and one cell down, back to the first colour.
  EXPECT_EQ(at(2, 2), (std::vector<int>{255, 0, 0, 255}));
  stbi_image_free(pixels);

  // A face: hair over the top, skin in the middle, an eye's ink, clear corners.
  Write("tiles.json", R"({"width": 32, "height": 32, "face": {"colours": [[1, 0.8, 0.6], [0.2, 0.1, 0]]}})");
  // Rebuilding into the same root.kivopack replaces it.
  ASSERT_EQ(Run("build " + File("pack.json") + " " + File("root.kivopack"), &errors), 0) << errors;
  ASSERT_EQ(Run("extract " + File("root.kivopack") + " Root:Tiles " + File("tiles.bin"), &errors), 0) << errors;
  const std::string face = ReadFile(File("tiles.bin")).substr(8);
  pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(face.data()), static_cast<int>(face.size()), &width,
                                 &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(at(16, 3), (std::vector<int>{51, 26, 0, 255})) << "the hair";
  EXPECT_GT(at(16, 14)[0], 240) << "the skin between the eyes";
  EXPECT_LT(at(10, 15)[0], 40) << "an eye";
  EXPECT_EQ(at(0, 0)[3], 0) << "a corner";
  stbi_image_free(pixels);
  // Flipped, the hair lies at the bottom.
  Write("tiles.json",
        R"({"width": 32, "height": 32, "flipped": true, "face": {"colours": [[1, 0.8, 0.6], [0.2, 0.1, 0]]}})");
  ASSERT_EQ(Run("build " + File("pack.json") + " " + File("root.kivopack"), &errors), 0) << errors;
  ASSERT_EQ(Run("extract " + File("root.kivopack") + " Root:Tiles " + File("tiles.bin"), &errors), 0) << errors;
  const std::string flipped = ReadFile(File("tiles.bin")).substr(8);
  pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(flipped.data()), static_cast<int>(flipped.size()),
                                 &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  // Flipped, the hair row 3 from the top becomes row 28 (31 - 3).
  EXPECT_EQ(at(16, 28), (std::vector<int>{51, 26, 0, 255})) << "the hair";
  stbi_image_free(pixels);

  // A zero width, or a checker with only one colour, is refused at build time.
  for (const char* bad : {R"({"width": 0, "height": 4, "checker": {"cell": 2, "colours": [[1, 0, 0], [0, 0, 1]]}})",
                          R"({"width": 4, "height": 4, "checker": {"cell": 2, "colours": [[1, 0, 0]]}})"}) {
    Write("tiles.json", bad);
    EXPECT_EQ(Run("build " + File("pack.json") + " " + File("bad.kivopack"), &errors), 1) << bad;
    // The message starts with the image description's file name.
    EXPECT_NE(errors.find("tiles.json: an image's"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(File("bad.kivopack")));
  }
}

TEST_F(Kivopack, RefusesBadDescriptionsWithAMessage) {
  // Messages are matched as substrings of standard error. The bank cases show that names are
  // compared without case ("a" then "A" is a repeat) and that a sound's problems are reported with
  // its index.
  const struct {
    const char* command;
    const char* description;
    const char* message;
  } cases[] = {
      {"build", "not json", "is not valid JSON"},
      {"build", R"({"instances": {}})", "\"instances\" must be a list"},
      {"build", R"({"instances": [{"path": "Root:A", "class": 7}]})", "every instance needs a \"path\" and a \"class\""},
      {"build", R"({"instances": [{"path": "Root:A", "class": "RTComponent", "data": 5}]})", "\"data\" names a file"},
      {"build", R"({"instances": [{"path": "A", "class": "RTComponent"}]})", "instance paths start with \"Root:\""},
      {"build", R"({"instances": [{"path": "Root:I", "class": "RTComponent", "image": "a.tga"}]})",
       "Root:I: an \"image\" names an image file for an RTImage instance without \"data\""},
      {"build", R"({"instances": [{"path": "Root:T", "class": "RTComponent", "plainTree": {"root": {"name": "r"}}}]})",
       "Root:T: a \"plainTree\" is written only into an instance of RTSceneTree without \"data\""},
      {"resource", R"({"streams": [{"name": "a", "text": 5}]})", "every stream needs a \"name\""},
      {"resource", R"({"streams": [{"name": "a", "file": ["a.bin"]}]})", "every stream needs a \"name\""},
      {"resource", R"({"streams": [{"name": "a", "utf16": 1.5}]})", "a \"file\", \"text\" or \"utf16\""},
      {"resource", R"({"streams": [{"name": "a", "file": "missing.bin"}]})", "cannot read missing.bin"},
      {"resource", R"({"streams": [{"name": "F", "form": "f.json", "scale": 0}]})", "F: \"scale\" must be a number above 0"},
      {"resource", R"({"streams": [{"name": "F", "form": "f.json", "scale": -0.5}]})", "\"scale\" must be a number above 0"},
      {"resource", R"({"streams": [{"name": "F", "form": "f.json", "scale": "half"}]})", "\"scale\" must be a number above 0"},
      {"bank", R"({"sounds": [], "music": []})", "is {\"sounds\": [...]} and nothing else"},
      {"bank", R"({"sounds": [{"name": "a", "file": "a.wav", "chanels": 1}]})", "sound 0: unknown key \"chanels\""},
      {"bank", R"({"sounds": [{"name": "a", "file": "a.wav", "channels": 3}]})", "\"channels\" must be 1 or 2"},
      {"bank", R"({"sounds": [{"name": "a", "file": "a.wav"}, {"name": "A", "file": "b.ogg"}]})",
       "the name \"A\" is given twice"},
      {"bank", R"({"sounds": [{"name": "a", "file": "none.wav"}]})", "sound 0: none.wav is missing"},
      {"bank", R"({"sounds": [{"name": "a", "file": "description.json"}]})", "description.json is neither WAV nor Ogg"},
  };
  // a.wav and b.ogg hold only their leading signature bytes, enough for the bank cases to pass the
  // missing-file and file-kind checks and reach the one under test. description.json itself serves
  // as a file that is neither kind.
  Write("a.wav", "RIFF0000WAVEfmt ");
  Write("b.ogg", "OggS");
  for (const auto& c : cases) {
    Write("description.json", c.description);
    std::string errors;
    // resource and bank take the description and output path the way build does, and every refusal
    // exits 1.
    EXPECT_EQ(Run(std::string(c.command) + " " + File("description.json") + " " + File("made"), &errors), 1)
        << c.description;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.description << ": " << errors;
    // A refused description leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(File("made"))) << c.description;
  }
}

}  // namespace
