/*
 * Builds animated figures from a table of numbered slots: make() turns one figure's row into
 * sprites and wheel images in the caller's group and records them in car_. The methods that
 * animate or dress a figure later find its parts by slot number alone, so make() has to come
 * first. Until then, or when the sheet table was not found, the slots are empty and those calls
 * change nothing on screen. No two figures share a slot, but making the same figure again replaces
 * its entries in car_.
 */
#include "scenes/puzzle/cars.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "scenes/puzzle/layouttool.h"
#include "sheets/carsprites/carsheets.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::DisplayRef;

// One sprite part: its slot and its one sequence, frames by number in the figure's sheet.
struct SpritePart {
  int slot;
  std::string_view sequence;
  std::vector<int> frames;
  double durationMs = 0;
  int loopCount = 0;
};

// The eyes and siren fields repeat the slot numbers of parts already listed in sprites, so that
// blink() and siren() can play them directly. A siren of 0 means the figure has none.
struct FigureData {
  std::vector<SpritePart> sprites;  // back to front, the body first
  std::vector<int> wheelSlots;      // in the order of the sheet module's wheels
  int eyes;
  int siren = 0;
};

SpritePart body(int slot, int frame) { return {slot, "body", {frame}}; }
SpritePart eyes(int slot, std::vector<int> frames = {2, 1, 2}, double ms = 600) {
  return {slot, "eyes", std::move(frames), ms, 1};
}

// In figure order, which is also the order of the sheet module's figures.
const std::array<FigureData, kFigures>& figureData() {
  // In the first row, slots 1 to 3 are body, eyes and siren, {4, 5} are the wheels, and the
  // closing 2 and 3 name the eyes and siren slots again. Renumbering a part means changing both
  // places, and the penguin and tractor slot constants below as well.
  static const std::array<FigureData, kFigures> data = {{
      {{body(1, 7), eyes(2), {3, "siren", {4, 6}, 1000, 0}}, {4, 5}, 2, 3},
      {{body(6, 7), eyes(7), {8, "siren", {5, 6}, 1000, 0}}, {9, 10}, 7, 8},
      {{body(11, 3), eyes(12)}, {13, 14}, 12},
      {{body(15, 5), eyes(16)}, {17, 18}, 16},
      {{body(19, 5), eyes(20)}, {21, 22}, 20},
      {{body(23, 3), eyes(24)}, {25, 26}, 24},
      {{body(27, 5), eyes(28, {4, 3, 4})}, {29, 30}, 28},
      {{body(31, 3), eyes(32)}, {}, 32},
      {{body(33, 3), eyes(34)}, {}, 34},
      {{body(35, 4),
        eyes(36, {2, 3, 2}, 800),
        {37, "arm", {6, 7, 6, 8}, 1050, 2},
        {38, "scarf", {5}},
        {39, "earmuff", {1}}},
       {},
       36},
  }};
  return data;
}

constexpr int kPenguinArm = 37;
constexpr int kPenguinScarf = 38;
constexpr int kPenguinEarmuff = 39;
// The second of the tractor's wheel slots, {29, 30}; it depends on the order in which kCarWheels
// lists the tractor's wheels.
constexpr int kTractorBackWheel = 30;
// One call in a hundred on average, the penguin waves.
constexpr int kWaveDraw = 21;

// Figures count from 1 and kCarFigures from 0, so its order has to match the enum.
std::string_view sheetKey(Figure figure) {
  return sheets::kCarFigures[static_cast<std::size_t>(figure) - 1];
}

}  // namespace

// Designated initializers must follow the order in which ParticleType declares its fields; a field
// left out keeps its default.
platform::ParticleType tractorSmoke() {
  return {.image = std::string(sheets::kPuffImage),
          .imageWidth = 112,
          .imageHeight = 105,
          .startSpeed = 0,
          .speedVariation = 10,
          .startAlpha = 0,
          .alphaVariation = 0.15,
          .fadeInSpeed = 1,
          .fadeOutSpeed = -0.3,
          .fadeOutDelayMs = 2500,
          .startScale = 0.05,
          .scaleVariation = 0.1,
          .scaleInSpeed = 0.1,
          // Positive: the puffs keep growing as they fade.
          .scaleOutSpeed = 0.01,
          .scaleOutDelayMs = 2500,
          .startRotationVariation = 360,
          .rotationSpeed = 10,
          .weight = -0.007,
          .emissionShape = 1,
          .emissionRadius = 5,
          .removedOffScreen = false,
          .lifetimeMs = 7000,
          .colourChangeRed = -20,
          .colourChangeGreen = -20,
          .colourChangeBlue = -15};
}

Cars::Cars(CarsHost host) : host_(std::move(host)) {
  // Only the running totals, at the odd zero-based indices, start at 0. The last draws stay empty,
  // so blinkDraw() shows whether blink() has run yet. The penguin, at index 9, has its draw in 18
  // and its total in 19.
  for (std::size_t n = 1; n < carblinkcount_.size(); n += 2) carblinkcount_[n] = 0;
}

