// "CHARACTER_A", the GUI skin's image 1 (512 x 512, stored upright): a grid of 32-pixel cells, 16
// a row, that the forms' icons cut by their texture coordinates, each cell the picture of what its
// icons mean (pictograms.h), with the single-size pieces of the skin over the cells they take: the
// progress bar's two pieces, the colour box's frame, the slider's knob and the gambit highlight
// (cell 98). Cells no form uses stay clear.
#pragma once

#include "canvas.h"

namespace tesk::art {

Canvas CharacterSheet();

}  // namespace tesk::art
