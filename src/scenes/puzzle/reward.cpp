// The reward picture's characters are each a stack of sprites from its own sheet in a group of
// their own, placed hidden, shown by the reveal and blinking at random from then on. In the egg
// game the child drags the eggs into the basket, each settling into the next of its four places,
// until enough are in.
#include "scenes/puzzle/reward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/random.h"
#include "platform/services/sound.h"
#include "scenes/puzzle/celebration.h"
#include "scenes/puzzle/puzzlescene.h"
#include "sheets/brimselsprites/charactersheets.h"

namespace quindle::scenes::puzzle {

using platform::Sprite;
using platform::SpriteSequence;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

struct Part {
  int slot;
  SpriteSequence sequence;
};

// Back to front; the frames are numbers of the character's sheet table.
const std::vector<Part>& parts(Character c) {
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
  static const std::array<std::vector<int>, kCharacterCount> table = {
      {{3}, {6}, {9}, {12, 13}, {14, 16}}};
  return table[static_cast<std::size_t>(c) - 1];
}

constexpr int kBodytopSlot = 17;
constexpr int kBlinkThreshold = 300;

// The basket's places, in the basket image's own units from its centre.
struct Offset {
  double x, y;
};
constexpr std::array<Offset, 4> kBasketPlaces = {{{-17, 5}, {15, 15}, {42, 19}, {-45, 19}}};

// The picture's opening: right of the tray, inside the screen.
constexpr double kPictureLeft = 95, kPictureRight = 480, kPictureTop = 0, kPictureBottom = 320;

}  // namespace

bool advanceblink(BlinkCounts& counts, Character character, int step) {
  const auto n = static_cast<std::size_t>(character);
  counts[2 * n - 2] = step;
  int& total = counts[2 * n - 1];
  total += step;
  if (total <= kBlinkThreshold) return false;
  total = 0;
  return true;
}

double bobarrow(double y, double max) {
  y += 0.5;
  return y > max ? max - 10 : y;
}

// The turn comes only once a bound is reached or passed, with no step in that frame, so the
// chick swings between -2.1 and +2.1 degrees.
void rockstep(double& rotation, bool& rockingright) {
  if (!rockingright) {
    if (rotation > -2) {
      rotation -= 0.15;
    } else {
      rockingright = true;
    }
  } else if (rotation < 2) {
    rotation += 0.15;
  } else {
    rockingright = false;
  }
}

platform::Point insidepicture(platform::Point centre) {
  return {std::clamp(centre.x, kPictureLeft, kPictureRight),
          std::clamp(centre.y, kPictureTop, kPictureBottom)};
}

void Reward::start(bool layoutmode) { layoutmode_ = layoutmode; }

void Reward::makecharacter(Character c, double scale, platform::Group& into, bool partsdraggable,
                           bool groupdraggable) {
  const auto n = static_cast<std::size_t>(c) - 1;
  const std::string_view name = kCharacterNames[n];
  if (const sheets::SheetTable* table =
          sheets::findSheetTable(sheets::characterSheetName(name, 1))) {
    charactersheets_[n] =
        platform::ImageSheet::load(runtime_, sheets::characterSheetImage(name), table->getSheet());
  }
  for (const Part& p : parts(c)) {
    auto sprite = platform::newSprite(runtime_, charactersheets_[n], {p.sequence}, &into);
    sprite->name = std::string(name) + p.sequence.name;
    sprite->setPosition(0, 0);
    sprite->setScale(scale);
    partslot(p.slot) = sprite;
  }
  if (partsdraggable) {
    for (const Part& p : parts(c)) layout_.dragtoplace(partslot(p.slot));
  }
  if (groupdraggable) {
    layout_.dragtoplace(into.shared_from_this());
  } else {
    into.setVisible(false);
  }
}

void Reward::placecharacters() {
  for (Character c : {Character::bunny2, Character::bunny1, Character::chick1, Character::chick2,
                      Character::chick3}) {
    const CharacterPlace& place = config_.character(c);
    if (!place.on) continue;
    auto g = runtime_.newGroup(inscene());
    g->name = std::string(kCharacterNames[static_cast<std::size_t>(c) - 1]) + "group";
    groupslot(c) = g;
    makecharacter(c, place.scale, *g, false, layoutmode_);
    g->setPosition(place.x, place.y);
    if (!layoutmode_) g->setVisible(false);
    if (c == Character::chick3) {
      chick3_.poptop = config_.chick3mode == Chick3Mode::hatched;
      if (chick3_.poptop) partslot(kBodytopSlot)->setVisible(false);
    }
  }
}

