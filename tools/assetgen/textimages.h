// Images that carry words: the house advert's text in every language, the English Parents
// label and the English rate button.
#pragma once

#include <string>
#include <vector>

#include "text.h"

namespace assetgen {

// Where the advert's words stand on its 365 x 163 text image: inside the notice banner's dashed
// seam, in the part that the advert's picture, on the banner's right half, leaves free.
inline constexpr double kAdvertTextX = 46, kAdvertTextY = 52, kAdvertTextW = 152, kAdvertTextH = 72;

struct AdvertLayout {
  std::string code;  // "en" .. "ar"
  std::string text;  // as written, without the marks between phrases
  TextFit fit;
};
// Lays out every advert text as its image draws it, in the order of the language codes.
std::vector<AdvertLayout> layoutAdverts();

}  // namespace assetgen
