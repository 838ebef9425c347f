/*
 * Draws modal alerts over the game and passes links, store pages and quit requests on to the
 * system. showAlert trims the buttons, appends the alert to alerts_ and has build lay out its
 * panel; the last entry is the topmost. A button's release, the Back key and a scripted answer
 * taken in frame work meet in close, which takes the alert down before its listener hears the
 * outcome. Store pages go through openUrl and so meet the same link policy as other links. The key
 * filter and frame work registered at construction last until the destructor.
 */
#include "platform/services/native.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/config.h"
#include "platform/runtime.h"
#include "platform/services/ascii.h"
#include "platform/services/files.h"
#include "platform/services/links.h"
#include "platform/text/text.h"

namespace quindle::platform {

namespace {

// Must not exceed the size of GameIdentity::alertButtonColours, since build indexes that array by
// button.
constexpr std::size_t kMostButtons = 3;
constexpr double kNarrowestPanel = 300;
constexpr double kWidestPanel = 420;
constexpr double kPadding = 20;
constexpr double kRadius = 22;
constexpr double kBorder = 4;
constexpr double kGap = 12;
constexpr double kRowButtonHeight = 44;
constexpr double kStackedButtonHeight = 38;
constexpr double kButtonDepth = 4;
constexpr double kButtonTextMargin = 18;
constexpr double kTitleLine = 27;
constexpr double kMessageLine = 20;
constexpr double kPopInMs = 150;
constexpr double kBackdropAlpha = 0.45;

const TextStyle kTitleStyle{std::string(kSystemFontBold), 20, {0.29, 0.2, 0.5}};
const TextStyle kMessageStyle{std::string(kSystemFont), 15, {0.27, 0.27, 0.33}};
const TextStyle kButtonStyle{std::string(kSystemFontBold), 17, {1, 1, 1}};

Rgba rgba(const Tint& c, double alpha = 1) {
  return {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(alpha)};
}

// A rounded box drawn at the screen's density, with a border of its own colour.
PixelImage roundedBox(double w, double h, double radius, double border, Rgba fill, Rgba edge,
                      double scale) {
  // Even a box that rounds to nothing gets one pixel each way.
  const int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
  PixelImage out(pw, ph);
  // Half the sides of the rectangle left when the radius is taken off all round. A button 44 high
  // with radius 22 has halfH 0, so its ends are half circles.
  const double halfW = w / 2 - radius, halfH = h / 2 - radius;
  for (int j = 0; j < ph; ++j) {
    for (int i = 0; i < pw; ++i) {
      // Position of the pixel's centre, in units from the middle of the box: at scale 2, pixel 0
      // of a box 300 wide lies at 0.25 - 150 = -149.75.
      const double x = (i + 0.5) / scale - w / 2, y = (j + 0.5) / scale - h / 2;
      const double dx = std::max(std::abs(x) - halfW, 0.0), dy = std::max(std::abs(y) - halfH, 0.0);
      // Distance past the edge, in pixels: negative inside.
      const double d = (std::hypot(dx, dy) - radius) * scale;
      // Coverage fades over one pixel to smooth the edge: d = -0.5 gives 1, d = 0 gives 0.5 and d
      // = 0.5 gives 0.
      const double outer = std::clamp(0.5 - d, 0.0, 1.0);
      if (outer <= 0) continue;
      // The share of fill against edge colour, the same ramp moved inwards by the border. A border
      // of 4 at scale 2 is 8 pixels, so the fill is full from d = -8.5 inwards and absent from d =
      // -7.5 outwards.
      const double inner = std::clamp(0.5 - d - border * scale, 0.0, 1.0);
      auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a * (1 - inner) + b * inner));
      };
      // Coverage goes into the alpha alone; the colour channels are not multiplied by it.
      out.set(i, j,
              {mix(edge.r, fill.r), mix(edge.g, fill.g), mix(edge.b, fill.b),
               static_cast<std::uint8_t>(std::lround(mix(edge.a, fill.a) * outer))});
    }
  }
  return out;
}

