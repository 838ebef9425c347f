// The reward picture's characters: each a stack of sprites from its own sheet in a group of its
// own, placed hidden, shown by the reveal and blinking at random from then on.
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/sound.h"
#include "scenes/puzzle/puzzlescene.h"
#include "sheets/brimselsprites/charactersheets.h"

namespace quindle::scenes::puzzle {

using platform::Sprite;
using platform::SpriteSequence;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// Slots run from 1 to 17 across the five characters without repeating, so a slot number alone
// picks one sprite. The sequence's name also ends the sprite's name and is what partnamed() looks
// for.
struct Part {
  int slot;
  SpriteSequence sequence;
};

// Back to front; the frames are numbers of the character's sheet table.
const std::vector<Part>& parts(Character c) {
  // Row c - 1 belongs to character c, so the enum has to count from 1 and the rows have to keep
  // its order.
  static const std::array<std::vector<Part>, kCharacterCount> table = {{
      {{1, {"arm", {1, 2, 3, 4, 3, 2}, 800, 0}},
       {2, {"body", {7}, 0, 0}},
       {3, {"eyes", {6, 5, 6}, 600, 1}}},
      {{4, {"arm", {1, 2, 3, 4, 3, 2}, 800, 0}},
       {5, {"body", {7}, 0, 0}},
       {6, {"eyes", {6, 5, 6}, 600, 1}}},
      {{7, {"arm", {5, 6, 7, 8, 7, 6}, 1000, 0}},
       {8, {"body", {9}, 0, 0}},
       {9, {"eyes", {4, 1, 2, 3, 2, 1}, 800, 3}}},
      {{10, {"feet", {7, 8, 9, 10, 9, 8}, 1000, 0}},
       {11, {"body", {11}, 0, 0}},
       {12, {"eyes", {6, 5, 6}, 600, 1}},
       {13, {"beak", {3, 2, 4, 2, 3}, 1000, 2}}},
      {{14, {"feet", {4, 7, 5, 7, 4, 6}, 1000, 2}},
       {15, {"body", {8}, 0, 0}},
       {16, {"eyes", {2, 1, 2}, 600, 1}},
       {17, {"bodytop", {3}, 0, 0}}},
  }};
  return table[static_cast<std::size_t>(c) - 1];
}

// What each counter plays when its total passes 300, in order.
const std::vector<int>& blinkslots(Character c) {
  // The slots repeat those in parts() and must change with them: the fourth row plays 12 and 13,
  // eyes and beak, together, while no arm or body is started from here.
  static const std::array<std::vector<int>, kCharacterCount> table = {
      {{3}, {6}, {9}, {12, 13}, {14, 16}}};
  return table[static_cast<std::size_t>(c) - 1];
}

constexpr int kBodytopSlot = 17;
constexpr int kBlinkThreshold = 300;

}  // namespace

// Each character owns two neighbouring counters, the last step and the running total: character 3
// uses entries 4 and 5. The total must pass 300, not just reach it, so steps of 4 stand at 300
// after 75 calls and the 76th returns true. The total then restarts at 0 and the excess is
// dropped.
bool advanceblink(BlinkCounts& counts, Character character, int step) {
  const auto n = static_cast<std::size_t>(character);
  counts[2 * n - 2] = step;
  int& total = counts[2 * n - 1];
  total += step;
  if (total <= kBlinkThreshold) return false;
  total = 0;
  return true;
}