void Cars::make(Figure figure, double scale, platform::Group& group, bool partsdraggable,
                bool groupdraggable, const std::string& smokeEmitter) {
  const std::size_t i = index(figure);
  const FigureData& data = figureData()[i];
  const std::string key(sheetKey(figure));
  const sheets::SheetTable* table = host_.sheetTable(sheets::carSheetName(key));
  // Checked before anything is built: on this return the group gets no parts and its visibility
  // stays as it was, whatever groupdraggable says.
  if (!table) {
    std::fprintf(stderr, "quindle: no sheet table %s; the %s is not built\n",
                 sheets::carSheetName(key).c_str(), key.c_str());
    return;
  }
  cardata_[i] = table;
  carimagesheets_[i] =
      platform::ImageSheet::load(host_.runtime, sheets::carSheetImage(key), table->getSheet());

  // Made straight into the group in slot order: the body at the back, the wheels in front.
  std::vector<DisplayRef> parts;
  std::shared_ptr<platform::Sprite> bodySprite;
  for (const SpritePart& part : data.sprites) {
    auto sprite = platform::newSprite(
        host_.runtime, carimagesheets_[i],
        {{std::string(part.sequence), part.frames, part.durationMs, part.loopCount}}, &group);
    // The first sprite sets the place and scale that the later ones copy, which is why the table
    // must list the body first.
    if (!bodySprite) {
      bodySprite = sprite;
      sprite->setPosition(0, 0);
      sprite->setScale(scale, scale);
    } else {
      sprite->setPosition(bodySprite->x(), bodySprite->y());
      sprite->setScale(bodySprite->xScale(), bodySprite->yScale());
    }
    car_[static_cast<std::size_t>(part.slot - 1)] = sprite;
    parts.push_back(sprite);
  }
  std::size_t w = 0;
  for (const sheets::CarWheel& wheel : sheets::kCarWheels) {
    // Matching wheels take the figure's wheel slots in turn; one beyond the listed slots is
    // skipped, so wheelSlots is not read past its end.
    if (wheel.figure != key || w >= data.wheelSlots.size()) continue;
    auto image = host_.runtime.newImage(wheel.image, wheel.width, wheel.height, &group);
    // The offsets are measured at full size and shrink with the figure: at scale 0.5 a dx of 40
    // puts the wheel 20 from the body.
    image->setPosition(bodySprite->x() + wheel.dx * scale, bodySprite->y() + wheel.dy * scale);
    image->setScale(scale, scale);
    car_[static_cast<std::size_t>(data.wheelSlots[w++] - 1)] = image;
    parts.push_back(image);
  }
  if (figure == Figure::tractor && !smokeEmitter.empty()) {
    // At a fixed place on the screen and outside the tractor's group, idle until its host
    // starts it.
    host_.particles.newEmitter(smokeEmitter, 273, 36, 45, false, true);
    host_.particles.defineType("SmokeParticles", tractorSmoke());
    host_.particles.setScale(smokeEmitter, 0.5);
    host_.particles.attach(smokeEmitter, "SmokeParticles", 3, 9999, 0);
  }
  if (partsdraggable) {
    for (const DisplayRef& part : parts) layout_.dragtoplace(part);
  }
  if (groupdraggable) {
    // shared_from_this() needs the group to be owned by a shared_ptr already, so a group on the
    // stack will not do here.
    layout_.dragtoplace(group.shared_from_this());
  } else {
    group.setVisible(false);
  }
}

void Cars::rotate(Figure figure, double step) {
  for (int slot : figureData()[index(figure)].wheelSlots) {
    const DisplayRef& wheel = car(slot);
    if (!wheel) continue;
    // With a step of 10, slot 29 turns by 10 degrees and slot 30 by 6.3.
    const double turn = slot == kTractorBackWheel ? kBackWheelTurn : 1.0;
    wheel->setRotation(wheel->rotation() + step * turn);
  }
}

void Cars::blink(Figure figure) {
  // Drawn apart from the blink, so a wave neither delays the eyes nor resets their total.
  if (figure == Figure::penguin && host_.wholeNumber(100) == kWaveDraw) play(kPenguinArm);
  const std::size_t n = index(figure);
  const int step = host_.wholeNumber(4);
  carblinkcount_[2 * n] = step;
  int total = carblinkcount_[2 * n + 1].value_or(0) + step;
  // Steps of 1 to 4 make the gap between blinks irregular: at least 76 calls (76 x 4 = 304), at
  // most 301, and about 120 on average. A total of exactly 300 does not blink yet.
  if (total > kBlinkThreshold) {
    play(figureData()[n].eyes);
    total = 0;
  }
  carblinkcount_[2 * n + 1] = total;
}

void Cars::siren(Figure figure) {
  if (const int slot = figureData()[index(figure)].siren) play(slot);
}

void Cars::changepenguin() {
  // Four equally likely outfits: 1 shows both, 2 the earmuff alone, 3 the scarf alone, 4 neither.
  const int draw = host_.wholeNumber(4);
  if (const auto& scarf = car(kPenguinScarf)) scarf->setVisible(draw == 1 || draw == 3);
  if (const auto& earmuff = car(kPenguinEarmuff)) earmuff->setVisible(draw == 1 || draw == 2);
}

void Cars::cleanup(Figure figure) { carimagesheets_[index(figure)].reset(); }

const platform::ImageSheetRef& Cars::carimagesheet(Figure figure) const {
  return carimagesheets_[index(figure)];
}

const DisplayRef& Cars::car(int slot) const {
  // One shared empty reference stands for a slot outside 1 to 39, so callers test for null instead
  // of checking the range.
  static const DisplayRef none;
  if (slot < 1 || slot > kSlots) return none;
  return car_[static_cast<std::size_t>(slot - 1)];
}

// Null for a wheel, which is a plain image, as well as for an empty slot.
std::shared_ptr<platform::Sprite> Cars::sprite(int slot) const {
  return std::dynamic_pointer_cast<platform::Sprite>(car(slot));
}

const sheets::SheetTable* Cars::cardata(Figure figure) const { return cardata_[index(figure)]; }

std::optional<int> Cars::blinkDraw(Figure figure) const {
  return carblinkcount_[2 * index(figure)];
}

int Cars::blinkTotal(Figure figure) const {
  return carblinkcount_[2 * index(figure) + 1].value_or(0);
}

void Cars::play(int slot) {
  if (auto part = sprite(slot)) part->play();
}

}  // namespace quindle::scenes::puzzle
