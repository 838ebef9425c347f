#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/input.h"
#include "platform/services/links.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"
#include "platform/tree/transform.h"

namespace quindle::platform {

class Runtime;

// How an alert ended: a button was clicked (numbered from 1), or it was put away without one.
struct AlertOutcome {
  enum class Action { clicked, cancelled };
  Action action = Action::cancelled;
  int button = 0;
  bool operator==(const AlertOutcome&) const = default;
};

using AlertListener = std::function<void(const AlertOutcome&)>;

// What the game asks of the system: alerts, quitting, links, store pages and the rating prompt.
// An alert is the engine's own modal panel: the game goes on beneath it, only the panel takes
// touches, and the Back key puts it away. Scripted runs answer alerts with `answer N`, and
// alerts, links and quits go to the event log.
class Native {
 public:
  explicit Native(Runtime& runtime);
  ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Up to three buttons; with none, one "OK". The listener hears the outcome once, after the
  // panel is gone. A second alert opens above the first.
  void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                 AlertListener onComplete);
  bool alertShowing() const { return !alerts_.empty(); }
  // Where a button of the topmost alert stands, in content units.
  std::optional<Point> alertButtonCentre(int button) const;

  void requestExit();
  // Only links that the policy of links.h allows; a refused one is named on stderr.
  bool openUrl(std::string_view url);
  // Takes over the opening of allowed links from the system; an empty function gives it back.
  void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
  // A store's pop-up for one product: here the product's page in the store.
  bool showStorePopup(std::string_view productCode);
  // The system's own rating prompt. The desktop has none: says so on stderr, returns false.
  bool showRatingPrompt();

 private:
  struct Alert;
  void build(Alert& alert, const std::string& title, const std::string& message);
  // By value: the alert may be the last of the list that it is taken from.
  void close(std::shared_ptr<Alert> alert, AlertOutcome outcome);
  void answer(const std::shared_ptr<Alert>& alert, int value);
  bool onKey(const KeyEvent& key);

  Runtime& runtime_;
  std::vector<std::shared_ptr<Alert>> alerts_;
  ListenerId keyFilter_ = 0;
  ListenerId frameWork_ = 0;
  bool swallowBackUp_ = false;
  bool toldNoRatingPrompt_ = false;
  LinkOpener opener_;
};

Native& native(Runtime& runtime);

}  // namespace quindle::platform
