/*
 * Draws the clock, the timer dial, the stat bars and the experience star of a started game into a
 * folder of PNGs. It writes chosen times and states straight into the game's record, then calls
 * the HUD stage's hooks inside HudGame::Picture. A Pictures object holds the game, the folder and
 * the error slot. DrawClockPictures makes the folder and runs Clock, Dial, Bars and Star in that
 * order, stopping at the first picture that fails. Each run leaves its changes in the record, so
 * later runs start from the clock and states the earlier ones left, apart from the dial's mark,
 * which Dial clears.
 */
#include "clock_view.h"

#include <cstdio>
#include <filesystem>

#include "form.h"
#include "form_drawing.h"

namespace hudview {

namespace {

namespace game = tesk::game;

// The mark time for the dial's marked cases, stored in markTime as it stands, whereas gameClock is
// given twice the minute.
constexpr uint32_t kMarkMinute = 1800;

class Pictures {
 public:
  Pictures(HudGame& game, std::filesystem::path folder, std::string* error)
      : game_(game), folder_(std::move(folder)), error_(error) {}

  bool Clock() {
    // Five minutes in two styles make ten pictures; style 1 gets the -24 suffix and style 0 the
    // -12 suffix.
    for (uint32_t minute : {0u, 359u, 360u, 1079u, 1080u})
      for (uint32_t style : {0u, 1u}) {
        // gameClock holds twice the minute, so minute 359 sets 718.0 and minute 1080 sets 2160.0.
        record().gameClock = minute * 2.0;
        record().clockStyle = style;
        const std::string name = "clock-" + std::to_string(minute) + (style ? "-24" : "-12");
        if (!Shot(name, [&] { record().hudHooks.DrawClock(game_.instance()); })) return false;
        // Read after the hook has run, so the line shows what the record holds once the clock is
        // drawn.
        std::printf("%s left %d bottom %d alert %u\n", name.c_str(), record().clock.left, record().clock.bottom,
                    record().clock.alert);
      }
    return true;
  }

  bool Dial() {
    struct Mark {
      const char* suffix;
      uint32_t time;
      uint32_t fireable;
    } marks[] = {{"", game::kNoDialMark, 0}, {"-fireable", kMarkMinute, 1}, {"-plain", kMarkMinute, 0}};
    for (uint32_t minute : {0u, 48u, 1440u, 2880u, 2928u})
      for (const Mark& mark : marks) {
        record().gameClock = minute * 2.0;
        record().timerDial.markTime = mark.time;
        record().timerDial.markFireable = mark.fireable;
        const std::string name = "dial-" + std::to_string(minute) + mark.suffix;
        if (!Shot(name, [&] { record().hudHooks.DrawTimerDial(game_.instance()); })) return false;
        std::printf("%s radius %d\n", name.c_str(), record().timerDial.radius);
      }
    // Clears the mark so nothing drawn after Dial shows one.
    record().timerDial.markTime = game::kNoDialMark;
    return true;
  }

  // Lengths in the four bands, as shares of the marker's width.
  bool Bars() {
    // Indexed by band - 1: band 1 is the full width, band 4 is 0.05 of it.
    const float shares[] = {1.0f, 0.35f, 0.2f, 0.05f};
    for (int band = 1; band <= 4; ++band) {
      // Step times at the clock: no step; one frame sets the targets, the bars then stand at them.
      for (game::StatMarker& bar : record().stats.markers) {
        bar.level = shares[band - 1];
        bar.stepTime = bar.changeTime = static_cast<float>(record().gameClock);
      }
      // This draw makes no picture; it only leaves each bar's target in the record for the copy
      // below.
      record().hudHooks.DrawStatMarkers(game_.instance());
      for (game::StatMarker& bar : record().stats.markers) {
        // Moving shown to target puts each bar at its end length, so the picture shows no growth
        // in progress.
        bar.shown = bar.target;
        bar.arrow = game::StatArrow::kNone;  // standing bars: no arrow
      }
      const std::string name = "bars-" + std::to_string(band);
      if (!Shot(name, [&] {
            // The panel goes first so the bars land on top of it.
            game_.DrawHudPanel();
            record().hudHooks.DrawStatMarkers(game_.instance());
          }))
        return false;
      // Only the first marker's length is printed; all bars share the same share in a band.
      std::printf("%s length %d\n", name.c_str(), record().stats.markers[0].shown);
    }
    return true;
  }

  // The level-up steps leave their copy of the full star: the plain star's frames free it.
  bool Star() {
    game::ExpStarState& star = record().expStars;
    // Starts from a default-built state so values left by earlier pictures do not carry into the
    // star.
    star = game::ExpStarState{};
    star.level = 2;
    star.stars = star.starsShown = 3;
    star.anim = 5;
    if (!StarShot("star-shake")) return false;
    for (int32_t step : {3, 7, 10}) {
      star.stars = star.starsShown = 5;
      star.anim = step;
      if (!StarShot("star-step-" + std::to_string(step))) return false;
    }
    // Each level picture resets stars and anim, so only the level differs between them.
    for (uint32_t level : {0u, 5u, 10u, 19u}) {
      star.stars = star.starsShown = 1;
      star.anim = 0;
      star.level = level;
      if (!StarShot("star-level-" + std::to_string(level))) return false;
    }
    return true;
  }

 private:
  game::GamePrivateData& record() { return game_.record(); }

  template <class Draw>
  bool Shot(const std::string& name, Draw draw) {
    // Builds <folder>/<name>.png and lets HudGame::Picture frame the draw; failures come back
    // through error_.
    return game_.Picture((folder_ / (name + ".png")).string(), draw, error_);
  }

  // The animation's time stamp is the clock: the picture shows the step without taking the next.
  bool StarShot(const std::string& name) {
    record().expStars.animTime = static_cast<float>(record().gameClock);
    if (!Shot(name, [&] { record().hudHooks.DrawExpStars(game_.instance()); })) return false;
    std::printf("%s level %u anim %d\n", name.c_str(), record().expStars.level, record().expStars.anim);
    return true;
  }

  HudGame& game_;
  std::filesystem::path folder_;
  std::string* error_;
};

}  // namespace

// The && chain stops at the first failing group, and error holds that group's reason.
bool DrawClockPictures(HudGame& game, const std::string& folder, std::string* error) {
  if (!MakePictureFolder(folder, error)) return false;
  Pictures pictures(game, folder, error);
  return pictures.Clock() && pictures.Dial() && pictures.Bars() && pictures.Star();
}

}  // namespace hudview
