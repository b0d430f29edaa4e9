// A game saved late in the shift and loaded again, in the sample played headless on the fixed clock
// step: the first path, the speeches, 200 passes (the sample's edict ended 4.7 s before, its row
// still showing its failure), a shot, the save into slot 8, a pass, a second pass, the load of slot
// 8 and, before a pass, a save into slot 9; then a shot of the first frame after the load and one
// 400 passes on, once the ended edict's row has retired. The first frame after the load draws what
// the running game drew in the frame after its save: the HUD the script puts back on hearing the
// load (its active perks, its subtitle) is there, and the ended edict's row with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

using Image = tesk::testing::PngImage;
using tesk::testing::DifferingShare;

constexpr int kWidth = 1024, kHeight = 768;

constexpr char kLateSaveAndLoad[] = R"(wait 200
shot before-save
save 8 late save
wait 1
shot without-load
wait 1
load 8
save 9 late save
wait 1
shot after-load
wait 400
shot retired
)";

struct Piece {
  const char* what;
  int x, y, width, height;
};
constexpr Piece kWholeFrame = {"the whole frame", 0, 0, kWidth, kHeight};
constexpr Piece kPerkColumn = {"the active perks' column", 10, 380, 60, 200};
constexpr Piece kSubtitle = {"the subtitle", 190, 543, 643, 62};
// The two edict rows: the running edict's, then the ended one's with its outcome panel below it.
constexpr Piece kEdictRows = {"the edict rows", 5, 100, 221, 252};
constexpr Piece kEndedEdictRow = {"the ended edict's row", 5, 227, 221, 125};

double Share(const Image& a, const Image& b, const Piece& piece) {
  return DifferingShare(a, b, piece.x, piece.y, piece.width, piece.height);
}

class LoadedGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new tesk::testing::FirstPathRun(tesk::BuildPath(TESK_STAGE_DIR));
    run_->Play(kLateSaveAndLoad);
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(run_->run.status, 0) << run_->run.err << run_->Debug(); }
  static Image Shot(const char* name) {
    Image shot = run_->Shot(name);
    EXPECT_EQ(shot.width, kWidth) << "no shot " << name;
    return shot;
  }

  static tesk::testing::FirstPathRun* run_;
};
tesk::testing::FirstPathRun* LoadedGame::run_ = nullptr;

// The first frame after the load against the frame of the same pass after the save without it: the
// active perks and the subtitle alike, pixel for pixel. The rest differs where the file holds
// nothing: the characters stand where the save found them for that one pass, and the doctor's glow
// builds up again.
TEST_F(LoadedGame, TheFirstFrameAfterTheLoadDrawsTheHudOfTheFrameWithoutIt) {
  const Image withoutLoad = Shot("without-load");
  const Image afterLoad = Shot("after-load");
  ASSERT_FALSE(HasFailure());
  const struct {
    Piece piece;
    double most;
  } limits[] = {{kPerkColumn, 0.0}, {kSubtitle, 0.0}, {kWholeFrame, 0.03}};
  for (const auto& [piece, most] : limits) {
    const double share = Share(withoutLoad, afterLoad, piece);
    std::printf("%s: %.4f of its pixels differ after the load from the frame without it\n", piece.what, share);
    EXPECT_LE(share, most) << piece.what;
  }
}

// The save made right after the load, before a pass, is the loaded file byte for byte (the same
// clock included).
TEST_F(LoadedGame, ASaveRightAfterTheLoadWritesTheLoadedFile) {
  const std::string loaded = tesk::testing::ReadFile(run_->staged.game() / "game8.save");
  const std::string saved = tesk::testing::ReadFile(run_->staged.game() / "game9.save");
  ASSERT_GT(loaded.size(), 1000u);
  EXPECT_EQ(saved.size(), loaded.size());
  EXPECT_TRUE(saved == loaded) << "the save of the loaded game differs from the file it loaded";
}

// The edict that ended 4.7 s before the save shows its row and its failure before the save, in the
// running game after it and in the loaded game, until its ten seconds are over.
TEST_F(LoadedGame, AnEdictEndedBeforeTheSaveShowsItsRowUntilItRetires) {
  const Image beforeSave = Shot("before-save");
  const Image withoutLoad = Shot("without-load");
  const Image afterLoad = Shot("after-load");
  const Image retired = Shot("retired");
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Share(beforeSave, withoutLoad, kEdictRows), 0.0) << "the save changed the edict rows";
  EXPECT_EQ(Share(beforeSave, afterLoad, kEdictRows), 0.0) << "the loaded game's edict rows";
  const double gone = Share(afterLoad, retired, kEndedEdictRow);
  std::printf("%s: %.3f of its pixels differ once it has retired\n", kEndedEdictRow.what, gone);
  EXPECT_GT(gone, 0.2) << "the ended edict's row stays";
}

}  // namespace
