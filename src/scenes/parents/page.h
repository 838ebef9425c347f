#pragma once

// One visit of the parents' page: its objects, the controls they make and the listeners it
// attaches. Each behaviour lives in a file of its own: the building and layout, the press every
// control shares, what the controls open, the way back, and the wiring.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime.h"
#include "platform/services/sound.h"
#include "platform/text/text.h"
#include "platform/tree/display.h"
#include "scenes/controls.h"
#include "scenes/parents/credits2.h"

namespace quindle::scenes::parents {

class ParentsPage {
 public:
  // Builds the page and wires it. What a visit registers goes with it, so the page needs no
  // clean-up of its own beyond the leaving steps.
  ParentsPage(platform::Runtime& runtime, PageFlavour flavour);
  ParentsPage(const ParentsPage&) = delete;
  ParentsPage& operator=(const ParentsPage&) = delete;

  const std::shared_ptr<platform::Group>& group() const { return creditsgroup_; }

 private:
  using Release = std::function<void()>;

  // layout.cpp, with the constructor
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
  // Gives a control its press and what its release does; it answers once attached. A control
  // goes back to full alpha when its release acts, unless told otherwise.
  void define(Control& control, Release release) { define(control, 1, std::move(release)); }
  void define(Control& control, double releasedAlpha, Release release);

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
  // Gives every control and the Back key's poll their handlers; none is attached yet.
  void defineListeners();
  void wire();

  bool showsGooglePlus() const { return googleapp_ && flavour_.googleplus; }

  platform::Runtime& runtime_;
  const PageFlavour flavour_;
  const bool googleapp_, nookapp_, otherapp_;

  platform::SoundHandle buttonsound_;

  // Objects.
  std::shared_ptr<platform::Group> creditsgroup_;
  std::shared_ptr<platform::Image> creditsbackground_;
  std::shared_ptr<platform::Text> producedby_, illustratedby_, fullcredits_;

  // Controls, each with its listener.
  Control moremerrow_, textObject3_, ratebutton_, webbutton_, back_, gplusbutton_;
  std::array<Control, 6> merrow_;
  FrameHook listenforback_;
};

}  // namespace quindle::scenes::parents
