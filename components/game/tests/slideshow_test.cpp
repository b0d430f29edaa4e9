// The picture slide show through the recording rasterizer and offscreen: the quads its pictures
// give, the pictures it skips with their messages, its keys through KeyDown and its end, and the
// two small state methods.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

#include "frame_fixture.h"
#include "host/temp_dir.h"
#include "kivo/support/wide_string.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace r = kivo::rasterizer;
using Lines = std::vector<std::string>;

// The character code of SPACE, passed to KeyDown as the key that moves the show on.
constexpr uint32_t kSpace = 0x20;
// Eight pixels square, so a probe at (2, 2) lands inside it even when a 64 x 48 picture is
// stretched over the screen.
constexpr int kMarker = 8;  // the white square in a picture's top-left corner

// What the idle callbacks do: the game they press keys on, and how often they were called.
RTInstance gShowGame = nullptr;
// These are globals because the idle callback is a plain function pointer with no context; SetUp
// clears the count for each test.
int gIdleCalls = 0;
// Set only by the screenshot test, and read by ShootThenSpace.
std::filesystem::path gShotOnFirstCall;

// Calls 3, 6, 9… press SPACE, so each picture sits through two idle calls and leaves on the third.
// Returning 1 keeps the show going.
int32_t SpaceEveryThirdCall() {
  ++gIdleCalls;
  // The key goes through the game's own method table from inside the show's loop, just as the
  // game's script would receive it.
  if (gIdleCalls % 3 == 0) kivo::CallMethod(gShowGame, game::kLevel, game::kKeyDown, kSpace, uint32_t{0});
  return 1;
}
// Returning 0 ends the show on its first idle call; the count lets the test check that there was
// only one.
int32_t StopAtOnce() {
  ++gIdleCalls;
  return 0;
}
// The frame on the screen at the first call, as a screenshot; then SPACE at once.
int32_t ShootThenSpace(RTInstance rasterizer) {
  // The post-increment compares the old value, so only the first call takes the shot. Every later
  // call only presses SPACE.
  if (gIdleCalls++ == 0) r::Screenshot(rasterizer, gShotOnFirstCall.u16string().c_str());
  kivo::CallMethod(gShowGame, game::kLevel, game::kKeyDown, kSpace, uint32_t{0});
  return 1;
}

class SlideShow : public FrameTest {
 protected:
  // The two image components are staged on top of what FrameTest installs.
  void InstallMore(tesk::testing::CoreHost& host) override {
    FrameTest::InstallMore(host);
    for (std::string_view name : {"RTImage", "RTBMPImage"})
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  }
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    // The trailing slash lets the show join a bare picture name such as "ward.bmp" onto the
    // temporary folder.
    const std::u16string root = dir_.path().u16string() + u"/";
    // The root that FrameTest set is freed and nulled before the copy, so a failed copy does not
    // leave a freed pointer in the record.
    kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
    record().dataRoot = nullptr;
    ASSERT_TRUE(kivo::WideStrDup(root.c_str(), &record().dataRoot));
    // Each test builds a new game, so the callbacks' target is set again here.
    gShowGame = game();
    gIdleCalls = 0;
  }
  void TearDown() override {
    // This frees the list that ListOf built. The idle callback is cleared so FrameTest's teardown
    // cannot run one left behind by this test.
    if (list_) scripting::ListDestructor(varno(), list_);
    record().idleCallback = nullptr;
    FrameTest::TearDown();
  }
  // A BMP of one colour with a white marker in its top-left corner.
  void WritePicture(const std::string& name, int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    // The size is computed in size_t: three bytes per pixel, rows packed with no padding.
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // stb takes the first row as the top of the image, so marker pixels (x and y both under 8)
        // end up in the picture's visible top-left corner.
        uint8_t* pixel = &rgb[(size_t(y) * width + x) * 3];
        const bool marker = x < kMarker && y < kMarker;
        pixel[0] = marker ? 255 : red;
        pixel[1] = marker ? 255 : green;
        pixel[2] = marker ? 255 : blue;
      }
    // A failed ASSERT here returns only from WritePicture, so callers go on to run.
    ASSERT_TRUE(stbi_write_bmp((dir_.path() / name).c_str(), width, height, 3, rgb.data()));
  }
  // The list is kept in list_ for TearDown to free. Appending writes the list back through its
  // last argument, and an empty initializer gives an empty list.
  Cell ListOf(std::initializer_list<const char16_t*> names) {
    EXPECT_TRUE(scripting::ListFactory(varno(), &list_));
    for (const char16_t* name : names) EXPECT_TRUE(scripting::ListAppendString(varno(), list_, name, &list_));
    Cell cell{};
    cell.type = varno::kTypeList;
    cell.value.pointer = list_;
    return cell;
  }
  // The arguments are passed as given, so a test can pass none, or a cell that is not a list.
  RTSuccess Show(std::vector<Cell> arguments) { return CallScript(game::kDisplayBMPList, std::move(arguments)); }

  tesk::testing::TempDir dir_;
  scripting::List list_ = nullptr;
};

