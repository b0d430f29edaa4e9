/*
 * Checks that a read frame notes forms with widgets drawn in them. FormsWithWidgets walks each
 * drawn batch up its parent chain and collects the names of the form pieces above it.
 * MissingPieces compares that set against the forms asked for, or, when none are named, faults a
 * frame that notes no such form.
 */
#include "noted_pieces.h"

#include <set>

namespace formview {

namespace {

// The names of the forms in which a piece they hold (a widget) drew something.
std::set<std::string> FormsWithWidgets(const RecordedFrame& frame) {
  std::set<std::string> forms;
  for (const Drawn& drawn : frame.drawn)
    for (int up = drawn.piece; up >= 0; up = frame.pieces[static_cast<size_t>(up)].parent) {
      const Piece& piece = frame.pieces[static_cast<size_t>(up)];
      // Skipping the batch's own piece means a form that draws by itself does not count. Only a
      // form holding the piece that drew qualifies.
      if (piece.kind == "form" && up != drawn.piece) forms.insert(piece.name);
    }
  return forms;
}

}  // namespace

std::vector<std::string> MissingPieces(const std::string& screen, const RecordedFrame& frame,
                                       const std::vector<std::string>& forms) {
  const std::set<std::string> noted = FormsWithWidgets(frame);
  std::vector<std::string> faults;
  if (forms.empty() && noted.empty()) faults.push_back(screen + ": no form is noted with a widget drawn in it");
  for (const std::string& form : forms)
    if (!noted.count(form)) faults.push_back(screen + ": the form " + form + " is not noted with a widget drawn in it");
  return faults;
}

}  // namespace formview
