// The five fixed cuts of the puzzle picture: per piece its anchor, its home on the board and
// where its mask sits on its frame. The game places pieces with them and assetgen draws the
// masks and outlines from them, so the two always agree.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quindle::sheets {

inline constexpr std::array<int, 5> kPieceCounts = {9, 12, 16, 20, 24};

// Base units over the frame's width or height, kept whole so nothing is rounded.
struct Fraction {
  int numerator = 0;
  int denominator = 1;
  constexpr double value() const { return static_cast<double>(numerator) / denominator; }
};

struct PieceCut {
  Fraction anchorX;
  Fraction anchorY;
  int homeX = 0;  // content units: where the anchor point rests once the piece is home
  int homeY = 0;
  // Base units from the centre of the piece's frame to the centre of its mask.
  int maskOffsetX = 0;
  int maskOffsetY = 0;
};

struct Cut {
  int count = 0;
  int columns = 0;
  int rows = 0;
  std::span<const PieceCut> pieces;  // piece n is pieces[n - 1], row by row from the top left

  const PieceCut& piece(int number) const { return pieces[static_cast<std::size_t>(number - 1)]; }
};

// The cut of 9, 12, 16, 20 or 24 pieces; nullptr for any other count.
const Cut* findCut(int count);

// "9p1" .. "24p24".
std::string maskBaseName(int count, int piece);
// The mask file of a piece in the piece set of `suffix` ("", "@2x", "@4x"): "9p1@2x.png".
std::string maskFileName(int count, int piece, std::string_view suffix);
// "9outline.png" .. "24outline.png".
std::string outlineFileName(int count);

}  // namespace quindle::sheets