// Only ward (640 x 480) and night (1024 x 1024) can be shown. Lost is missing, junk is 600 bytes
// of text, and wide and tall each pass 1024 on one side.
TEST_F(SlideShow, ShowsEachPictureOnceInOrderSkippingThoseItCannotShow) {
  WritePicture("ward.bmp", 640, 480, 0, 128, 0);
  WritePicture("night.bmp", 1024, 1024, 0, 0, 128);
  WritePicture("wide.bmp", 1025, 1, 0, 0, 0);
  WritePicture("tall.bmp", 1, 1025, 0, 0, 0);
  tesk::testing::WriteFile(dir_.path() / "junk.bmp", std::string(600, 'j'));
  record().idleCallback = SpaceEveryThirdCall;
  // The counts are taken before the show, because earlier set-up may have logged the same
  // messages; the checks compare the increases.
  const size_t missing = Logged("Couldn't load BMP to display");
  const size_t invalid = Logged("Invalid BMP file?");
  const size_t tooLarge = Logged("Image dimensions should be <= 1024x1024!");
  StartRecording();
  EXPECT_EQ(Show({ListOf({u"ward.bmp", u"lost.bmp", u"junk.bmp", u"wide.bmp", u"night.bmp", u"tall.bmp"})}),
            kRTSuccess);
  const Lines lines = Recorded();
  EXPECT_EQ(Logged("Couldn't load BMP to display"), missing + 1);
  EXPECT_EQ(Logged("Invalid BMP file?"), invalid + 1);
  EXPECT_EQ(Logged("Image dimensions should be <= 1024x1024!"), tooLarge + 2);
  // Two shown pictures at three idle calls each, under SpaceEveryThirdCall.
  EXPECT_EQ(gIdleCalls, 6) << "each picture until its SPACE";
  // The show leaves its advance counter at 0 once it ends.
  EXPECT_EQ(record().pictureAdvance, 0u);
  // The ward: 640 x 480 of the 1024 x 1024 texture over the whole 640 x 480 screen; then the night.
  EXPECT_TRUE(InOrder(lines, {"EnableTexturing(1)", "CreateTextureFromPixels(", "BeginScene()", "BindTexture(",
                              "BeginPrimitive(0x101)", "TexCoord(0, 0, 0)", "Vertex3(0, 0, 0)",
                              "TexCoord(0, 0, 0.46875)", "Vertex3(0, 480, 0)", "TexCoord(0, 0.625, 0.46875)",
                              "Vertex3(640, 480, 0)", "TexCoord(0, 0.625, 0)", "Vertex3(640, 0, 0)", "EndPrimitive()",
                              "EndScene()", "PresentFrame()", "CreateTextureFromPixels(", "PresentFrame()",
                              "DestroyTexture(", "DestroyTexture(", "EnableTexturing(0)"}));
  // Night fills its whole texture, so its bottom-right texture corner is (1, 1). It is still
  // stretched to the 640 x 480 screen.
  EXPECT_TRUE(InOrder(lines, {"TexCoord(0, 1, 1)", "Vertex3(640, 480, 0)"}));
  EXPECT_EQ(CountStarting(lines, "PresentFrame("), 2u);
  EXPECT_EQ(CountStarting(lines, "CreateTextureFromPixels("), 2u);
  EXPECT_EQ(CountStarting(lines, "DestroyTexture("), 2u) << "the live textures end where they began";
  for (const std::string& line : lines) {
    // Each upload is 1024 x 1024 with the same format argument, whatever the picture's own size.
    // The ward therefore covers 640/1024 = 0.625 across and 480/1024 = 0.46875 down.
    if (line.rfind("CreateTextureFromPixels(", 0) == 0) {
      EXPECT_NE(line.find("0x1800, 1024, 1024, out "), std::string::npos) << line;
    }
  }
}

