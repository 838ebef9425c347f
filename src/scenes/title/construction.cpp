// Building the title: what it reads from the settings box, every object with its place in each
// language and store flavour, the order they are stacked in, and the notices' fade-in.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/fonts.h"
#include "platform/sound.h"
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

constexpr std::string_view kCoolvetica = "CoolveticaRg-Regular";
constexpr std::string_view kPrintBold = "PrintBold";
constexpr Tint kWhite{1, 1, 1};
constexpr Tint kHintGrey{0.275, 0.275, 0.275};
constexpr Tint kPanelText{0.196, 0.376, 0.337};
constexpr Tint kAdvertText{0, 0.471, 0};
constexpr double kHintSize = 12;
constexpr double kPanelTextY = 225;
// The room the Parents label keeps from its plate's rim.
constexpr double kLabelRim = 14;

std::string translated(TextKey key) { return std::string(shell::text(key)); }

// A text of a row, with the widest of the words it may come to show.
struct RowItem {
  platform::DisplayObject* text;
  double widest;
};

// Shrinks texts of a row, left to right, so that neighbours keep a gap and the ends stay inside
// [left, right]: two that would touch are scaled alike, just enough. Their anchors stay put.
void fitRow(const std::vector<RowItem>& row, double left, double right, double gap = 4) {
  std::vector<double> scales(row.size(), 1);
  const auto limit = [](double& scale, double room, double width) {
    if (width > 0) scale = std::min(scale, std::max(room, 0.0) / width);
  };
  const auto reach = [](const RowItem& item, double side) {
    const auto& o = *item.text;
    return (side < 0 ? o.anchorX() : 1 - o.anchorX()) * item.widest * o.xScale();
  };
  for (std::size_t i = 0; i + 1 < row.size(); ++i) {
    double pair = 1;
    limit(pair, row[i + 1].text->x() - row[i].text->x() - gap,
          reach(row[i], 1) + reach(row[i + 1], -1));
    scales[i] = std::min(scales[i], pair);
    scales[i + 1] = std::min(scales[i + 1], pair);
  }
  limit(scales.front(), row.front().text->x() - left, reach(row.front(), -1));
  limit(scales.back(), right - row.back().text->x(), reach(row.back(), 1));
  for (std::size_t i = 0; i < row.size(); ++i) {
    auto& o = *row[i].text;
    o.setScale(o.xScale() * scales[i], o.yScale() * scales[i]);
  }
}

}  // namespace

double checkedStripPlace(std::optional<double> stored) {
  if (stored && std::isfinite(*stored) && *stored > kStripLeftLimit &&
      *stored <= kStripRightLimit) {
    return *stored;
  }
  return kStripRightLimit;
}

void preloadTitle(platform::Runtime& runtime) {
  std::vector<std::string> files{"titlepage.jpg", "puz2set.jpg", "blankpuz.jpg", "12outline.png"};
  for (int k = 1; k <= kPictureCount; ++k) files.push_back("puz" + std::to_string(k) + ".jpg");
  for (const int count : kPieceCounts) files.push_back(std::to_string(count) + "outline.png");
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
  fitTexts();
  defineListeners();
  parentsHold_.counter.attach();
  if (otherapp_) applyOtherLayout();
  wire();
}

void TitleScene::readSettings() {
  settings_ = platform::openBox(shell::kSettingsBoxName);
  storedPlace_ = checkedStripPlace(settings_->retrieveNumber("puzzleplace"));
  noticeson_ = settings_->retrieveBool("adsactive3") == true && !otherapp_;
  numberofpieces_ = shell::piececount(*settings_);
  backhelp_ = shell::settingswitch(*settings_, "backhelp");
  outline_ = shell::settingswitch(*settings_, "outline");
}

