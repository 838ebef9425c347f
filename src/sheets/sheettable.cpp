#include "sheets/sheettable.h"

#include <utility>

#include "sheets/brimselsprites/charactersheets.h"
#include "sheets/piecesheets.h"

namespace quindle::sheets {

SheetTable::SheetTable(std::string name, Sheet sheet, FrameIndex frameIndex)
    : name_(std::move(name)), sheet_(std::move(sheet)), frameIndex_(std::move(frameIndex)) {}

std::optional<int> SheetTable::getFrameIndex(std::string_view frameName) const {
  auto it = frameIndex_.find(frameName);
  if (it == frameIndex_.end()) return std::nullopt;
  return it->second;
}

const SheetTable* findSheetTable(std::string_view name) {
  static const auto byName = [] {
    std::map<std::string_view, const SheetTable*, std::less<>> map;
    for (const auto* family : {&pieceSheetTables(), &characterSheetTables()}) {
      for (const SheetTable& table : *family) map.emplace(table.name(), &table);
    }
    return map;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace quindle::sheets