// The idle callback returns 0 at the first picture. That picture is presented and freed, and the
// other two are never loaded.
TEST_F(SlideShow, AnIdleCallbackGivingZeroEndsTheShow) {
  WritePicture("ward.bmp", 64, 48, 0, 128, 0);
  record().idleCallback = StopAtOnce;
  StartRecording();
  EXPECT_EQ(Show({ListOf({u"ward.bmp", u"ward.bmp", u"ward.bmp"})}), kRTSuccess);
  const Lines lines = Recorded();
  EXPECT_EQ(gIdleCalls, 1);
  EXPECT_EQ(CountStarting(lines, "PresentFrame("), 1u);
  EXPECT_EQ(CountStarting(lines, "DestroyTexture("), 1u);
}

// With no idle callback, the show does not wait: both copies are presented one after the other.
TEST_F(SlideShow, WithoutAnIdleCallbackEachPictureFollowsAtOnce) {
  WritePicture("ward.bmp", 64, 48, 0, 128, 0);
  StartRecording();
  EXPECT_EQ(Show({ListOf({u"ward.bmp", u"ward.bmp"})}), kRTSuccess);
  EXPECT_EQ(CountStarting(Recorded(), "PresentFrame("), 2u);
}

// No argument, or an empty list, succeeds without drawing anything. A number argument fails
// instead. In all three cases the idle callback is never reached.
TEST_F(SlideShow, AnEmptyOrMissingListShowsNothing) {
  record().idleCallback = SpaceEveryThirdCall;
  StartRecording();
  EXPECT_EQ(Show({}), kRTSuccess);
  EXPECT_EQ(Show({NumberCell(3)}), kRTFailure) << "a number is no list";
  EXPECT_EQ(Show({ListOf({})}), kRTSuccess);
  const Lines lines = Recorded();
  for (const char* drawing : {"CreateTextureFromPixels(", "BeginScene(", "BeginPrimitive(", "PresentFrame("})
    EXPECT_EQ(CountStarting(lines, drawing), 0u) << drawing;
  EXPECT_EQ(gIdleCalls, 0);
}

TEST_F(SlideShow, APictureShowsUprightOverTheWholeScreen) {
  // A real window of kWidth x kHeight gives the screenshot pixels to read.
  GiveWindow(0, kWidth, kHeight);
  WritePicture("ward.bmp", 64, 48, 0, 128, 0);
  gShotOnFirstCall = dir_.path() / "shot.png";
  // The idle callback must be a lambda with no capture so that it converts to a function pointer.
  // The rasterizer therefore travels through a static variable that is set on each run.
  static RTInstance rasterizerOfTest = nullptr;
  rasterizerOfTest = rasterizer();
  record().idleCallback = [] { return ShootThenSpace(rasterizerOfTest); };
  ASSERT_EQ(Show({ListOf({u"ward.bmp"})}), kRTSuccess);
  const tesk::testing::Picture shot = tesk::testing::Picture::Load(gShotOnFirstCall);
  // The probes sit 2 or 3 pixels inside each corner. A picture drawn upside down or mirrored would
  // move the white marker away from the top left.
  EXPECT_EQ(shot.At(2, 2), 0xFFFFFFu) << "the marker top left";
  EXPECT_EQ(shot.At(kWidth - 3, kHeight - 3), 0x008000u);
  EXPECT_EQ(shot.At(2, kHeight - 3), 0x008000u);
  EXPECT_EQ(shot.At(kWidth - 3, 2), 0x008000u);
}

TEST_F(SlideShow, InSoftwareFollowsTheDriverFlagAndVarnoAssertAlwaysSucceeds) {
  // Each pair is the driver's hardware flag and the InSoftware result it should give: 0 gives 1,
  // and 1 gives 0.
  for (const auto& [hardware, software] : {std::pair{0u, 1}, std::pair{1u, 0}}) {
    record().library->hardwareRendering = hardware;
    // Starting at -1 means a result the method never writes cannot pass for 0 or 1.
    Cell result = NumberCell(-1);
    ASSERT_EQ(CallScript(game::kInSoftware, {}, &result), kRTSuccess);
    EXPECT_EQ(result.value.number, software) << "hardware flag " << hardware;
  }
  // The flag is put back to 0 before the VarnoAssert calls, which succeed with no arguments and
  // with arguments of mixed types.
  record().library->hardwareRendering = 0;
  EXPECT_EQ(CallScript(game::kVarnoAssert), kRTSuccess);
  EXPECT_EQ(CallScript(game::kVarnoAssert, {NumberCell(0), TextCell(u"x"), PointerCell(nullptr)}), kRTSuccess);
}

}  // namespace
