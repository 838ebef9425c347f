#include "scenes/parents/credits2.h"

#include "platform/sound.h"
#include "scenes/parents/page.h"

namespace quindle::scenes::parents {

ParentsPage::ParentsPage(platform::Runtime& runtime, PageFlavour flavour)
    : runtime_(runtime),
      flavour_(flavour),
      googleapp_(flavour.store == shell::StoreFlavour::kGoogle),
      nookapp_(flavour.store == shell::StoreFlavour::kNook),
      otherapp_(flavour.store == shell::StoreFlavour::kOther) {}

std::shared_ptr<platform::Group> ParentsPage::build() {
  buttonsound_ = runtime_.service<platform::Sound>().load("button.wav");
  creditsgroup_ = runtime_.newGroup();
  creditsgroup_->name = std::string(kSceneName);
  makeObjects();
  stackObjects();
  makeGooglePlusButton();
  fitTexts();
  if (showsGooglePlus()) attach(gplusbutton_, [this] { gpluslink(); });
  wire();
  return creditsgroup_;
}

namespace {

class Credits2Module : public platform::SceneModule {
 public:
  explicit Credits2Module(PageFlavour flavour) : flavour_(flavour) {}

  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override {
    page_ = std::make_unique<ParentsPage>(runtime, flavour_);
    return page_->build();
  }
  // Every visit builds the page afresh; nothing carries over.
  void unload() override { page_.reset(); }

 private:
  PageFlavour flavour_;
  std::unique_ptr<ParentsPage> page_;
};

}  // namespace

void registerCredits2(platform::SceneManager& scenes, PageFlavour flavour) {
  scenes.registerModule(std::string(kSceneName),
                        [flavour] { return std::make_unique<Credits2Module>(flavour); });
}

}  // namespace quindle::scenes::parents
