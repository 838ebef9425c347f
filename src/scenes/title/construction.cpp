// Building the title: what it reads from the settings box, every object with its place in each
// language and store flavour, the order they are stacked in, and the notices' fade-in.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/sound.h"
#include "platform/text/fonts.h"
#include "scenes/textutil.h"
#include "scenes/title/titlelayout.h"
#include "scenes/title/titlescene.h"
#include "shell/globals.h"
#include "shell/playsettings.h"

namespace quindle::scenes::title {

using platform::DisplayRef;
using platform::Tint;
using shell::TextKey;

namespace {

constexpr Tint kHintGrey{0.275, 0.275, 0.275};
constexpr Tint kPanelText{0.196, 0.376, 0.337};
constexpr Tint kAdvertText{0, 0.471, 0};
constexpr double kHintSize = 12;
constexpr double kPanelTextY = 225;
// The room the Parents label keeps from its plate's rim.
constexpr double kLabelRim = 14;

// Pictures the builders load by these names, so that the preload names the same files.
constexpr std::string_view kParentsCircleFile = "parentscircle.png";
constexpr std::string_view kParentsLabelFile = "parents-button-en.png";
constexpr std::string_view kBannerFile = "plain-banner.png";
constexpr std::string_view kAdPictureFile = "ad1pic.png";
constexpr std::string_view kCancelFile = "cancelbutton.png";
constexpr std::string_view kSettingsFile = "settingsbutton.png";
constexpr std::string_view kSaveArrowFile = "arrowwhite.png";
// The outlines over the settings' tiles, drawn at this share of their pictures' size.
constexpr double kOutlineScale = 0.37;
std::string adTextFile(platform::Runtime& runtime) {
  return "ad1-" + std::string(shell::code(shell::session(runtime).language)) + ".png";
}

}  // namespace

std::string TitleScene::translated(TextKey key) const {
  return std::string(shell::session(runtime_).text(key));
}

std::string TitleScene::onOff(bool on) const {
  return translated(on ? TextKey::kOn : TextKey::kOff);
}

double checkedStripPlace(std::optional<double> stored) {
  if (stored && std::isfinite(*stored) && *stored > kStripLeftLimit &&
      *stored <= kStripRightLimit) {
    return *stored;
  }
  return kStripRightLimit;
}

void preloadTitle(platform::Runtime& runtime) {
  std::vector<std::string> files{"titlepage.jpg", "puz2set.jpg", "blankpuz.jpg"};
  for (int k = 1; k <= kPictureCount; ++k) files.push_back("puz" + std::to_string(k) + ".jpg");
  std::vector<std::string> outlines;
  for (const int count : kPieceCounts) outlines.push_back(std::to_string(count) + "outline.png");
  runtime.preload(outlines, false, true, kOutlineScale);
  for (const std::string_view file : {kParentsCircleFile, kBannerFile, kAdPictureFile, kCancelFile,
                                      kSettingsFile, kSaveArrowFile}) {
    files.emplace_back(file);
  }
  if (shell::session(runtime).language == shell::Language::kEn) {
    files.emplace_back(kParentsLabelFile);
  }
  files.push_back(adTextFile(runtime));
  runtime.preload(files);
}

TitleScene::TitleScene(platform::Runtime& runtime, shell::StoreFlavour flavour)
    : runtime_(runtime), flavour_(flavour), otherapp_(flavour == shell::StoreFlavour::kOther) {
  // Decoding goes on while the rest is made.
  preloadTitle(runtime_);
  titlegroup_ = runtime_.newGroup();
  titlegroup_->name = "title";
  readSettings();
  buildParents();
  buildStrip();
  buildNotices();
  titlebackground_ = image("titlepage.jpg", 693, 360, "titlebackground", -106.5, -20);
  titlebackground_->setAnchor(0, 0);
  buttonsound_ = runtime_.service<platform::Sound>().load("button.wav");
  buildSettingsControls();
  buildPanel();
  stackAtConstruction();
  if (noticeson_) {
    for (const DisplayRef& notice : {DisplayRef(adpicture_), DisplayRef(adtext_),
                                     DisplayRef(noticebanner_), DisplayRef(cancelbutton_)}) {
      fade(notice, 1, kNoticeFadeMs);
    }
  }
  buildHoldHints();
  if (otherapp_) applyOtherLayout();
  fitTexts();
  defineListeners();
  parentsHold_.counter().attach();
  wire();
}

void TitleScene::readSettings() {
  settings_ = platform::openBox(runtime_, shell::kSettingsBoxName);
  storedPlace_ = checkedStripPlace(settings_->retrieveNumber("puzzleplace"));
  noticeson_ = settings_->retrieveBool("adsactive3") == true && !otherapp_;
  numberofpieces_ = shell::piececount(*settings_);
  backhelp_ = shell::settingswitch(*settings_, "backhelp");
  outline_ = shell::settingswitch(*settings_, "outline");
}

void TitleScene::buildParents() {
  const LanguageLayout& layout = languageLayout(shell::session(runtime_).language);
  const double x = noticeson_ ? 407 : 185, y = 278;
  parentsbutton_ = image(std::string(kParentsCircleFile), 155, 77, "parentsbutton", x, y, 1.1);
  if (shell::session(runtime_).language == shell::Language::kEn) {
    parentslabel_ = image(std::string(kParentsLabelFile), 112, 28, "parentslabel", x, y, 0.9);
  } else {
    parentslabel_ =
        text(translated(TextKey::kParents), std::string(kCoolvetica), layout.parentsLabelSize,
             kWhite, "parentslabel", x, y - 7 + shell::textfactor);
    parentslabel_->setScale(0.9);
  }
  parentshint_ = text(translated(TextKey::kHoldFor3Seconds), std::string(platform::kSystemFont),
                      kHintSize, kHintGrey, "parentshint", x + layout.parentsHintDx, y - 38);
  parentshint_->setAlpha(0);
}

void TitleScene::buildStrip() {
  for (int k = 1; k <= kPictureCount; ++k) {
    puzzlepictures_[k - 1] =
        image("puz" + std::to_string(k) + ".jpg", 182, 138, "picture" + std::to_string(k),
              storedPlace_ + kPictureSpacing * (k - 1), kStripY);
  }
}

void TitleScene::buildNotices() {
  const double x = 198, y = 275;
  noticebanner_ = image(std::string(kBannerFile), 270, 75, "noticebanner", x, y);
  noticebanner_->setScale(1, 1.1);
  adpicture_ = image(std::string(kAdPictureFile), 170, 144, "adpicture", x + 55, y, 0.5);
  adtext_ = image(adTextFile(runtime_), 365, 163, "adtext", x - 3, y - 5, 0.75);
  adtext_->setTint(kAdvertText.r, kAdvertText.g, kAdvertText.b);
  cancelbutton_ = image(std::string(kCancelFile), 37, 37, "cancelbutton", x - 124, y - 33, 0.6);
  for (const DisplayRef& notice : {DisplayRef(noticebanner_), DisplayRef(adpicture_),
                                   DisplayRef(adtext_), DisplayRef(cancelbutton_)}) {
    notice->setAlpha(0);
  }
}

void TitleScene::buildSettingsControls() {
  const LanguageLayout& layout = languageLayout(shell::session(runtime_).language);
  const double x = noticeson_ ? 35 : 320, y = 270;
  settingsbutton_ = image(std::string(kSettingsFile), 57, 58, "settingsbutton", x, y, 0.7);
  savearrow_ = image(std::string(kSaveArrowFile), 63, 64, "savearrow", x - 1, y - 1, 0.8);
  savearrow_->setAlpha(0);

  settingscaption_ = newCenteredMultilineText(
      runtime_, {translated(TextKey::kPuzzle), translated(TextKey::kSettings)}, kPrintBold, 12);
  settingscaption_->name = "settingscaption";
  titlegroup_->insert(settingscaption_);
  settingscaption_->setPosition(x - 1, y + layout.captionDy);
  // Each line by its key, as scripts find them.
  settingscaption_->child(0)->name = "Puzzle";
  settingscaption_->child(1)->name = "Settings";
  loopGroup(*settingscaption_, [&](platform::DisplayObject& line) {
    auto& caption = dynamic_cast<platform::Text&>(line);
    caption.setColour(kWhite.r, kWhite.g, kWhite.b);
    caption.setFontSize(layout.captionLineSize);
  });

  savetext_ = text(translated(TextKey::kSave), std::string(kPrintBold), layout.saveTextSize, kWhite,
                   "savetext", x - 1, y + 30);
  savetext_->setAlpha(0);
}

void TitleScene::buildPanel() {
  const LanguageLayout& layout = languageLayout(shell::session(runtime_).language);
  const double y = 150;
  piecestile_ = image("puz2set.jpg", 162, 132, "piecestile", 83, y, 0.9);
  backhelptile_ = image("blankpuz.jpg", 162, 132, "backhelptile", 240, y, 0.9);
  outlinetile_ = image("blankpuz.jpg", 162, 132, "outlinetile", 397, y, 0.9);
  for (std::size_t i = 0; i < kPieceCounts.size(); ++i) {
    const std::string count = std::to_string(kPieceCounts[i]);
    countoutlines_[i] = image(count + "outline.png", 388, 320,
                              "countoutlines" + std::to_string(i + 1), 83, y, kOutlineScale);
  }
  backhelptilepicture_ = image("puz2set.jpg", 162, 132, "backhelptilepicture", 240, y, 0.9);
  outlinetileoverlay_ =
      image("12outline.png", 388, 320, "outlinetileoverlay", 397, y, kOutlineScale);

  const std::string font(kCoolvetica);
  const double size = layout.panelTextSize;
  piecestext_ = text(translated(TextKey::kPieces), font, size, kPanelText, "piecestext",
                     layout.piecesTextX, kPanelTextY);
  piecescount_ = text(std::to_string(numberofpieces_), font, layout.piecesCountSize, kPanelText,
                      "piecescount", layout.piecesTextX, kPanelTextY);
  // The count and the states take their places beside their captions when the row is fitted.
  piecestext_->setAnchor(0, 0.5);
  backhelptext_ = text(translated(TextKey::kBackground), font, size, kPanelText, "backhelptext",
                       layout.backhelpTextX, kPanelTextY);
  backhelpstate_ = text(onOff(backhelp_), font, size, kPanelText, "backhelpstate",
                        layout.backhelpTextX, kPanelTextY);
  outlinetext_ = text(translated(TextKey::kOutline), font, layout.outlineTextSize, kPanelText,
                      "outlinetext", layout.outlineTextX, kPanelTextY);
  outlinestate_ = text(onOff(outline_), font, size, kPanelText, "outlinestate", layout.outlineTextX,
                       kPanelTextY);

  for (const DisplayRef& object :
       {DisplayRef(piecestile_), DisplayRef(backhelptile_), DisplayRef(outlinetile_),
        DisplayRef(backhelptilepicture_), DisplayRef(outlinetileoverlay_), DisplayRef(piecestext_),
        DisplayRef(piecescount_), DisplayRef(backhelptext_), DisplayRef(backhelpstate_),
        DisplayRef(outlinetext_), DisplayRef(outlinestate_)}) {
    object->setAlpha(0);
  }
  for (const auto& overlay : countoutlines_) overlay->setAlpha(0);
}

// Bottom to top, until the first frame's re-stacking takes over.
void TitleScene::stackAtConstruction() {
  std::vector<DisplayRef> order = {titlebackground_, noticebanner_,  adtext_,
                                   adpicture_,       parentsbutton_, parentslabel_};
  order.insert(order.end(), puzzlepictures_.begin(), puzzlepictures_.end());
  order.insert(order.end(), {settingsbutton_, piecestile_, backhelptile_, outlinetile_});
  order.insert(order.end(), countoutlines_.begin(), countoutlines_.end());
  order.insert(order.end(),
               {backhelptilepicture_, outlinetileoverlay_, parentshint_, settingscaption_,
                savetext_, backhelpstate_, outlinestate_, piecestext_, piecescount_, backhelptext_,
                outlinetext_, savearrow_, cancelbutton_});
  for (const DisplayRef& object : order) titlegroup_->insert(object);
}

void TitleScene::buildHoldHints() {
  const std::string font(platform::kSystemFont);
  adhint_ =
      text(translated(TextKey::kHoldFor3Seconds), font, kHintSize, kHintGrey, "adhint", 253, 312);
  adhint_->setAlpha(0);
  cancelhint_ = text(translated(TextKey::kHoldToRemoveNotices), font, kHintSize, kHintGrey,
                     "cancelhint", 152, 314);
  cancelhint_->setAlpha(0);
}

// Without notices or a Parents gate, the settings button stands alone in the middle.
void TitleScene::applyOtherLayout() {
  parentslabel_->setVisible(false);
  parentsbutton_->setVisible(false);
  for (const DisplayRef& object : {DisplayRef(savetext_), DisplayRef(settingscaption_),
                                   DisplayRef(settingsbutton_), DisplayRef(savearrow_)}) {
    object->setX(240);
  }
}

namespace {

// What a fitted text keeps from a control beside it.
constexpr double kControlGap = 2;

// Where a text's letters reach from its anchor, in its parent's units (left and top negative).
struct Reach {
  double left, top, right, bottom;
};
Reach inkReach(const platform::Text& text) {
  const platform::Rect& ink = text.inkBox();
  const double ax = text.anchorX() * text.width(), ay = text.anchorY() * text.height();
  return {(ink.x - ax) * text.xScale(), (ink.y - ay) * text.yScale(),
          (ink.x + ink.w - ax) * text.xScale(), (ink.y + ink.h - ay) * text.yScale()};
}

double leftEdge(const platform::DisplayObject& o) {
  return o.x() - o.anchorX() * o.width() * o.xScale();
}
double rightEdge(const platform::DisplayObject& o) {
  return o.x() + (1 - o.anchorX()) * o.width() * o.xScale();
}
double topEdge(const platform::DisplayObject& o) {
  return o.y() - o.anchorY() * o.height() * o.yScale();
}
double footEdge(const platform::DisplayObject& o) {
  return o.y() + (1 - o.anchorY()) * o.height() * o.yScale();
}

// Where the hints' letters end at the lowest: a unit above the screen's foot, which the English
// ones keep at their places and the descenders of other languages would run under.
constexpr double kHintFoot = 320 - 1;

// A hint that would stick out of its room moves in as far as it must, and shrinks only where the
// room is narrower than it: a message read for a moment stays at its size where it can. Letters
// that would reach under the screen's foot lift it as far as they do.
void placeHint(platform::Text& hint, double left, double right) {
  const double half = hint.width() * hint.xScale() / 2;
  if (hint.x() - half < left) hint.setX(std::min(left + half, (left + right) / 2));
  if (hint.x() + half > right) hint.setX(std::max(right - half, (left + right) / 2));
  fitRow({{&hint, hint.width()}}, left, right);
  const double under = hint.y() + inkReach(hint).bottom - kHintFoot;
  if (under > 0) hint.setY(hint.y() - under);
}

}  // namespace

// The layout's places and sizes suit the texts of most languages; where a text would still
// run into another, into a control or off the screen, it is drawn smaller, or moved only as far
// as the control above it needs.
void TitleScene::fitTexts() {
  layoutPanelRow();
  placeCaption();

  // The label inside the Parents button's plate, clear of its rim. With the notices on, the
  // plate runs past the screen's right edge, which then stands for its rim.
  const double plate = parentsbutton_->width() * parentsbutton_->xScale();
  fitRow({{parentslabel_.get(), parentslabel_->width()}},
         parentsbutton_->x() - plate / 2 + kLabelRim,
         std::min(parentsbutton_->x() + plate / 2, 480.0) - kLabelRim);

  // The hints show over the notices' row: the Parents hint keeps clear of the banner, the
  // notices' two of the Parents button, and the close button's of the settings caption.
  const double screenRight = 480 - kScreenMargin;
  double parentsLeft = kScreenMargin, advertRight = screenRight, closeLeft = kScreenMargin;
  if (noticeson_) {
    parentsLeft = rightEdge(*noticebanner_) + kControlGap;
    advertRight = leftEdge(*parentsbutton_) - kControlGap;
    for (const auto& line : settingscaption_->children()) {
      const auto& text = static_cast<const platform::Text&>(*line);
      closeLeft = std::max(closeLeft,
                           settingscaption_->x() + text.x() + inkReach(text).right + kControlGap);
    }
  }
  placeHint(*parentshint_, parentsLeft, screenRight);
  placeHint(*adhint_, kScreenMargin, advertRight);
  placeHint(*cancelhint_, closeLeft, advertRight);
}

// The caption's two lines under the settings button: apart from each other, clear of the
// button and, with the notices on, of their banner; the Save word clear of its arrow.
void TitleScene::placeCaption() {
  auto& puzzle = static_cast<platform::Text&>(*settingscaption_->child(0));
  auto& settings = static_cast<platform::Text&>(*settingscaption_->child(1));
  const double x = settingscaption_->x();
  const double right = noticeson_ ? leftEdge(*noticebanner_) - kControlGap : 480 - kScreenMargin;
  // Each line fitted to the room, then both drawn at the smaller line's size.
  for (platform::Text* line : {&puzzle, &settings}) {
    fitRow({{line, line->width()}}, kScreenMargin - x, right - x);
  }
  const double shared = std::min(puzzle.xScale(), settings.xScale());
  for (platform::Text* line : {&puzzle, &settings}) line->setScale(shared);
  lowerUnder(*settingscaption_, *settingsbutton_, puzzle.y() + inkReach(puzzle).top,
             settings.y() + inkReach(settings).bottom);
  // Lines whose letters would meet move apart, the lower one down as far as the screen's foot
  // leaves room; what is still missing they shrink alike, about their own places.
  double missing =
      inkReach(puzzle).bottom + kControlGap - (settings.y() + inkReach(settings).top - puzzle.y());
  if (missing > 0) {
    const double foot = settingscaption_->y() + settings.y() + inkReach(settings).bottom;
    const double down = std::clamp(320 - kControlGap - foot, 0.0, missing);
    settings.setY(settings.y() + down);
    missing -= down;
  }
  if (missing > 0) {
    const double reach = inkReach(puzzle).bottom - inkReach(settings).top;
    const double factor =
        std::max((reach - missing) / reach,
                 std::min(1.0, kSmallestTextSize / (puzzle.fontSize() * puzzle.yScale())));
    for (platform::Text* line : {&puzzle, &settings}) {
      line->setScale(line->xScale() * factor, line->yScale() * factor);
    }
  }

  fitRow({{savetext_.get(), savetext_->width()}}, kScreenMargin, 480 - kScreenMargin);
  lowerUnder(*savetext_, *savearrow_, inkReach(*savetext_).top, inkReach(*savetext_).bottom);
}

// Lowers the object where its letters, reaching from top to foot about its place, would meet
// the button above it; never past the screen's foot.
void TitleScene::lowerUnder(platform::DisplayObject& object, const platform::DisplayObject& button,
                            double top, double foot) {
  const double lower = std::min(std::max(0.0, footEdge(button) + kControlGap - (object.y() + top)),
                                320 - kControlGap - (object.y() + foot));
  if (lower > 0) object.setY(object.y() + lower);
}

// The panel's row under the tiles reads as three pairs: the count before the word for pieces,
// and each state a space after its caption (before it in Arabic). The captions keep their
// places; the row shrinks as one, so every word of it keeps its size beside the others, until
// the pairs stand clearly apart inside the screen, and its letters fit between the tiles and
// what stands under the row, moved up or down as little as they need.
void TitleScene::layoutPanelRow() {
  const auto widest = [&](const platform::Text& shown, const std::vector<std::string>& words) {
    double width = 0;
    for (const std::string& word : words) {
      width = std::max(width,
                       platform::measureText(runtime_, word, {shown.font(), shown.fontSize(), {}}));
    }
    return width;
  };
  const std::vector<std::string> onOffWords = {onOff(true), onOff(false)};
  std::vector<std::string> counts;
  for (int count : kPieceCounts) counts.push_back(std::to_string(count));

  const bool stateFirst = shell::session(runtime_).language == shell::Language::kAr;
  struct Pair {
    platform::Text* caption;
    platform::Text* word;
    const std::vector<std::string>* words;
    double wordWidth;
    bool wordFirst;
    // Where the pair reaches from the caption's anchor at full size, and the space in it.
    double left = 0, right = 0, space = 0;
  };
  std::array<Pair, 3> pairs = {
      {{piecestext_.get(), piecescount_.get(), &counts, widest(*piecescount_, counts), true},
       {backhelptext_.get(), backhelpstate_.get(), &onOffWords, widest(*backhelpstate_, onOffWords),
        stateFirst},
       {outlinetext_.get(), outlinestate_.get(), &onOffWords, widest(*outlinestate_, onOffWords),
        stateFirst}}};
  // A space is three tenths of the caption's size; pairs stand at least three spaces apart.
  constexpr double kSpace = 0.3, kPairGap = 3;
  // How far the row's letters reach above and below its line at full size.
  double up = 0, down = 0;
  for (Pair& p : pairs) {
    const Reach ink = inkReach(*p.caption);
    p.space = kSpace * p.caption->fontSize();
    p.left = -ink.left + (p.wordFirst ? p.space + p.wordWidth : 0);
    p.right = ink.right + (p.wordFirst ? 0 : p.space + p.wordWidth);
    up = std::max(up, -ink.top);
    down = std::max(down, ink.bottom);
    // Every word it may come to show: an Off can reach higher than an On ("Não").
    const std::string shown = p.word->text();
    for (const std::string& word : *p.words) {
      p.word->setText(word);
      up = std::max(up, -inkReach(*p.word).top);
      down = std::max(down, inkReach(*p.word).bottom);
    }
    p.word->setText(shown);
  }
  // Between the tiles and the tops of the plates and buttons shown under the row.
  const double roomTop = footEdge(*piecestile_) + 1;
  double roomFoot = 320;
  if (!otherapp_) roomFoot = topEdge(*parentsbutton_);
  if (noticeson_) {
    roomFoot = std::min({roomFoot, topEdge(*noticebanner_), topEdge(*cancelbutton_)});
  }
  roomFoot -= 1;

  double scale = 1;
  const auto limit = [&](double room, double reach) {
    if (reach > 0) scale = std::min(scale, std::max(room, 0.0) / reach);
  };
  limit(pairs.front().caption->x() - kScreenMargin, pairs.front().left);
  limit(480 - kScreenMargin - pairs.back().caption->x(), pairs.back().right);
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    limit(pairs[i + 1].caption->x() - pairs[i].caption->x(),
          pairs[i].right + kPairGap * pairs[i].space + pairs[i + 1].left);
  }
  limit(roomFoot - roomTop, up + down);
  double smallest = 0;
  for (const Pair& p : pairs) {
    smallest = std::max({smallest, kSmallestTextSize / p.caption->fontSize(),
                         kSmallestTextSize / p.word->fontSize()});
  }
  scale = std::max(scale, std::min(1.0, smallest));

