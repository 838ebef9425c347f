// Steps of the puzzle scene that are still to be built. Each is empty on purpose and moves to
// the file of its behaviour when that is written; the constructor already runs them in order.
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// Frame loop, completion and the celebration.
void PuzzleVisit::startsolvedstep() {}
void PuzzleVisit::checkcomplete() {}
void PuzzleVisit::animatepieces() {}
void PuzzleVisit::hidepieces() {}

}  // namespace quindle::scenes::puzzle