// The sprites are made in the order of parts(), all at the group's origin, so moving the group
// moves the whole figure, while the scale is set on each sprite. Unless the group is made
// draggable it is left hidden.
void PuzzleVisit::makecharacter(Character c, double scale, platform::Group& into,
                                bool partsdraggable, bool groupdraggable) {
  const auto n = static_cast<std::size_t>(c) - 1;
  const std::string_view name = kCharacterNames[n];
  characterdata[n] = sheets::findSheetTable(sheets::characterSheetName(name, 1));
  if (characterdata[n]) {
    charactersheets[n] = platform::ImageSheet::load(runtime, sheets::characterSheetImage(name),
                                                    characterdata[n]->getSheet());
  }
  for (const Part& p : parts(c)) {
    auto sprite = platform::newSprite(runtime, charactersheets[n], {p.sequence}, &into);
    sprite->name = std::string(name) + p.sequence.name;
    sprite->setPosition(0, 0);
    sprite->setScale(scale);
    part(p.slot) = sprite;
  }
  if (partsdraggable) {
    for (const Part& p : parts(c)) dragtoplace(part(p.slot));
  }
  if (groupdraggable) {
    // shared_from_this() needs a group already owned by a shared_ptr, as placecharacters()
    // provides.
    dragtoplace(into.shared_from_this());
  } else {
    into.setVisible(false);
  }
}

void PuzzleVisit::placecharacters() {
  for (Character c : {Character::bunny2, Character::bunny1, Character::chick1, Character::chick2,
                      Character::chick3}) {
    const CharacterPlace& place = config.character(c);
    // A character switched off gets neither group nor parts here, which is why blinkcharacter()
    // and attachchick3touched() test for them first.
    if (!place.on) continue;
    auto g = runtime.newGroup(inscene(layoutmode));
    g->name = std::string(kCharacterNames[static_cast<std::size_t>(c) - 1]) + "group";
    group(c) = g;
    makecharacter(c, place.scale, *g, false, layoutmode);
    g->setPosition(place.x, place.y);
    if (!layoutmode) g->setVisible(false);
    if (c == Character::chick3) {
      // A hatched chick starts with its top already off, and the same flag keeps
      // attachchick3touched() from listening for the touch.
      chick3.poptop = config.chick3mode == Chick3Mode::hatched;
      if (chick3.poptop) part(kBodytopSlot)->setVisible(false);
    }
  }
}

void PuzzleVisit::blinkcharacter(Character c) {
  if (!advanceblink(blinkcount, c, platform::randomSource(runtime).wholeNumber(4))) return;
  for (int slot : blinkslots(c)) {
    if (part(slot)) part(slot)->play();
  }
}

// Returns null for a sequence the character lacks: "beak" is found in the fourth row alone.
std::shared_ptr<Sprite> PuzzleVisit::partnamed(Character c, std::string_view sequence) {
  for (const Part& p : parts(c)) {
    if (p.sequence.name == sequence) return part(p.slot);
  }
  return nullptr;
}

void PuzzleVisit::attachchick3touched() {
  auto& g = group(Character::chick3);
  if (!g || chick3.poptop) return;
  chick3.listener.set(g, [this](const TouchEvent& event) { return chick3touched(event); });
  chick3.listener.attach();
}

// The first touch pops the top off. It takes no focus, and the engine gives a handler that
// removed itself no later phase of the same touch, so the chick stays where it is.
bool PuzzleVisit::chick3touched(const TouchEvent& event) {
  auto& g = group(Character::chick3);
  // A finger sliding onto the chick counts as a touch too, but only while module.firstmove is set,
  // a flag shared with dragegg().
  if (event.phase == TouchPhase::began || (event.phase == TouchPhase::moved && module.firstmove)) {
    module.firstmove = false;
    chick3.listener.detach();
    chick3.poptop = true;
    part(kBodytopSlot)->setVisible(false);
    runtime.service<platform::Sound>().play(popsound);
    chick3.isFocus = true;
    chick3.x0 = event.x - g->x();
    chick3.y0 = event.y - g->y();
  } else if (chick3.isFocus) {
    if (event.phase == TouchPhase::moved) {
      g->setPosition(event.x - chick3.x0, event.y - chick3.y0);
    } else if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
      chick3.isFocus = false;
      module.firstmove = true;
    }
  }
  return true;
}

}  // namespace quindle::scenes::puzzle
