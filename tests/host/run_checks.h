// What the whole-program runs share: the sample's event file along the first path and a run of it, a
// script source grown at an anchor, a screenshot's brightness over a rectangle and how far two shots
// differ there, and lines of a run's output in their order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/png_image.h"
#include "host/run_command.h"
#include "host/staged_game.h"

namespace tesk::testing {

// The text with `added` put after the anchor (before it with `before`); unchanged, with a test
// failure, when the anchor is missing.
std::string Added(std::string text, const std::string& anchor, const std::string& added, bool before = false);
// An input file's text without its ending (from its "# The run ends here" on): the commands go on
// from where it stood.
std::string WithoutTheEnd(const std::string& events);
// The staged sample's first path into the hospital ("first-path.events" in `inputs`, without its
// ending).
std::string FirstPath(const std::filesystem::path& inputs);
// The staged sample's first path into the hospital followed by
// `more`, then, with `leave`, out of the game the round trip's way (the in-game menu's quit, the
// front end's exit; `more` then starts once the speeches are over); else the run ends at its frame
// cap.
std::string FirstPathEvents(const std::filesystem::path& inputs, const std::string& more, bool leave);
// The round trip's way out of the game from its in-game menu on, without its wait for the speeches
// (ESC waits for them: an input that plays it has waited for "speeches done" before).
std::string WayOut(const std::filesystem::path& inputs);
// A named rectangle of a shot, where a piece of the screen stands.
struct ShotPiece {
  const char* what;
  int x, y, width, height;
};
// The mean of red, green and blue over the rectangle.
double Brightness(const PngImage& image, int x, int y, int width, int height);
// How far two shots' red, green and blue lie apart over the rectangle, summed per pixel and averaged.
double Difference(const PngImage& a, const PngImage& b, int x, int y, int width, int height);
inline double Difference(const PngImage& a, const PngImage& b, const ShotPiece& piece) {
  return Difference(a, b, piece.x, piece.y, piece.width, piece.height);
}
// A pixel of two shots differs when one of its red, green and blue does by more than this.
inline constexpr int kPixelTolerance = 24;
// The share of the rectangle's pixels that differ between the two shots.
double DifferingShare(const PngImage& a, const PngImage& b, int x, int y, int width, int height);
inline double DifferingShare(const PngImage& a, const PngImage& b, const ShotPiece& piece) {
  return DifferingShare(a, b, piece.x, piece.y, piece.width, piece.height);
}
// The share of the piece's pixels whose red, green and blue each lie within kPixelTolerance of
// `colour`'s: a panel's fill shows where most of them do.
double ShareOfColour(const PngImage& shot, const ShotPiece& piece, const uint8_t colour[3]);
// The piece's bright pixels, one of whose red, green and blue tops 150: a white or coloured word's
// on a dark panel (a greyed word's, at half, has none).
int BrightPixels(const PngImage& shot, const ShotPiece& piece);
// The same between row `rowA` of one shot's slot list and row `rowB` of another's, on the load or
// save screen at 1024 x 768 (their lists lie alike).
double SlotRowDifference(const PngImage& a, int rowA, const PngImage& b, int rowB);
// The staged game played on the sample's first path into the hospital, then `more`, then with
// `leave` out of the game the round trip's way (the in-game menu's quit, the front end's exit;
// else the run's script or `frames` ends it): the run's outcome, its debug log and the input's
// shots.
struct FirstPathRun {
  StagedGame staged;
  CommandOutcome run;

  explicit FirstPathRun(const std::filesystem::path& stage) : staged(stage), stage_(stage) {}
  void Play(const std::string& more, bool leave = true, int frames = 6000);
  std::string Debug() const;
  PngImage Shot(const char* name) const;

 private:
  std::filesystem::path stage_;
};
// The reports a run raised (the debug log's "[ERROR RAISED]" lines, progress among them) that are
// not the progress of a run that goes well, a line each; empty when it raised nothing else. The
// paths a run reports as it finds them (its component libraries, its class folders and its game
// class) are progress when each lies in `runFolder`, the run's own tree, and is there.
std::string UnmeantReports(const std::string& debugLog, const std::filesystem::path& runFolder);
// The lines in order, each after the one before; the position after the last, or npos.
size_t InOrder(const std::string& text, const std::vector<std::string>& lines);
// The text from the first `from` up to the first `to` after it (to its end when none comes); empty
// when `from` is not there.
std::string Between(const std::string& text, const std::string& from, const std::string& to);

}  // namespace tesk::testing
