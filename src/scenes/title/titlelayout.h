#pragma once

// Where the title's translated texts stand, and how large, in each language.

#include "shell/translations.h"

namespace quindle::scenes::title {

struct LanguageLayout {
  // The Parents label's font size; 0 where the label is the English image.
  double parentsLabelSize;
  // The Parents hint's x from the Parents button's.
  double parentsHintDx;
  double captionLineSize;
  // The settings caption's y from the settings button's.
  double captionDy;
  double saveTextSize;
  // The panel's captions: x of the left edge for the word for pieces, of the centre for the two
  // others. The count and the states stand beside them.
  double piecesTextX, backhelpTextX, outlineTextX;
  double panelTextSize;
  double piecesCountSize;
  double outlineTextSize;
};

const LanguageLayout& languageLayout(shell::Language language);

}  // namespace quindle::scenes::title
