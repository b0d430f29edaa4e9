#include "host/run_checks.h"

#include "host/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string_view>

namespace tesk::testing {

std::string Added(std::string text, const std::string& anchor, const std::string& added, bool before) {
  const size_t at = text.find(anchor);
  EXPECT_NE(at, std::string::npos) << anchor;
  if (at != std::string::npos) text.insert(before ? at : at + anchor.size(), added);
  return text;
}

std::string WithoutTheEnd(const std::string& events) { return events.substr(0, events.find("# The run ends here")); }

std::string FirstPath(const std::filesystem::path& inputs) {
  return WithoutTheEnd(ReadFile(inputs / "first-path.events"));
}

std::string FirstPathEvents(const std::filesystem::path& inputs, const std::string& more, bool leave) {
  const std::string firstPath = FirstPath(inputs);
  if (!leave) return firstPath + more;
  // A wait-line passes every line before the one it hears: the way out's wait for the speeches
  // comes before `more`, so that a wait-line of `more` cannot pass the speeches' line.
  return firstPath + "wait-line speeches done\n" + more + WayOut(inputs);
}

std::string WayOut(const std::filesystem::path& inputs) {
  const std::string roundTrip = ReadFile(inputs / "round-trip.events");
  const size_t way = roundTrip.find("key Escape", roundTrip.find("# Once the speeches are over"));
  EXPECT_NE(way, std::string::npos);
  return way == std::string::npos ? std::string() : roundTrip.substr(way);
}

double Brightness(const PngImage& image, int x, int y, int width, int height) {
  double sum = 0;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      for (int channel = 0; channel < 3; ++channel) sum += image.At(column, row)[channel];
  return sum / (3.0 * width * height);
}

namespace {

// The rectangle at (ax, ay) of one shot against the one at (bx, by) of the other.
double Difference(const PngImage& a, int ax, int ay, const PngImage& b, int bx, int by, int width, int height) {
  double sum = 0;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      for (int channel = 0; channel < 3; ++channel)
        sum += std::abs(int(a.At(ax + column, ay + row)[channel]) - int(b.At(bx + column, by + row)[channel]));
  return sum / (width * height);
}

}  // namespace

double Difference(const PngImage& a, const PngImage& b, int x, int y, int width, int height) {
  return Difference(a, x, y, b, x, y, width, height);
}

double DifferingShare(const PngImage& a, const PngImage& b, int x, int y, int width, int height) {
  int differing = 0;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      for (int channel = 0; channel < 3; ++channel)
        if (std::abs(int(a.At(column, row)[channel]) - int(b.At(column, row)[channel])) > kPixelTolerance) {
          ++differing;
          break;
        }
  return double(differing) / (width * height);
}

double ShareOfColour(const PngImage& shot, const ShotPiece& piece, const uint8_t colour[3]) {
  int alike = 0;
  for (int row = piece.y; row < piece.y + piece.height; ++row)
    for (int column = piece.x; column < piece.x + piece.width; ++column) {
      bool same = true;
      for (int channel = 0; channel < 3; ++channel)
        same = same && std::abs(int(shot.At(column, row)[channel]) - int(colour[channel])) <= kPixelTolerance;
      alike += same ? 1 : 0;
    }
  return double(alike) / (piece.width * piece.height);
}

int BrightPixels(const PngImage& shot, const ShotPiece& piece) {
  int bright = 0;
  for (int row = piece.y; row < piece.y + piece.height; ++row)
    for (int column = piece.x; column < piece.x + piece.width; ++column) {
      const uint8_t* p = shot.At(column, row);
      bright += *std::max_element(p, p + 3) > 150 ? 1 : 0;
    }
  return bright;
}

double SlotRowDifference(const PngImage& a, int rowA, const PngImage& b, int rowB) {
  // Row N's text strip lies at (kRowX, kFirstRowY + N * kRowPitch).
  constexpr int kRowX = 196, kFirstRowY = 192, kRowPitch = 40, kRowWidth = 290, kRowHeight = 32;
  return Difference(a, kRowX, kFirstRowY + rowA * kRowPitch, b, kRowX, kFirstRowY + rowB * kRowPitch, kRowWidth,
                    kRowHeight);
}

void FirstPathRun::Play(const std::string& more, bool leave, int frames) {
  const std::filesystem::path input = staged.dir() / "run.events";
  WriteFile(input, FirstPathEvents(stage_ / "game/input", more, leave));
  run = staged.Play(input, staged.dir() / "shot.png", frames);
}

std::string FirstPathRun::Debug() const { return ReadFile(staged.debugLog()); }

PngImage FirstPathRun::Shot(const char* name) const {
  return PngImage::Load(staged.dir() / (std::string(name) + ".png"));
}

namespace {

// What a run that goes well raises, by the start of each text: the registry scanned where it has no
// file yet, the steps of the start and of the environment's load, the clock set, and what the
// drivers report they found; and the intro movie missing, which the tests' staged game leaves out
// to spare its passes.
constexpr std::string_view kProgress[] = {
    "Couldn't open the bink file specified!",
    "Cannot open kivo component registry for reading!",
    "Creating RT",
    "Done Creating Private Data",
    "Setting callbacks...",
    "Past the ",
    "In Startup()...",
    "Startup()... Loaded ",
    "LoadEnvironment()",
    "Getting first room",
    "Done getting the first room",
    "Done LoadEnvironment()",
    "***GAME TIME SET TO ",
    "RTPolyModel -- SSE extensions detected",
    "RTBoneModel -- SSE extensions detected",
    "RTRasterizer::LoadNvVertexProgram()... the driver has no GL_NV_vertex_program",
};

// A report of nothing but paths (several joined by ";"), each absolute, inside the run's folder and
// there: a component library, a class folder or a class file the run found.
bool PathsOfTheRun(std::string_view report, const std::filesystem::path& runFolder) {
  const std::filesystem::path folder = runFolder.lexically_normal();
  size_t start = 0;
  do {
    const size_t end = std::min(report.find(';', start), report.size());
    const std::filesystem::path path = std::filesystem::path(report.substr(start, end - start)).lexically_normal();
    const std::filesystem::path inside = path.lexically_relative(folder);
    std::error_code error;
    if (!path.is_absolute() || inside.empty() || *inside.begin() == ".." || !std::filesystem::exists(path, error))
      return false;
    start = end + 1;
  } while (start <= report.size());
  return true;
}

}  // namespace

std::string UnmeantReports(const std::string& debugLog, const std::filesystem::path& runFolder) {
  constexpr std::string_view kRaised = "[ERROR RAISED]: (";
  std::string unmeant;
  std::istringstream lines(debugLog);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kRaised, 0) != 0) continue;
    const size_t text = line.find(") ", kRaised.size());
    const std::string_view report =
        text == std::string::npos ? std::string_view() : std::string_view(line).substr(text + 2);
    if (std::none_of(std::begin(kProgress), std::end(kProgress),
                     [&](std::string_view progress) { return report.rfind(progress, 0) == 0; }) &&
        !PathsOfTheRun(report, runFolder))
      unmeant += line + "\n";
  }
  return unmeant;
}

size_t InOrder(const std::string& text, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    at = text.find(line, at);
    if (at == std::string::npos) return at;
    at += line.size();
  }
  return at;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const size_t end = text.find(to, start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace tesk::testing
