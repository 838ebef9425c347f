#include "scenes/title/titlelayout.h"

#include <array>
#include <cstddef>

namespace quindle::scenes::title {

namespace {

struct Row {
  double label, hintDx, captionSize, captionDy, saveSize;
  double piecesText, backhelpText, outlineText;
  double size;
  double countSize = 0, outlineTextSize = 0;  // 0: the panel's size
};

// In the order of the language codes.
constexpr std::array<Row, shell::kLanguageCount> kRows = {{
    {0, 2, 12, 35, 12, 68, 224, 376, 22},          // en: the label is an image
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // fr
    {30, 2, 12, 27, 12, 68, 200, 361, 20},         // it
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // de
    {30, 2, 10, 27, 12, 68, 200, 361, 20},         // es
    {30, -5, 12, 27, 12, 68, 200, 361, 20},        // pt
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // zh-Hans
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // zh-Hant
    {30, 2, 12, 27, 12, 68, 224, 376, 22, 0, 16},  // ja
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // ko
    {28, 2, 12, 27, 12, 68, 224, 376, 22},         // sv
    {28, 2, 12, 27, 12, 68, 224, 376, 22},         // da
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // nl
    {30, 2, 12, 27, 12, 68, 224, 376, 22},         // nb
    {20, 2, 12, 27, 12, 68, 190, 358, 20},         // fi
    {20, -5, 11, 27, 11, 43, 214, 368, 22},        // ru
    // ar: each On / Off stands left of its caption; the Arabic face sets the caption's lines
    // too tall to stay apart at 12.
    {30, 2, 10, 27, 12, 73, 260, 415, 18, 22},
}};

constexpr std::array<LanguageLayout, shell::kLanguageCount> layouts() {
  std::array<LanguageLayout, shell::kLanguageCount> out{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const Row& r = kRows[i];
    out[i] = {r.label,
              r.hintDx,
              r.captionSize,
              r.captionDy,
              r.saveSize,
              r.piecesText,
              r.backhelpText,
              r.outlineText,
              r.size,
              r.countSize > 0 ? r.countSize : r.size,
              r.outlineTextSize > 0 ? r.outlineTextSize : r.size};
  }
  return out;
}

constexpr std::array<LanguageLayout, shell::kLanguageCount> kLayouts = layouts();

}  // namespace

const LanguageLayout& languageLayout(shell::Language language) {
  return kLayouts[static_cast<std::size_t>(language)];
}

}  // namespace quindle::scenes::title