// The event log's form of an alert: title "Quit?" with buttons "Yes" and "No" gives "alert Quit? |
// Yes | No".
std::string logLine(const std::string& title, const std::vector<std::string>& buttons) {
  std::string line = "alert " + title;
  for (const auto& b : buttons) line += " | " + b;
  return line;
}

// The code is appended to the store page's address, so with letters and digits alone it cannot add
// a path, a query or an escape there.
bool isProductCode(std::string_view code) {
  return !code.empty() && code.size() <= 32 &&
         std::all_of(code.begin(), code.end(), isAsciiAlphanumeric);
}

}  // namespace

// Shared by alerts_ and whoever is closing it; the touch listeners hold it weakly, because the
// group it owns owns them in turn. labels is filled before build and buttons by it, in the same
// order: index i is button number i + 1.
struct Native::Alert {
  std::shared_ptr<Group> group;
  std::shared_ptr<Group> panel;
  std::vector<std::shared_ptr<Group>> buttons;
  std::vector<std::string> labels;
  AlertListener onComplete;
  // The touch that began on this alert; touches that began before it go on beneath.
  std::optional<long long> touch;
  bool closed = false;
};

Native::Native(Runtime& runtime) : runtime_(runtime) {
  keyFilter_ = runtime_.addKeyFilter([this](const KeyEvent& key) { return onKey(key); });
  // Scripted answers are taken one a frame, by the topmost alert.
  frameWork_ = runtime_.addFrameWork([this](const FrameEvent&) {
    // Tested before the pop, so a scripted answer stays queued until an alert is there to take it.
    if (alerts_.empty()) return;
    if (auto value = runtime_.popScriptedAnswer()) answer(alerts_.back(), *value);
  });
}

// Both registrations capture this and so must go with it. Alerts still up are removed without
// their listeners being called.
Native::~Native() {
  runtime_.removeKeyFilter(keyFilter_);
  runtime_.removeFrameWork(frameWork_);
  for (const auto& alert : alerts_) alert->group->removeSelf();
}

Native& native(Runtime& runtime) { return runtime.service<Native>(); }

void Native::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                       AlertListener onComplete) {
  if (buttons.empty()) buttons.push_back("OK");
  if (buttons.size() > kMostButtons) {
    std::fprintf(stderr, "native: an alert shows at most %zu buttons; %s has %zu\n", kMostButtons,
                 quotedForLog(title).c_str(), buttons.size());
    buttons.resize(kMostButtons);
  }
  // Recorded after the default and the limit are applied, so the log shows the buttons the player
  // gets.
  runtime_.log().record(logLine(title, buttons));
  auto alert = std::make_shared<Alert>();
  alert->labels = std::move(buttons);
  // Heard in the visit that asked, and not at all once that visit is over.
  if (onComplete) {
    // A visit that has gone and a visit that never was both lock to null; asked tells them apart.
    // An alert shown outside a visit is still heard, while one whose visit has ended stays silent.
    alert->onComplete = [this, visit = std::weak_ptr<Visit>(runtime_.currentVisit()),
                         asked = runtime_.currentVisit() != nullptr,
                         listener = std::move(onComplete)](const AlertOutcome& outcome) {
      VisitRef v = visit.lock();
      if (asked && (!v || v->ended())) return;
      // The listener runs inside the visit that asked, not in whichever is current when the alert
      // closes.
      auto scope = runtime_.enterVisit(std::move(v));
      listener(outcome);
    };
  }
  // Has to come before build, which takes its weak reference from alerts_.back().
  alerts_.push_back(alert);
  // The panel is the overlay's, whoever asked for it. A touch under way stays the game's.
  auto outside = runtime_.enterVisit(nullptr);
  build(*alert, title, message);
}

