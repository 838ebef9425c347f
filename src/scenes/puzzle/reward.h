// The reward picture under the board: its backdrop and front, the characters, the eggs, the
// baskets, the hint arrow and the farm's spinner, all built hidden, and the egg game the reveal
// starts on it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/draw/imagesheet.h"
#include "platform/runtime.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "platform/tree/sprite.h"
#include "scenes/controls.h"
#include "scenes/hooks.h"
#include "scenes/puzzle/layouttool.h"
#include "scenes/puzzle/puzzleconfig.h"
#include "sheets/sheettable.h"

namespace quindle::scenes::puzzle {

class Celebration;
class PuzzleModule;

// An egg of the row: a switched-off egg is a bare record with no image.
struct Egg {
  std::shared_ptr<platform::Image> image;
  bool eggactive = false;
  // Its drag and the drag's listener, attached from the reveal until it lands in the basket.
  Drag drag;
  TouchHook listener;
};

struct PointyArrow {
  std::shared_ptr<platform::Image> image;
  bool on = false;
  // The lowest point of its bob (largest y).
  double max = 220;
};

// chick3group's own fields.
struct Chick3State {
  bool poptop = false;
  // The pop at its first touch, a pick-up that takes no focus, attached from the reveal until
  // then: the listener lets go at the pop, so the chick is never carried.
  Drag drag;
  TouchHook listener;
};

// One pair per character: the blink counter's last random step and its running total.
using BlinkCounts = std::array<int, 2 * kCharacterCount>;
// Adds a step to character n's total; true, with the total back at 0, when it passed 300.
bool advanceblink(BlinkCounts& counts, Character character, int step);

// One frame of the hint arrow's bob: down half a unit, back up 10 past its lowest point.
double bobarrow(double y, double max);

// One frame of chick 2's rock, about the group's origin.
void rockstep(double& rotation, bool& rockingright);

// The centre an egg is let go at is kept inside the picture's opening, so it can be reached again.
platform::Point insidepicture(platform::Point centre);

// The sounds the reward plays, owned and freed by the visit: a freed one is empty.
struct RewardSounds {
  const platform::SoundHandle& chime;
  const platform::SoundHandle& applause;
  const platform::SoundHandle& pop;
};

class Reward {
 public:
  Reward(platform::Runtime& runtime, PuzzleModule& module, platform::Group& scenegroup,
         const PuzzleRow& config, Celebration& celebration, RewardSounds sounds)
      : runtime_(runtime),
        module_(module),
        scenegroup_(scenegroup),
        config_(config),
        celebration_(celebration),
        sounds_(sounds) {}
  Reward(const Reward&) = delete;
  Reward& operator=(const Reward&) = delete;

  // The construction steps, in the order the visit runs them. In layout mode the characters,
  // eggs and baskets stay out of the group and visible, ready to be dragged.
  void start(bool layoutmode);
  void placecharacters();
  void makeeggs();
  void makebaskets();
  void makepointyarrow();
  void makespinner();
  // Made hidden and left outside the group: the final stacking puts them over the board.
  void makebackdrop();
  void stackbackdrop();

  // The reveal's first half: backdrop, spinner, eggs, characters, front and basket in the row's
  // order, each shown; the eggs and a top-on chick 3 start listening.
  void reveal();
  // Its second half, over the pieces hidden by then: the picture shown and the arrow raised.
  void show();
  // A frame after the reveal: the arrow's bob, the spinner's turn and every blink.
  void animate();
  void walkchick2();

  void attachdragegg(int number);
  // A top-on chick 3 pops at its first touch from the reveal on.
  void attachchick3touched();
  void blinkcharacter(Character c);
  // For the leaving: the character sheets and every handler of the egg game.
  void letgo();
  void setdebugoutput(std::function<void(double)> debugoutput) {
    layout_.setdebugoutput(std::move(debugoutput));
  }

  const Egg& egg(int number) const { return eggs_[static_cast<std::size_t>(number - 1)]; }
  const std::shared_ptr<platform::Image>& basket(int number) const {
    return baskets_[static_cast<std::size_t>(number - 1)];
  }
  int basketnumber() const { return config_.basketnumber(); }
  int eggsinbasket() const { return eggsinbasket_; }
  const PointyArrow& pointyarrow() const { return pointyarrow_; }
  // bunny1group .. chick3group; null where the character is off.
  const std::shared_ptr<platform::Group>& group(Character c) const {
    return charactergroups_[static_cast<std::size_t>(c) - 1];
  }
  // Slots 1 to 17, back to front within each character; null where the character is off.
  const std::shared_ptr<platform::Sprite>& part(int slot) const {
    return characterparts_[static_cast<std::size_t>(slot - 1)];
  }
  const platform::ImageSheetRef& charactersheet(Character c) const {
    return charactersheets_[static_cast<std::size_t>(c) - 1];
  }
  const Chick3State& chick3() const { return chick3_; }
  const std::shared_ptr<platform::Image>& spinner() const { return spinner_; }
  const std::shared_ptr<platform::Image>& rewardback() const { return rewardback_; }

 private:
  Egg& eggrecord(int number) { return eggs_[static_cast<std::size_t>(number - 1)]; }
  std::shared_ptr<platform::Group>& groupslot(Character c) {
    return charactergroups_[static_cast<std::size_t>(c) - 1];
  }
  std::shared_ptr<platform::Sprite>& partslot(int slot) {
    return characterparts_[static_cast<std::size_t>(slot - 1)];
  }
  platform::Group* inscene() { return layoutmode_ ? nullptr : &scenegroup_; }
  void makecharacter(Character c, double scale, platform::Group& into, bool partsdraggable,
                     bool groupdraggable);
  // The part of a shown character that plays the named sequence; null where there is none.
  std::shared_ptr<platform::Sprite> partnamed(Character c, std::string_view sequence);
  bool chick3touched(const platform::TouchEvent& event);
  bool dragegg(int number, const platform::TouchEvent& event);
  void eggtobasket(int number);

  platform::Runtime& runtime_;
  PuzzleModule& module_;
  platform::Group& scenegroup_;
  const PuzzleRow& config_;
  Celebration& celebration_;
  RewardSounds sounds_;
  LayoutTool layout_{runtime_};
  bool layoutmode_ = false;

  std::array<platform::ImageSheetRef, kCharacterCount> charactersheets_{};
  std::array<std::shared_ptr<platform::Sprite>, 17> characterparts_{};
  BlinkCounts blinkcount_{};
  std::array<std::shared_ptr<platform::Group>, kCharacterCount> charactergroups_{};
  Chick3State chick3_;
  // Chick 2's rocking while it walks: towards +2 degrees while true.
  bool rockingright_ = false;
  std::array<Egg, kEggCount> eggs_{};
  std::array<std::shared_ptr<platform::Image>, kBasketCount> baskets_{};
  PointyArrow pointyarrow_;
  int eggsinbasket_ = 0;
  std::shared_ptr<platform::Image> spinner_;
  std::shared_ptr<platform::Image> rewardback_, rewardfront_;
};

}  // namespace quindle::scenes::puzzle