  const double y = std::clamp(pairs.front().caption->y(), roomTop + up * scale,
                              std::max(roomTop + up * scale, roomFoot - down * scale));
  for (Pair& p : pairs) {
    p.caption->setScale(scale);
    p.word->setScale(scale);
    const Reach ink = inkReach(*p.caption);
    // The word's side that faces its caption stays put as it changes.
    p.word->setAnchor(p.wordFirst ? 1 : 0, 0.5);
    p.word->setPosition(
        p.caption->x() + (p.wordFirst ? ink.left - p.space * scale : ink.right + p.space * scale),
        y);
    p.caption->setY(y);
  }
}

std::shared_ptr<platform::Image> TitleScene::image(std::string file, double width, double height,
                                                   std::string name, double x, double y,
                                                   double scale) {
  // Never drawn larger than that, so a picture drawn small takes a smaller twin.
  auto made = runtime_.newImage(file, width, height, titlegroup_.get(), scale);
  made->name = std::move(name);
  made->setPosition(x, y);
  made->setScale(scale);
  return made;
}

std::shared_ptr<platform::Text> TitleScene::text(std::string content, std::string font, double size,
                                                 Tint colour, std::string name, double x,
                                                 double y) {
  auto made = platform::newText(runtime_, std::move(content), {std::move(font), size, colour},
                                titlegroup_.get());
  made->name = std::move(name);
  made->setPosition(x, y);
  return made;
}

}  // namespace quindle::scenes::title
