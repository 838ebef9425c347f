// Building the parents' page: what it shows, where, and how that differs by language and store.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/services/sound.h"
#include "scenes/parents/page.h"
#include "scenes/textutil.h"
#include "shell/globals.h"

namespace quindle::scenes::parents {

using platform::DisplayRef;
using platform::Tint;
using shell::TextKey;

namespace {

constexpr Tint kCream = {0.996, 0.988, 0.965};
constexpr Tint kCoral = {0.933, 0.49, 0.486};

// The sizes that keep each language's texts on the page. The English rate control is an image.
struct FontSizes {
  double moremerrow, textObject3, ratebutton, webbutton;
};
constexpr std::array<FontSizes, shell::kLanguageCount> kFontSizes = {{
    {22, 22, 0, 22},   // en
    {19, 22, 26, 22},  // fr
    {22, 22, 24, 22},  // it
    {22, 22, 26, 19},  // de
    {19, 22, 26, 22},  // es
    {20, 22, 26, 22},  // pt
    {19, 22, 32, 22},  // zh-Hans
    {19, 22, 32, 22},  // zh-Hant
    {18, 22, 24, 15},  // ja
    {22, 22, 26, 18},  // ko
    {22, 22, 26, 22},  // sv
    {22, 22, 32, 22},  // da
    {22, 22, 26, 22},  // nl
    {22, 22, 26, 22},  // nb
    {20, 22, 32, 18},  // fi
    {16, 18, 18, 13},  // ru
    {22, 22, 32, 22},  // ar
}};

struct Picture {
  std::string_view file;
  double x, y;
};
// Five in a row; the sixth stands below the row's right end, where a sixth in the row would
// leave the screen.
constexpr std::array<Picture, 6> kMerrowPictures = {{
    {"ad1pic2.png", 38, 83},
    {"ad3pic2.png", 138, 83},
    {"ad5pic2.png", 238, 83},
    {"ad6pic2.png", 338, 83},
    {"ad7pic2.png", 438, 83},
    {"ad8pic2.png", 458, 160},
}};
constexpr double kPictureWidth = 105, kPictureHeight = 88, kPictureScale = 0.8;

}  // namespace

ParentsPage::ParentsPage(platform::Runtime& runtime, PageFlavour flavour)
    : runtime_(runtime),
      flavour_(flavour),
      googleapp_(flavour.store == shell::StoreFlavour::kGoogle),
      nookapp_(flavour.store == shell::StoreFlavour::kNook),
      otherapp_(flavour.store == shell::StoreFlavour::kOther) {
  buttonsound_ = runtime_.service<platform::Sound>().load("button.wav");
  creditsgroup_ = runtime_.newGroup();
  creditsgroup_->name = std::string(kSceneName);
  makeObjects();
  stackObjects();
  makeGooglePlusButton();
  fitTexts();
  defineListeners();
  wire();
}

std::shared_ptr<platform::Text> ParentsPage::makeText(std::string_view name, std::string_view text,
                                                      std::string_view font, double size,
                                                      Tint colour, double x, double y) {
  auto made = platform::newText(runtime_, std::string(text), {std::string(font), size, colour},
                                creditsgroup_.get());
  made->name = std::string(name);
  made->setPosition(x, y);
  return made;
}

// The credit lines stand 15 apart. The print face sets a line 19 high at their size; a face
// standing in for other letters (Cyrillic, Arabic, kana) sets it taller, and its lines would
// run into each other, so all three shrink alike, never below three quarters. Where the letters
// of two lines would still meet (accents, the dots of Arabic, Han forms), the outer lines move
// out from the middle one just enough.
void ParentsPage::fitCreditLines() {
  constexpr double kPrintLineHeight = 19, kSmallest = 0.75, kLetterGap = 1;
  double tallest = 0;
  for (const auto& line : {producedby_, illustratedby_, fullcredits_}) {
    tallest = std::max(tallest, line->height());
  }
  if (tallest > kPrintLineHeight) {
    const double factor = std::max(kSmallest, kPrintLineHeight / tallest);
    for (const auto& line : {producedby_, illustratedby_, fullcredits_}) {
      line->setFontSize(line->fontSize() * factor);
    }
  }
  // How far the upper line's letters reach below its place and the lower's above its own.
  const auto overlap = [&](const platform::Text& upper, const platform::Text& lower) {
    const double below = upper.inkBox().y + upper.inkBox().h - upper.height() / 2;
    const double above = lower.height() / 2 - lower.inkBox().y;
    return below + above + kLetterGap - (lower.y() - upper.y());
  };
  const double up = overlap(*producedby_, *illustratedby_);
  const double down = overlap(*illustratedby_, *fullcredits_);
  if (up > 0) producedby_->setY(producedby_->y() - up);
  if (down > 0) fullcredits_->setY(fullcredits_->y() + down);
}

// A text too long for its room is drawn smaller about its place, as on the title: the two link
// texts level with the back button keep clear of it, the credit lines clear of the Google+
// button where it shows (all three alike), every other text inside the screen.
void ParentsPage::fitTexts() {
  constexpr double kGap = 4;
  const auto rightEdge = [](const platform::DisplayObject& o) {
    return o.x() + o.width() * o.xScale() / 2;
  };
  const auto leftEdge = [](const platform::DisplayObject& o) {
    return o.x() - o.width() * o.xScale() / 2;
  };
  for (const Control* link : {&moremerrow_, &textObject3_}) {
    fitRow({{link->object().get(), link->object()->width()}}, rightEdge(*back_.object()) + kGap,
           480 - kScreenMargin);
  }
  for (const auto& text : {ratebutton_.object(), webbutton_.object()}) {
    fitRow({{text.get(), text->width()}}, kScreenMargin, 480 - kScreenMargin);
  }
  const double creditsRight =
      showsGooglePlus() ? leftEdge(*gplusbutton_.object()) - kGap : 480 - kScreenMargin;
  double smallest = 1;
  for (const auto& line : {producedby_, illustratedby_, fullcredits_}) {
    fitRow({{line.get(), line->width()}}, kScreenMargin, creditsRight);
    smallest = std::min(smallest, line->xScale());
  }
  for (const auto& line : {producedby_, illustratedby_, fullcredits_}) line->setScale(smallest);
}

std::shared_ptr<platform::Image> ParentsPage::makeImage(std::string_view name,
                                                        std::string_view file, double width,
                                                        double height, double x, double y,
                                                        platform::Group* parent) {
  auto made = runtime_.newImage(file, width, height, parent);
  made->name = std::string(name);
  made->setPosition(x, y);
  return made;
}

void ParentsPage::makeObjects() {
  const shell::Session& session = shell::session(runtime_);
  const FontSizes& sizes = kFontSizes[static_cast<std::size_t>(session.language)];
  constexpr double tf = shell::textfactor;

  creditsbackground_ =
      makeImage("creditsbackground", "creditspage.jpg", 693, 360, -106.5, -20, creditsgroup_.get());
  creditsbackground_->setAnchor(0, 0);

  moremerrow_.setObject(makeText("moremerrow", session.text(TextKey::kMoreApps), kCoolvetica,
                                 sizes.moremerrow, kWhite, 245, 130 + tf));
  textObject3_.setObject(makeText("textObject3", session.text(TextKey::kMoreArt), kCoolvetica,
                                  sizes.textObject3, kCoral, 245, 169 + tf));

  const double rateY = (nookapp_ ? 20 : 80) + tf;
  if (session.language == shell::Language::kEn) {
    auto image =
        makeImage("ratebutton", "ratebutton.png", 355, 58, 253, rateY, creditsgroup_.get());
    image->setScale(0.95);
    ratebutton_.setObject(image);
  } else {
    ratebutton_.setObject(makeText("ratebutton", session.text(TextKey::kPleaseRate), kCoolvetica,
                                   sizes.ratebutton, kWhite, 253, rateY));
  }

  webbutton_.setObject(makeText("webbutton", session.text(TextKey::kVisitWebsite), kPrintBold,
                                sizes.webbutton, kWhite, 243, 220));
  back_.setObject(makeImage("back", "backbutton.png", 63, 63, 38, nookapp_ || otherapp_ ? 154 : 155,
                            creditsgroup_.get()));

  producedby_ =
      makeText("producedby", session.text(TextKey::kProducedBy), kPrintBold, 16, kCream, 240, 255);
  illustratedby_ = makeText("illustratedby", session.text(TextKey::kIllustratedBy), kPrintBold, 16,
                            kCream, 240, 270);
  fullcredits_ = makeText("fullcredits", session.text(TextKey::kFullCredits), kPrintBold, 16,
                          kCream, 240, 285);
  fitCreditLines();

  // No support link without a store behind the app.
  if (otherapp_) webbutton_.object()->setAlpha(0);

  for (std::size_t i = 0; i < merrow_.size(); ++i) {
    const Picture& picture = kMerrowPictures[i];
    auto image = makeImage("merrow" + std::to_string(i + 1), picture.file, kPictureWidth,
                           kPictureHeight, picture.x, picture.y, creditsgroup_.get());
    image->setScale(kPictureScale);
    image->setAlpha(0);
    merrow_[i].setObject(image);
  }
}

void ParentsPage::stackObjects() {
  const platform::DisplayRef bottomUp[] = {
      creditsbackground_,  illustratedby_,       fullcredits_,        textObject3_.object(),
      webbutton_.object(), ratebutton_.object(), producedby_,         moremerrow_.object(),
      merrow_[0].object(), merrow_[1].object(),  merrow_[2].object(), merrow_[3].object(),
      merrow_[4].object(), merrow_[5].object(),  back_.object()};
  for (const auto& object : bottomUp) creditsgroup_->insert(object);
}

// Made outside the page's group: the scene manager takes it in on top of everything when the
// page is built.
void ParentsPage::makeGooglePlusButton() {
  auto image = makeImage("gplusbutton", "gplus.png", 60, 60, 400, 272, nullptr);
  image->setScale(0.8);
  image->setAlpha(showsGooglePlus() ? 1 : 0);
  gplusbutton_.setObject(image);
}

}  // namespace quindle::scenes::parents
