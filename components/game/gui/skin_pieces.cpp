/*
 * Turns the pixel rectangles of skin_piece_table into UV rectangles on a SkinPieces record,
 * measured against the image size the caller passes. ComputeElementPieces fills one skin variant's
 * slot of every frame record, every piece pair and the bubble pointer. It walks each pixel table
 * in step with a member-pointer array, so table row i lands in record i. ComputeCharacterPieces
 * fills the progress bar, colour box and slider knob pieces, which have no variants.
 */
#include "skin_pieces.h"

#include "kivo/support/pixel_uv.h"
#include "skin_piece_table.h"

namespace tesk::game::gui {

namespace {

// The skin's records in the order of the pixel table.
constexpr SkinFrameRecord SkinPieces::*kFrameRecords[kFrameRecordCount] = {
    &SkinPieces::tealFrame,  &SkinPieces::navyFrame, &SkinPieces::blackFrame,
    &SkinPieces::slateFrame, &SkinPieces::thinFrame, &SkinPieces::titleTab,
    &SkinPieces::listFrame,  &SkinPieces::pageTab,   &SkinPieces::buttonFrame,
};
// Pair records in pair-table order; row i of kPairPixels is written to the member at index i.
constexpr SkinPiecePair SkinPieces::*kPairRecords[kPairCount] = {&SkinPieces::listScrollA, &SkinPieces::listScrollB,
                                                                 &SkinPieces::sliderTrack, &SkinPieces::sliderThumb};

// A rectangle counts as given when its far corner is away from the origin; otherwise the frame has
// no side-edge piece for that variant, and its UV keeps whatever it held.
bool Given(const PixelRect& rect) { return rect.x1 > 0 || rect.y1 > 0; }

// Each corner goes through the library's pixel-to-UV conversion on its own, so x0,y0 become the
// left and top and x1,y1 the right and bottom.
UvRect ToUv(const PixelRect& rect, uint32_t width, uint32_t height) {
  RTFVector2D topLeft{};
  RTFVector2D bottomRight{};
  kivo::PixelRectToUV(&topLeft, rect.x0, rect.y0, width, height);
  kivo::PixelRectToUV(&bottomRight, rect.x1, rect.y1, width, height);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

void ComputeElementPieces(SkinPieces* pieces, int8_t variant, uint32_t imageWidth, uint32_t imageHeight) {
  for (int i = 0; i < kFrameRecordCount; ++i) {
    const FramePixels& row = kFramePixels[i];
    SkinFrameRecord& record = pieces->*kFrameRecords[i];
    // Only the given variant's slot is written; the other variants' slots keep what earlier calls
    // for them set.
    record.corner.uv[variant] = ToUv(row.corner[variant], imageWidth, imageHeight);
    record.topEdge.uv[variant] = ToUv(row.topEdge[variant], imageWidth, imageHeight);
    if (Given(row.sideEdge[variant]))
      record.sideEdge.uv[variant] = ToUv(row.sideEdge[variant], imageWidth, imageHeight);
    // The corner's pixel size is copied unchanged, for layout in pixels rather than in UVs.
    record.cornerWidth[variant] = row.width[variant];
    record.cornerHeight[variant] = row.height[variant];
  }
  for (int i = 0; i < kPairCount; ++i) {
    const PairPixels& row = kPairPixels[i];
    SkinPiecePair& pair = pieces->*kPairRecords[i];
    pair.first.uv[variant] = ToUv(row.first[variant], imageWidth, imageHeight);
    pair.second.uv[variant] = ToUv(row.second[variant], imageWidth, imageHeight);
    pair.width[variant] = row.width[variant];
    pair.height[variant] = row.height[variant];
  }
  pieces->bubblePointer.uv[variant] = ToUv(kBubblePointerPixels[variant], imageWidth, imageHeight);
}

void ComputeCharacterPieces(SkinPieces* pieces, uint32_t imageWidth, uint32_t imageHeight) {
  // The progress bar pieces are measured against a square image of kProgressBarImageSide; the
  // passed size applies only to the colour box and the knob.
  pieces->progressBarPieceA = ToUv(kProgressBarPieceAPixels, kProgressBarImageSide, kProgressBarImageSide);
  pieces->progressBarPieceB = ToUv(kProgressBarPieceBPixels, kProgressBarImageSide, kProgressBarImageSide);
  pieces->colorBoxPiece = ToUv(kColorBoxPiecePixels, imageWidth, imageHeight);
  pieces->sliderKnob = ToUv(kSliderKnobPixels, imageWidth, imageHeight);
}

}  // namespace tesk::game::gui