void Native::build(Alert& alert, const std::string& title, const std::string& message) {
  Renderer& renderer = runtime_.renderer();
  const double scale = runtime_.scaleFactor();
  // Judged from title and message together, without the labels; it decides both the side the
  // message starts from and the order of buttons in a row.
  const bool rtl = isRightToLeft(title + "\n" + message);
  const std::weak_ptr<Alert> weak = alerts_.back();

  alert.group = runtime_.newGroup(&runtime_.overlay());
  alert.group->name = "alert";

  // The backdrop dims the game and holds every touch that begins while the alert is up.
  auto backdrop = runtime_.newImage(
      renderer.textures().makeTexture(PixelImage(1, 1, {255, 255, 255, 255})), {0, 0, 1, 1},
      4 * BuildConfig::contentWidth, 4 * BuildConfig::contentHeight, alert.group.get());
  backdrop->setTint(0.05, 0.03, 0.12);
  backdrop->setPosition(BuildConfig::contentWidth / 2.0, BuildConfig::contentHeight / 2.0);
  backdrop->setAlpha(0.01);
  backdrop->name = "alert-backdrop";
  // Claims just the touch noted on the alert, through to its end; for other ids it returns false.
  // Once the alert is closed it claims nothing.
  backdrop->addTouchListener([weak](const TouchEvent& e) {
    auto a = weak.lock();
    if (!a || a->closed) return false;
    if (e.phase == TouchPhase::began) a->touch = e.id;
    return a->touch == e.id;
  });
  runtime_.transition(backdrop, {.timeMs = kPopInMs, .alpha = kBackdropAlpha});

  double widest = 0;
  for (const auto& label : alert.labels) {
    widest = std::max(widest, measureText(runtime_, label, kButtonStyle) + 2 * kButtonTextMargin);
  }
  const auto count = static_cast<double>(alert.labels.size());
  // As wide as its longest line wants, within bounds that keep it a panel on the screen.
  const double wanted = std::max({measureText(runtime_, title, kTitleStyle),
                                  measureText(runtime_, message, kMessageStyle),
                                  widest * count + kGap * (count - 1)});
  // Two buttons with labels 60 wide need 96 each, 204 with the gap; if the text is shorter, 204 +
  // 40 is raised to 300, which leaves 260 inside.
  const double panelW = std::clamp(wanted + 2 * kPadding, kNarrowestPanel, kWidestPanel);
  const double inner = panelW - 2 * kPadding;
  const auto titleLines = wrapText(runtime_, title, kTitleStyle, inner);
  const auto messageLines = message.empty() ? std::vector<std::string>{}
                                            : wrapText(runtime_, message, kMessageStyle, inner);
  // Buttons share one width, so the widest label decides for all. Three that need 130 want 414,
  // more than the 380 inside the widest panel, and are stacked.
  const bool row = widest * count + kGap * (count - 1) <= inner;
  const double buttonH = row ? kRowButtonHeight : kStackedButtonHeight;
  const double buttonW = row ? (inner - kGap * (count - 1)) / count : inner;
  // Stacked buttons stand 8 apart, of which the depth below each takes 4. Three take 3 * 38 + 2 *
  // 8 = 130.
  const double buttonsH = row ? buttonH : count * buttonH + (count - 1) * (kGap - 4);

  const double textH =
      static_cast<double>(titleLines.size()) * kTitleLine +
      (messageLines.empty() ? 0 : 6 + static_cast<double>(messageLines.size()) * kMessageLine);
  // The 6 above the message and the 18 above the buttons are added again as y moves down below;
  // change them in both places. One line each of title and message over a row gives 20 + 53 + 18 +
  // 44 + 4 + 20 = 159.
  const double panelH = kPadding + textH + 18 + buttonsH + kButtonDepth + kPadding;

  alert.panel = runtime_.newGroup(alert.group.get());
  alert.panel->name = "alert-panel";
  alert.panel->setPosition(BuildConfig::contentWidth / 2.0, BuildConfig::contentHeight / 2.0);
  const double top = -panelH / 2;

  // Makes an image not yet in any group; the order of the inserts below decides what lies on top.
  auto box = [&](double w, double h, double radius, double border, Rgba fill, Rgba edge) {
    auto texture = renderer.textures().makeTexture(
        roundedBox(w, h, radius, border, fill, edge, scale), TextureCache::Pixels::drop);
    const double tw = texture ? texture->width() : 0, th = texture ? texture->height() : 0;
    return runtime_.newImage(texture, {0, 0, tw, th}, w, h, nullptr);
  };

  auto shadow = box(panelW, panelH, kRadius, 0, {0, 0, 0, 70}, {0, 0, 0, 70});
  shadow->setPosition(0, 5);
  alert.panel->insert(shadow);
  auto card = box(panelW, panelH, kRadius, kBorder, rgba({1, 0.98, 0.9}), rgba({1, 0.76, 0.25}));
  alert.panel->insert(card);

  // Lines of one paragraph: the title's all centred, a message's centred when one, else from the
  // side where reading starts.
  auto placeLines = [&](const std::vector<std::string>& lines, const TextStyle& style, double lineH,
                        double y, bool title) {
    // y is the top of the next line while each text is placed by its middle; the value returned is
    // the top of whatever follows the paragraph.
    const bool centred = title || lines.size() == 1;
    for (const auto& line : lines) {
      auto text = newText(runtime_, line, style, alert.panel.get());
      text->setAnchor(centred ? 0.5 : (rtl ? 1 : 0), 0.5);
      text->setPosition(centred ? 0 : (rtl ? inner / 2 : -inner / 2), y + lineH / 2);
      y += lineH;
    }
    return y;
  };
  double y = placeLines(titleLines, kTitleStyle, kTitleLine, top + kPadding, true);
  if (!messageLines.empty()) {
    y = placeLines(messageLines, kMessageStyle, kMessageLine, y + 6, false);
  }
  y += 18;

  for (std::size_t i = 0; i < alert.labels.size(); ++i) {
    const auto k = static_cast<double>(i);
    // In a row the first button stands where reading starts.
    const double slot = rtl ? count - 1 - k : k;
    // With 260 inside, two buttons are 124 wide and stand at -68 and 68; right to left, the first
    // takes 68.
    const double cx = row ? -inner / 2 + buttonW / 2 + slot * (buttonW + kGap) : 0;
    const double cy = row ? y + buttonH / 2 : y + buttonH / 2 + k * (buttonH + kGap - 4);
    const Tint colour = runtime_.identity().alertButtonColours[i];
    // A darker copy set lower, showing beneath the face as the button's thickness.
    auto depth = box(buttonW, buttonH, buttonH / 2, 0,
                     rgba({colour.r * 0.7, colour.g * 0.7, colour.b * 0.7}),
                     rgba({colour.r * 0.7, colour.g * 0.7, colour.b * 0.7}));
    depth->setPosition(cx, cy + kButtonDepth);
    alert.panel->insert(depth);

    auto button = runtime_.newGroup(alert.panel.get());
    button->name = "alert-button-" + std::to_string(i + 1);
    button->setPosition(cx, cy);
    // The border is the colour lightened towards white: a channel of 0.5 becomes 0.575, and 1
    // stays 1.
    auto face = box(buttonW, buttonH, buttonH / 2, 2.5, rgba(colour),
                    rgba({colour.r * 0.85 + 0.15, colour.g * 0.85 + 0.15, colour.b * 0.85 + 0.15}));
    button->insert(face);
    auto label = newText(runtime_, alert.labels[i], kButtonStyle, button.get());
    label->setPosition(0, -1);
    // A label that a stacked button still cannot hold is made smaller to fit.
    const double room = buttonW - kButtonTextMargin;
    if (label->width() > room) label->setScale(room / label->width());
    alert.buttons.push_back(button);

    const int number = static_cast<int>(i) + 1;
    const std::weak_ptr<Group> weakButton = button;
    const std::weak_ptr<Image> weakFace = face;
    // Held by pointer so that the state lasts from one event to the next; the listener's own
    // captures are constant.
    auto pressed = std::make_shared<bool>(false);
    button->addTouchListener(
        [this, weak, weakButton, weakFace, number, pressed, cx, cy](const TouchEvent& e) {
          auto a = weak.lock();
          auto b = weakButton.lock();
          auto f = weakFace.lock();
          if (!a || a->closed || !b || !f) return false;
          auto look = [&](bool down) {
            // A pressed button sinks by half its depth, 2 units, and darkens.
            b->setPosition(cx, cy + (down ? kButtonDepth / 2 : 0));
            const double shade = down ? 0.85 : 1;
            f->setTint(shade, shade, shade);
          };
          // Tested afresh for each event: sliding off lifts the button, sliding back presses it
          // again, and a release outside chooses nothing.
          const bool inside = f->hitsLocal(f->contentToLocal({e.x, e.y}));
          switch (e.phase) {
            case TouchPhase::began:
              // The backdrop's listener reads this id too, so it also claims the later events of
              // this touch that reach it.
              a->touch = e.id;
              *pressed = true;
              runtime_.setFocus(b, e.id);
              look(true);
              break;
            case TouchPhase::moved:
              look(*pressed && inside);
              break;
            case TouchPhase::ended:
              look(false);
              if (*pressed && inside) close(a, {AlertOutcome::Action::clicked, number});
              *pressed = false;
              break;
            case TouchPhase::cancelled:
              look(false);
              *pressed = false;
              break;
          }
          return true;
        });
  }

  alert.panel->setScale(0.85);
  runtime_.transition(alert.panel, {.timeMs = kPopInMs, .xScale = 1.0, .yScale = 1.0});
}

