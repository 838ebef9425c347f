/*
 * Holds the shared table type, the builder for sheets of trimmed frames and the lookup across the
 * three families of tables. Each family builds its own vector; findSheetTable indexes them all by
 * name on its first call and answers later calls from that map.
 */
#include "sheets/sheettable.h"

#include <utility>

#include "sheets/brimselsprites/charactersheets.h"
#include "sheets/carsprites/carsheets.h"
#include "sheets/piecesheets.h"

namespace quindle::sheets {

SheetTable::SheetTable(std::string name, Sheet sheet, FrameIndex frameIndex)
    : name_(std::move(name)), sheet_(std::move(sheet)), frameIndex_(std::move(frameIndex)) {}

// The map's transparent comparison lets a string_view be searched without making a string.
std::optional<int> SheetTable::getFrameIndex(std::string_view frameName) const {
  auto it = frameIndex_.find(frameName);
  if (it == frameIndex_.end()) return std::nullopt;
  return it->second;
}

SheetTable trimmedTable(std::string name, std::string_view words,
                        std::span<const TrimmedFrame> frames, int factor, int sheetWidth,
                        int sheetHeight, int sourceWidth, int sourceHeight) {
  Sheet sheet;
  sheet.contentWidth = sheetWidth;
  sheet.contentHeight = sheetHeight;
  FrameIndex index;
  int number = 0;
  for (const TrimmedFrame& f : frames) {
    sheet.frames.push_back({.x = f.x * factor,
                            .y = f.y * factor,
                            .width = f.width * factor,
                            .height = f.height * factor,
                            .trimmed = true,
                            .sourceX = f.sourceX * factor,
                            .sourceY = f.sourceY * factor,
                            .sourceWidth = sourceWidth,
                            .sourceHeight = sourceHeight});
    // The number rises even if a repeated name is not inserted, so it stays in step with the
    // frame's position; the first frame keeps the name.
    index.emplace(std::string(words) + " " + std::string(f.name), ++number);
  }
  return SheetTable(std::move(name), std::move(sheet), std::move(index));
}

const SheetTable* findSheetTable(std::string_view name) {
  static const auto byName = [] {
    // Keys and pointers refer into the families' static vectors, which must therefore never grow
    // or move their tables.
    std::map<std::string_view, const SheetTable*, std::less<>> map;
    for (const auto* family : {&pieceSheetTables(), &characterSheetTables(), &carSheetTables()}) {
      for (const SheetTable& table : *family) map.emplace(table.name(), &table);
    }
    return map;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace quindle::sheets
