#pragma once

// Builders for ten animated figures that no scene shows yet: nine vehicles with eyes (a fire
// truck, a police car, a purple car, a red and a yellow VW, a teal car, a tractor that puffs
// smoke, a yellow and a red plane) and a penguin with a scarf and an earmuff. Like the reward
// picture's characters, each figure is a stack of sprites cut from its own sheet, all at the
// group's origin at one scale, with plain wheel images in front.
//
// Host interface: the runtime (image sheets, sprites, wheel images, touches), the particle
// system (the tractor's smoke), the random source (blinks, the penguin's wave and clothes), the
// sheet tables by module name, and the debug output of the layout drag tool.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/imagesheet.h"
#include "platform/runtime.h"
#include "platform/services/random.h"
#include "platform/tree/display.h"
#include "platform/tree/sprite.h"
#include "scenes/puzzle/layouttool.h"
#include "sheets/sheettable.h"
#include "shell/particlehost.h"

namespace quindle::scenes::puzzle {

// Numbered as the module's tables are: the number indexes carimagesheets.
enum class Figure {
  firetruck = 1,
  policecar,
  purplecar,
  redvw,
  yellowvw,
  tealcar,
  tractor,
  yellowplane,
  redplane,
  penguin,
};
inline constexpr int kFigures = 10;
// Parts are numbered 1 to 39 across every figure.
inline constexpr int kSlots = 39;

struct CarsHost {
  platform::Runtime& runtime;
  shell::ParticleHost& particles;
  // A whole number from 1 to n, each equally likely.
  std::function<int(int)> wholeNumber = [&runtime = runtime](int n) {
    return platform::randomSource(runtime).wholeNumber(n);
  };
  std::function<const sheets::SheetTable*(std::string_view)> sheetTable = sheets::findSheetTable;
  // Where the drag tool writes positions; the game runs with debug output off.
  std::function<void(double)> debugOutput{};
};

// A blink total above this plays the eyes.
inline constexpr int kBlinkThreshold = 300;
// The tractor's big back wheel turns this much of every step.
inline constexpr double kBackWheelTurn = 0.63;

// The module once loaded: its tables start empty and outlive the figures built from them.
class Cars {
 public:
  explicit Cars(CarsHost host);

  // Builds the figure's parts into the group: every part gets the drag tool when
  // partsdraggable; the group gets it when groupdraggable and is hidden otherwise. The tractor
  // also makes its smoke emitter under smokeEmitter (none when it is empty), idle, at a fixed
  // place on the screen wherever the tractor stands.
  void make(Figure figure, double scale, platform::Group& group, bool partsdraggable,
            bool groupdraggable, const std::string& smokeEmitter = {});
  // Adds the step, in degrees, to the rotation of the figure's wheels.
  void rotate(Figure figure, double step);
  // One frame of the figure's blink counter (and of the penguin's wave).
  void blink(Figure figure);
  // The fire truck's or the police car's lamps flash until the figure is gone.
  void siren(Figure figure);
  // Shows or hides the penguin's scarf and earmuff at random.
  void changepenguin();
  // Drops the module's hold on the figure's sheet; the parts keep theirs and stay on screen.
  void cleanup(Figure figure);

  // The module's tables, by figure number and by slot (1-based, as the game numbers them).
  const platform::ImageSheetRef& carimagesheet(Figure figure) const;
  const platform::DisplayRef& car(int slot) const;
  std::shared_ptr<platform::Sprite> sprite(int slot) const;
  const sheets::SheetTable* cardata(Figure figure) const;
  // The last draw and the running total of the figure's blink counter.
  std::optional<int> blinkDraw(Figure figure) const;
  int blinkTotal(Figure figure) const;

 private:
  static std::size_t index(Figure figure) { return static_cast<std::size_t>(figure) - 1; }
  void play(int slot);

  CarsHost host_;
  LayoutTool layout_{host_.runtime, host_.debugOutput};
  std::array<platform::ImageSheetRef, kFigures> carimagesheets_{};
  std::array<platform::DisplayRef, kSlots> car_{};
  std::array<const sheets::SheetTable*, kFigures> cardata_{};
  // Entry 2n-1 the last draw of figure n, entry 2n its running total.
  std::array<std::optional<int>, 2 * kFigures> carblinkcount_{};
};

// The tractor's puff of smoke.
platform::ParticleType tractorSmoke();

}  // namespace quindle::scenes::puzzle