// Numbers from 1, as in AlertOutcome; no value without an alert or for a number it lacks. The
// button group's origin is its centre, so its local zero is the point wanted.
std::optional<Point> Native::alertButtonCentre(int button) const {
  if (alerts_.empty() || button < 1) return std::nullopt;
  const auto& buttons = alerts_.back()->buttons;
  if (static_cast<std::size_t>(button) > buttons.size()) return std::nullopt;
  return buttons[static_cast<std::size_t>(button) - 1]->localToContent({0, 0});
}

void Native::close(std::shared_ptr<Alert> alert, AlertOutcome outcome) {
  // Makes a second close harmless, so the listener is called at most once.
  if (alert->closed) return;
  // Set before the group goes, since the touch listeners check it and then let touches pass.
  alert->closed = true;
  std::erase(alerts_, alert);
  alert->group->removeSelf();
  // The listener may open the next alert itself.
  if (auto listener = std::move(alert->onComplete)) listener(outcome);
}

// A number that matches no button puts the alert away: with two buttons, 2 clicks the second,
// while 0 or 3 cancels.
void Native::answer(const std::shared_ptr<Alert>& alert, int value) {
  if (value >= 1 && static_cast<std::size_t>(value) <= alert->labels.size()) {
    close(alert, {AlertOutcome::Action::clicked, value});
  } else {
    close(alert, {AlertOutcome::Action::cancelled, 0});
  }
}

