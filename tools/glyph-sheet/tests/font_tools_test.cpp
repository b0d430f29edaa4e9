// glyph-sheet and kivopack as the build runs them: a font rasterised into a sheet and metrics,
// packed as an RTFont instance and listed; descriptions either tool refuses with a message and
// nothing written.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "host/core_host.h"

namespace {

using tesk::testing::ReadFile;

// The components each test's CoreHost is made with.
constexpr std::string_view kComponents[] = {"RTComponent",   "RTStream",        "RTMemoryStream", "RTBrellinFileStream",
                                            "RTResource",    "RTInstanceStore", "RTFont"};

// Each test gets a new fixture, so every test runs in its own fresh temporary folder, which File
// names paths in.
class FontTools : public ::testing::Test {
 protected:
  // A tool's exit status and what it wrote to standard error.
  int Run(const std::filesystem::path& tool, const std::string& arguments, std::string* errors) {
    // Standard output is discarded and standard error goes to errors.txt, which is overwritten on
    // each run.
    const std::string command = tool.string() + " " + arguments + " >/dev/null 2>" + File("errors.txt");
    const int status = std::system(command.c_str());
    *errors = ReadFile(File("errors.txt"));
    // A tool killed by a signal gives -1, which never matches the 0 or 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string File(const std::string& name) const { return (files_.path() / name).string(); }
  void Write(const std::string& name, std::string_view contents) { tesk::testing::WriteFile(File(name), contents); }

  tesk::testing::CoreHost host_{kComponents};
  tesk::testing::TempDir files_;
};

TEST_F(FontTools, ASheetIsRasterisedPackedAndListed) {
  Write("fonts.json", R"({"fonts": [{"name": "Small", "face": "DejaVuSans", "size": 40, "cell": [16, 16],
                                     "texture": [256, 256], "outline": true}]})");
  std::string errors;
  ASSERT_EQ(Run(tesk::BuildPath(GLYPH_SHEET), File("fonts.json") + " " + File("fonts"), &errors), 0) << errors;
  const auto metrics = nlohmann::json::parse(ReadFile(File("fonts/Small.json")));
  // Size 40 is asked for with 16 x 16 cells, so the size written must have been lowered below 16.
  EXPECT_LT(metrics["size"].get<int>(), 16) << "lowered until every glyph fits its cell";
  EXPECT_EQ(metrics["advances"].size(), 256u);
  // Index 32 (' ') and index 160 must advance alike.
  EXPECT_EQ(metrics["advances"][' '].get<float>(), metrics["advances"][160].get<float>()) << "a space is a space";
  // Line feed, index 10, must advance by 0.
  EXPECT_EQ(metrics["advances"][10].get<float>(), 0.0f) << "control codes take no room";
  int width = 0, height = 0, channels = 0;
  ASSERT_TRUE(stbi_info(File("fonts/Small.png").c_str(), &width, &height, &channels));
  EXPECT_EQ(width, 256);
  EXPECT_EQ(height, 256);

  Write("store.json", R"({"instances": [{"path": "Root:Fonts:Small", "class": "RTFont", "font": "fonts/Small.json"}]})");
  ASSERT_EQ(Run(tesk::BuildPath(KIVOPACK), "build " + File("store.json") + " " + File("root.kivopack"), &errors), 0)
      << errors;
  // The listing is captured to a file and searched for the path and class separated by tabs.
  const std::string list =
      tesk::BuildPath(KIVOPACK).string() + " list " + File("root.kivopack") + " >" + File("list.txt");
  ASSERT_EQ(std::system(list.c_str()), 0);
  EXPECT_NE(ReadFile(File("list.txt")).find("Root:Fonts:Small\tRTFont\t"), std::string::npos);
}

TEST_F(FontTools, RefusalsSayWhyAndWriteNothing) {
  const struct {
    const char* what;
    const char* fonts;
    const char* message;
  } sheets[] = {
      {"no fonts", R"({"faces": []})", "no list of \"fonts\""},
      {"no cell", R"({"fonts": [{"name": "A", "face": "DejaVuSans", "size": 9, "texture": [64, 64]}]})",
       "every font needs a \"name\", a \"face\", a \"size\", a \"cell\" and a \"texture\""},
      {"no such face", R"({"fonts": [{"name": "A", "face": "Nowhere", "size": 9, "cell": [4, 4], "texture": [64, 64]}]})",
       "A: cannot read the face"},
      {"cells too small", R"({"fonts": [{"name": "A", "face": "DejaVuSans", "size": 9, "cell": [4, 4], "texture": [64, 64]}]})",
       "A: no size of the face fits cells of 4 x 4"},
      {"cells do not fit", R"({"fonts": [{"name": "A", "face": "DejaVuSans", "size": 9, "cell": [16, 16], "texture": [64, 64]}]})",
       "A: 256 cells do not fit the texture"},
  };
  // Each refusal must exit with 1, name its reason on standard error, and write no sheet for font
  // A.
  for (const auto& c : sheets) {
    Write("fonts.json", c.fonts);
    std::string errors;
    EXPECT_EQ(Run(tesk::BuildPath(GLYPH_SHEET), File("fonts.json") + " " + File("out"), &errors), 1) << c.what;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    EXPECT_FALSE(std::filesystem::exists(File("out/A.png"))) << c.what;
  }

  Write("fonts.json", R"({"fonts": [{"name": "A", "face": "DejaVuSans", "size": 9, "cell": [16, 16],
                                     "texture": [256, 256]}]})");
  std::string errors;
  ASSERT_EQ(Run(tesk::BuildPath(GLYPH_SHEET), File("fonts.json") + " " + File("fonts"), &errors), 0) << errors;
  // Metrics from a successful run serve as the base that each refusal below alters.
  const std::string good = ReadFile(File("fonts/A.json"));
  // A null value erases the key and any other value replaces it; metrics("advances", nullptr)
  // gives the good metrics without advances.
  auto metrics = [&](const char* key, const nlohmann::json& value) {
    auto json = nlohmann::json::parse(good);
    if (value.is_null()) {
      json.erase(key);
    } else {
      json[key] = value;
    }
    return json.dump();
  };
  const struct {
    const char* what;
    std::string metrics;
    const char* entry;
    const char* message;
  } packs[] = {
      {"advances missing", metrics("advances", nullptr), "RTFont", "256 \"advances\""},
      {"sheet missing", metrics("sheet", "none.png"), "RTFont", "cannot read"},
      {"sheet of another size", metrics("texture", {512, 512}), "RTFont", "its sheet is not 512 x 512"},
      {"origin outside", metrics("origin", {16, 3}), "RTFont", "the pen's origin lies outside the cell"},
      {"not a font's class", good, "RTComponent", "a \"font\" names a metrics file for an RTFont instance"},
  };
  // Each case packs B.json under Root:Fonts:B, changing either the metrics or the class, and the
  // build must fail.
  for (const auto& c : packs) {
    Write("fonts/B.json", c.metrics);
    Write("store.json", std::string(R"({"instances": [{"path": "Root:Fonts:B", "class": ")") + c.entry +
                            R"(", "font": "fonts/B.json"}]})");
    EXPECT_EQ(Run(tesk::BuildPath(KIVOPACK), "build " + File("store.json") + " " + File("root.kivopack"), &errors), 1)
        << c.what;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    // No pack was built earlier in this test, so root.kivopack must not exist after any failed
    // build.
    EXPECT_FALSE(std::filesystem::exists(File("root.kivopack"))) << c.what;
  }
}

}  // namespace