void TitleScene::buildParents() {
  const LanguageLayout& layout = languageLayout(shell::language);
  const double x = noticeson_ ? 407 : 185, y = 278;
  parentsbutton_ = image("parentscircle.png", 155, 77, "parentsbutton", x, y, 1.1);
  if (shell::language == shell::Language::kEn) {
    parentslabel_ = image("parents-button-en.png", 112, 28, "parentslabel", x, y, 0.9);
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
  noticebanner_ = image("plain-banner.png", 270, 75, "noticebanner", x, y);
  noticebanner_->setScale(1, 1.1);
  adpicture_ = image("ad1pic.jpg", 170, 144, "adpicture", x + 55, y, 0.5);
  adtext_ = image("ad1-" + std::string(shell::code(shell::language)) + ".png", 365, 163, "adtext",
                  x - 3, y - 5, 0.75);
  adtext_->setTint(kAdvertText.r, kAdvertText.g, kAdvertText.b);
  cancelbutton_ = image("cancelbutton.png", 37, 37, "cancelbutton", x - 124, y - 33, 0.6);
  for (const DisplayRef& notice : {DisplayRef(noticebanner_), DisplayRef(adpicture_),
                                   DisplayRef(adtext_), DisplayRef(cancelbutton_)}) {
    notice->setAlpha(0);
  }
}

void TitleScene::buildSettingsControls() {
  const LanguageLayout& layout = languageLayout(shell::language);
  const double x = noticeson_ ? 35 : 320, y = 270;
  settingsbutton_ = image("settingsbutton.png", 57, 58, "settingsbutton", x, y, 0.7);
  savearrow_ = image("arrowwhite.png", 63, 64, "savearrow", x - 1, y - 1, 0.8);
  savearrow_->setAlpha(0);

  settingscaption_ = newCenteredMultilineText(
      runtime_, {translated(TextKey::kPuzzle), translated(TextKey::kSettings)}, kPrintBold, 12);
  settingscaption_->name = "settingscaption";
  titlegroup_->insert(settingscaption_);
  settingscaption_->setPosition(x - 1, y + layout.captionDy);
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
  const LanguageLayout& layout = languageLayout(shell::language);
  const double y = 150;
  piecestile_ = image("puz2set.jpg", 162, 132, "piecestile", 83, y, 0.9);
  backhelptile_ = image("blankpuz.jpg", 162, 132, "backhelptile", 240, y, 0.9);
  outlinetile_ = image("blankpuz.jpg", 162, 132, "outlinetile", 397, y, 0.9);
  for (std::size_t i = 0; i < kPieceCounts.size(); ++i) {
    const std::string count = std::to_string(kPieceCounts[i]);
    countoutlines_[i] = image(count + "outline.png", 388, 320,
                              "countoutlines" + std::to_string(i + 1), 83, y, 0.37);
  }
  backhelptilepicture_ = image("puz2set.jpg", 162, 132, "backhelptilepicture", 240, y, 0.9);
  outlinetileoverlay_ = image("12outline.png", 388, 320, "outlinetileoverlay", 397, y, 0.37);

  const std::string font(kCoolvetica);
  const double size = layout.panelTextSize;
  piecestext_ = text(translated(TextKey::kPieces), font, size, kPanelText, "piecestext",
                     layout.piecesTextX, kPanelTextY);
  piecescount_ = text(std::to_string(numberofpieces_), font, layout.piecesCountSize, kPanelText,
                      "piecescount", layout.piecesCountX, kPanelTextY);
  piecestext_->setAnchor(0, 0.5);
  piecescount_->setAnchor(0, 0.5);
  backhelptext_ = text(translated(TextKey::kBackground), font, size, kPanelText, "backhelptext",
                       layout.backhelpTextX, kPanelTextY);
  backhelpstate_ = text(translated(backhelp_ ? TextKey::kOn : TextKey::kOff), font, size,
                        kPanelText, "backhelpstate", layout.backhelpStateX, kPanelTextY);
  outlinetext_ = text(translated(TextKey::kOutline), font, layout.outlineTextSize, kPanelText,
                      "outlinetext", layout.outlineTextX, kPanelTextY);
  outlinestate_ = text(translated(outline_ ? TextKey::kOn : TextKey::kOff), font, size, kPanelText,
                       "outlinestate", layout.outlineStateX, kPanelTextY);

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

// The layout's places and sizes suit the texts of every language; where a text would still
// run into its neighbour or off its plate or the screen, it is drawn smaller, never moved.
void TitleScene::fitTexts() {
  const auto widest = [&](const platform::Text& shown, const std::vector<std::string>& words) {
    double width = shown.width();
    for (const std::string& word : words) {
      width = std::max(width,
                       platform::measureText(runtime_, word, {shown.font(), shown.fontSize(), {}}));
    }
    return width;
  };
  const std::vector<std::string> onOff = {translated(TextKey::kOn), translated(TextKey::kOff)};
  std::vector<std::string> counts;
  for (int count : kPieceCounts) counts.push_back(std::to_string(count));

  // The panel's row as it reads on screen: in Arabic each state stands before its caption.
  std::vector<RowItem> row = {{piecescount_.get(), widest(*piecescount_, counts)},
                              {piecestext_.get(), piecestext_->width()},
                              {backhelptext_.get(), backhelptext_->width()},
                              {backhelpstate_.get(), widest(*backhelpstate_, onOff)},
                              {outlinetext_.get(), outlinetext_->width()},
                              {outlinestate_.get(), widest(*outlinestate_, onOff)}};
  std::sort(row.begin(), row.end(),
            [](const RowItem& a, const RowItem& b) { return a.text->x() < b.text->x(); });
  fitRow(row, 4, 476);

  // The label inside the Parents button's plate, clear of its rim. With the notices on, the
  // plate runs past the screen's right edge, which then stands for its rim.
  const double plate = parentsbutton_->width() * parentsbutton_->xScale();
  fitRow({{parentslabel_.get(), parentslabel_->width()}},
         parentsbutton_->x() - plate / 2 + kLabelRim,
         std::min(parentsbutton_->x() + plate / 2, 480.0) - kLabelRim);

  std::vector<platform::DisplayObject*> lines = {parentshint_.get(), adhint_.get(),
                                                 cancelhint_.get(), savetext_.get()};
  for (const auto& line : settingscaption_->children()) lines.push_back(line.get());
  for (platform::DisplayObject* line : lines) {
    // A caption line stands in its group, at the group's x.
    const double offset = line->parent() == settingscaption_.get() ? settingscaption_->x() : 0;
    fitRow({{line, line->width()}}, 2 - offset, 478 - offset);
  }
}

std::shared_ptr<platform::Image> TitleScene::image(std::string file, double width, double height,
                                                   std::string name, double x, double y,
                                                   double scale) {
  auto made = runtime_.newImage(file, width, height, titlegroup_.get());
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
