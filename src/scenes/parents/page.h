#pragma once

// One visit of the parents' page. Each behaviour of the page lives in its own file: the layout,
// the press pattern of its controls, what they open, the way back and the wiring.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/controls.h"
#include "scenes/parents/credits2.h"

namespace quindle::scenes::parents {

// A touchable object of the page, how it takes a press, and its listener.
struct Control {
  std::shared_ptr<platform::DisplayObject> object;
  Press press;
  TouchHook touch;
};

class ParentsPage {
 public:
  // What a visit registers goes with it, so the page needs no clean-up of its own beyond the
  // leaving steps.
  ParentsPage(platform::Runtime& runtime, PageFlavour flavour);
  ParentsPage(const ParentsPage&) = delete;
  ParentsPage& operator=(const ParentsPage&) = delete;

  // Builds the page, wires it and returns its group.
  std::shared_ptr<platform::Group> build();

 private:
  using Release = std::function<void()>;

  // layout.cpp
  void makeObjects();
  std::shared_ptr<platform::Text> makeText(std::string_view name, std::string_view text,
                                           std::string_view font, double size,
                                           platform::Tint colour, double x, double y);
  std::shared_ptr<platform::Image> makeImage(std::string_view name, std::string_view file,
                                             double width, double height, double x, double y,
                                             platform::Group* parent);
  void stackObjects();
  void fitCreditLines();
  void fitTexts();
  void makeGooglePlusButton();

  // presses.cpp
  // A control that goes back to full alpha when its release acts.
  void attach(Control& control, Release release) { attach(control, 1, std::move(release)); }
  void attach(Control& control, double releasedAlpha, Release release);
  void detach(Control& control);

  // links.cpp
  void open(std::optional<std::string_view> url);
  void ratelink();
  void weblink();
  void appslink();
  void appslink2();
  void appslinknook();
  void merrowtouched(int number);
  void gpluslink();

  // leaving.cpp
  void listenforback();
  void backtomain();
  void leave();
  void cleanSounds();

  // wiring.cpp
  void wire();

  bool showsGooglePlus() const { return googleapp_ && flavour_.googleplus; }

  platform::Runtime& runtime_;
  PageFlavour flavour_;
  bool googleapp_, nookapp_, otherapp_;

  platform::SoundHandle buttonsound_;
  std::shared_ptr<platform::Group> creditsgroup_;
  std::shared_ptr<platform::Image> creditsbackground_;
  std::shared_ptr<platform::Text> producedby_, illustratedby_, fullcredits_;
  Control moremerrow_, textObject3_, ratebutton_, webbutton_, back_, gplusbutton_;
  std::array<Control, 6> merrow_;

  FrameHook listenforback_;
  platform::TimerId leaveTimer_ = 0;
};

}  // namespace quindle::scenes::parents
