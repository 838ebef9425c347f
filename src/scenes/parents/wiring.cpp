// What each control answers, and which of them answer in which store flavour, attached in a
// fixed order.
#include <cstddef>

#include "scenes/parents/page.h"

namespace quindle::scenes::parents {

void ParentsPage::defineListeners() {
  listenforback_.set(runtime_, [this](const platform::FrameEvent&) { listenforback(); });
  // The back button keeps its pressed look while the page leaves.
  constexpr double kBackLeavingAlpha = 0.5;
  define(back_, kBackLeavingAlpha, [this] { backtomain(); });
  define(ratebutton_, [this] { ratelink(); });
  define(webbutton_, [this] { weblink(); });
  for (int k = 1; k <= 6; ++k) {
    define(merrow_[static_cast<std::size_t>(k - 1)], [this, k] { merrowtouched(k); });
  }
  if (nookapp_ || otherapp_) {
    define(moremerrow_, [this] { appslinknook(); });
  } else {
    define(moremerrow_, [this] { appslink(); });
  }
  // The illustrator's site is the same in every flavour.
  define(textObject3_, [this] { appslink2(); });
  define(gplusbutton_, [this] { gpluslink(); });
}

void ParentsPage::wire() {
  if (showsGooglePlus()) gplusbutton_.attach();
  listenforback_.attach();
  back_.attach();
  // Without a store there is nothing to rate, and the rate control does not even look pressed.
  if (!otherapp_) ratebutton_.attach();
  // Hidden without a store, so it takes no touches there.
  webbutton_.attach();
  // Only the Nook flavour shows the maker's apps on the page.
  if (nookapp_) {
    for (Control& picture : merrow_) picture.attach();
  }
  moremerrow_.attach();
  textObject3_.attach();
}

}  // namespace quindle::scenes::parents