// In layout mode the eggs stay out of the group and visible, so the scene manager puts them over
// the board, ready to be dragged.
void Reward::makeeggs() {
  for (int i = 1; i <= kEggCount; ++i) {
    Egg& e = eggrecord(i);
    e = {};
    const EggPlace& place = config_.eggs[static_cast<std::size_t>(i - 1)];
    if (!place.on) continue;
    e.image = runtime_.newImage(eggcolours[static_cast<std::size_t>(i - 1)].file, kEggWidth,
                                kEggHeight, inscene());
    e.image->name = "egg" + std::to_string(i);
    e.image->setScale(config_.eggscale);
    e.image->setPosition(place.x, place.y);
    e.eggactive = true;
    if (layoutmode_) {
      layout_.dragtoplace(e.image);
    } else {
      e.image->setVisible(false);
    }
  }
}

void Reward::makebaskets() {
  for (int k = 1; k <= kBasketCount; ++k) {
    if (!config_.basketon[static_cast<std::size_t>(k - 1)]) continue;
    auto b = runtime_.newImage(basketFile(k), kBasketWidth, kBasketHeight, inscene());
    b->name = "basket" + std::to_string(k);
    b->setScale(config_.basketscale);
    b->setPosition(config_.basketx, config_.baskety);
    if (layoutmode_) {
      layout_.dragtoplace(b);
    } else {
      b->setVisible(false);
    }
    baskets_[static_cast<std::size_t>(k - 1)] = b;
  }
}

// Made in every puzzle, shown only where the row switches it on.
void Reward::makepointyarrow() {
  auto arrow = runtime_.newImage(kPointyArrowFile, 63, 63, &scenegroup_);
  arrow->name = "pointyarrow";
  arrow->setRotation(270);
  arrow->setScale(0.7);
  arrow->setPosition(134, 210);
  arrow->setVisible(false);
  pointyarrow_ = {arrow, config_.arrowon, 220};
  eggsinbasket_ = 0;
}

// The farm picture's turning spinner.
void Reward::makespinner() {
  if (config_.backimage != "farmback.jpg") return;
  spinner_ = runtime_.newImage(kSpinnerFile, 45, 45, &scenegroup_);
  spinner_->name = "spinner";
  spinner_->setPosition(332, 77);
  spinner_->setScale(0.62);
  spinner_->setVisible(false);
}

// Made hidden and left outside the group: the final stacking puts them over the board.
void Reward::makebackdrop() {
  rewardback_ = runtime_.newImage(config_.backimage, 385, 320);
  rewardback_->name = "rewardback";
  rewardback_->setPosition(287.5, 160);
  rewardback_->setVisible(false);
  rewardfront_ = runtime_.newImage(config_.frontimage, 385, 320);
  rewardfront_->name = "rewardfront";
  rewardfront_->setPosition(287.5, 160);
  rewardfront_->setVisible(false);
}

void Reward::stackbackdrop() {
  scenegroup_.insert(rewardback_);
  scenegroup_.insert(rewardfront_);
}

void Reward::reveal() {
  scenegroup_.insert(rewardback_);
  if (spinner_) {
    scenegroup_.insert(spinner_);
    spinner_->setVisible(true);
  }
  for (int i = 1; i <= kEggCount; ++i) {
    Egg& e = eggrecord(i);
    if (!e.eggactive) continue;
    scenegroup_.insert(e.image);
    e.image->setVisible(true);
    attachdragegg(i);
  }
  for (RevealItem item : config_.reveal()) {
    if (item == RevealItem::front) {
      scenegroup_.insert(rewardfront_);
    } else if (item == RevealItem::basket) {
      if (const auto& b = basket(basketnumber())) {
        scenegroup_.insert(b);
        b->setVisible(true);
      }
    } else {
      const auto c = static_cast<Character>(static_cast<int>(item) + 1);
      const auto& g = groupslot(c);
      if (!config_.on(c) || !g) continue;
      scenegroup_.insert(g);
      g->setVisible(true);
      for (const RevealAnimation& a : config_.revealanimations) {
        if (a.character != c) continue;
        if (auto sprite = partnamed(c, a.sequence)) sprite->play();
      }
      if (c == Character::chick3) attachchick3touched();
    }
  }
}

void Reward::show() {
  rewardback_->setVisible(true);
  rewardfront_->setVisible(true);
  if (pointyarrow_.on) {
    scenegroup_.insert(pointyarrow_.image);
    pointyarrow_.image->setVisible(true);
  }
}

void Reward::animate() {
  if (pointyarrow_.on) {
    pointyarrow_.image->setY(bobarrow(pointyarrow_.image->y(), pointyarrow_.max));
  }
  if (spinner_) spinner_->setRotation(spinner_->rotation() + 0.5);
  for (Character c : {Character::bunny1, Character::bunny2, Character::chick1, Character::chick2,
                      Character::chick3}) {
    if (!config_.on(c)) continue;
    if (c == Character::chick3 && !chick3_.poptop) continue;
    blinkcharacter(c);
  }
}