bool Native::onKey(const KeyEvent& key) {
  if (key.name != "back") return false;
  // By the release the alert may be gone from alerts_, so the press leaves a flag. A release whose
  // press closed no alert passes on to the game.
  if (key.phase == KeyPhase::up) {
    // The release of the press that put an alert away is the alert's too.
    const bool swallow = swallowBackUp_;
    swallowBackUp_ = false;
    return swallow;
  }
  if (alerts_.empty()) return false;
  swallowBackUp_ = true;
  close(alerts_.back(), {AlertOutcome::Action::cancelled, 0});
  return true;
}

void Native::requestExit() { runtime_.requestQuit(); }

bool Native::openUrl(std::string_view url) {
  // Checked here as well as in openLink, so a refused link never reaches the event log.
  if (!passesLinkPolicy(url)) return false;
  // Noted before the headless test, so scripted and played runs log the same line. In a headless
  // run true means no more than that the link was allowed; opener_ is not called.
  runtime_.log().record("link " + std::string(url));
  // Scripted runs and tests only note the link.
  if (runtime_.headless()) return true;
  return openLink(url, opener_);
}

bool Native::showStorePopup(std::string_view productCode) {
  if (!isProductCode(productCode)) {
    std::fprintf(stderr, "native: refused the store product %s\n",
                 quotedForLog(productCode).c_str());
    return false;
  }
  return openUrl(runtime_.identity().storePageOfProduct + std::string(productCode));
}

// Returns false on each call, but the message appears once for this object, however often the game
// asks.
bool Native::showRatingPrompt() {
  if (!toldNoRatingPrompt_) {
    toldNoRatingPrompt_ = true;
    std::fprintf(stderr, "native: this platform has no rating prompt of its own\n");
  }
  return false;
}

}  // namespace quindle::platform
