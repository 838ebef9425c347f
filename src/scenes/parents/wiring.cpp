// Which control answers in which store flavour, attached in a fixed order.
#include "scenes/parents/page.h"

namespace quindle::scenes::parents {

void ParentsPage::wire() {
  listenforback_.set(runtime_, [this](const platform::FrameEvent&) { listenforback(); });
  listenforback_.attach();
  // The back button keeps its pressed look while the page leaves.
  constexpr double kBackLeavingAlpha = 0.5;
  attach(back_, kBackLeavingAlpha, [this] { backtomain(); });
  // Without a store there is nothing to rate, and the rate control does not even look pressed.
  if (!otherapp_) attach(ratebutton_, [this] { ratelink(); });
  // Hidden without a store, so it takes no touches there.
  attach(webbutton_, [this] { weblink(); });
  if (nookapp_) {
    for (int k = 1; k <= 6; ++k) {
      attach(merrow_[static_cast<std::size_t>(k - 1)], [this, k] { merrowtouched(k); });
    }
  }
  if (nookapp_ || otherapp_) {
    attach(moremerrow_, [this] { appslinknook(); });
  } else {
    attach(moremerrow_, [this] { appslink(); });
  }
  // The illustrator's site is the same in every flavour.
  attach(textObject3_, [this] { appslink2(); });
}

}  // namespace quindle::scenes::parents