void Reward::walkchick2() {
  auto& chick = groupslot(Character::chick2);
  if (!chick || chick->x() <= 0) return;
  chick->setX(chick->x() - 0.25);
  double rotation = chick->rotation();
  rockstep(rotation, rockingright_);
  chick->setRotation(rotation);
}

void Reward::letgo() {
  for (Character c : {Character::bunny1, Character::bunny2, Character::chick1, Character::chick2,
                      Character::chick3}) {
    if (!config_.on(c)) continue;
    charactersheets_[static_cast<std::size_t>(c) - 1].reset();
    if (c == Character::chick3) chick3_.listener.detach();
  }
  for (Egg& e : eggs_) e.listener.detach();
}

void Reward::blinkcharacter(Character c) {
  if (!advanceblink(blinkcount_, c, platform::randomSource(runtime_).wholeNumber(4))) return;
  for (int slot : blinkslots(c)) {
    if (partslot(slot)) partslot(slot)->play();
  }
}

std::shared_ptr<Sprite> Reward::partnamed(Character c, std::string_view sequence) {
  for (const Part& p : parts(c)) {
    if (p.sequence.name == sequence) return partslot(p.slot);
  }
  return nullptr;
}

void Reward::attachchick3touched() {
  auto& g = groupslot(Character::chick3);
  if (!g || chick3_.poptop) return;
  chick3_.drag =
      Drag(runtime_,
           {.focus = DragFocus::none, .raises = false, .slideOnPicksUp = &module_.firstmove}, g);
  chick3_.listener.set(g, [this](const TouchEvent& event) { return chick3touched(event); });
  chick3_.listener.attach();
}

// The first touch pops the top off. It takes no focus, and the engine gives a handler that
// removed itself no later phase of the same touch, so the chick stays where it is.
bool Reward::chick3touched(const TouchEvent& event) {
  if (chick3_.drag.touched(event) == DragStep::pickedUp) {
    chick3_.listener.detach();
    chick3_.poptop = true;
    partslot(kBodytopSlot)->setVisible(false);
    runtime_.service<platform::Sound>().play(sounds_.pop);
  }
  return true;
}

void Reward::attachdragegg(int number) {
  Egg& e = eggrecord(number);
  if (!e.eggactive || !e.image) return;
  e.drag = Drag(runtime_, {.slideOnPicksUp = &module_.firstmove}, e.image);
  e.listener.set(e.image,
                 [this, number](const TouchEvent& event) { return dragegg(number, event); });
  e.listener.attach();
}

bool Reward::dragegg(int number, const TouchEvent& event) {
  Egg& e = eggrecord(number);
  auto& image = e.image;
  const auto& b = basket(basketnumber());
  if (!image || !b) return true;

  const DragStep step = e.drag.touched(event);
  if (step == DragStep::pickedUp && eggsinbasket_ == 0) {
    pointyarrow_.image->setX(b->x());
    pointyarrow_.max = b->y() - 80;
  }

  // Every ended is tested, held or not, at the place the last move left the egg; edges miss.
  if (event.phase == TouchPhase::ended) {
    const double w = kBasketWidth * b->xScale(), h = kBasketHeight * b->yScale();
    const double x = image->x(), y = image->y();
    if (b->x() - w / 2 < x && x < b->x() + w / 2 && b->y() - h / 2 < y && y < b->y() + h / 2) {
      e.listener.detach();
      eggtobasket(number);
      if (config_.chick2walks && groupslot(Character::chick2)) {
        scenegroup_.insert(groupslot(Character::chick2));
      }
      runtime_.service<platform::Sound>().play(sounds_.chime);
      celebration_.sparkleontop(image->x(), image->y());
      return true;
    }
  }
  // An egg let go under the frame or off the screen could never be reached again.
  if (step == DragStep::released) {
    const platform::Point inside = insidepicture({image->x(), image->y()});
    image->setPosition(inside.x, inside.y);
  }
  return true;
}

void Reward::eggtobasket(int number) {
  if (eggsinbasket_ >= static_cast<int>(kBasketPlaces.size())) return;
  Egg& e = eggrecord(number);
  const auto& b = basket(basketnumber());
  const Offset place = kBasketPlaces[static_cast<std::size_t>(eggsinbasket_)];
  e.image->setPosition(b->x() + place.x * b->xScale(), b->y() + place.y * b->yScale());
  ++eggsinbasket_;
  if (eggsinbasket_ == 1) {
    pointyarrow_.on = false;
    pointyarrow_.image->setVisible(false);
  }
  scenegroup_.insert(b);
  if (eggsinbasket_ >= 3 && eggsinbasket_ == config_.eggstocollect) {
    runtime_.service<platform::Sound>().play(sounds_.applause);
    celebration_.startstars();
  }
}

}  // namespace quindle::scenes::puzzle
