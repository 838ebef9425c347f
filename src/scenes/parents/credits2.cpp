/*
 * Ties the parents' page to the scene manager: the module builds the page on create and destroys
 * it on unload.
 */
#include "scenes/parents/credits2.h"

#include <memory>
#include <string>

#include "scenes/parents/page.h"

namespace quindle::scenes::parents {

namespace {

class Credits2Module : public platform::SceneModule {
 public:
  explicit Credits2Module(PageFlavour flavour) : flavour_(flavour) {}

  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override {
    page_ = std::make_unique<ParentsPage>(runtime, flavour_);
    return page_->group();
  }
  // Every visit builds the page afresh; nothing carries over.
  void unload() override { page_.reset(); }

 private:
  PageFlavour flavour_;
  // Must outlive the touches on the group: the page's handlers refer to controls stored inside it,
  // so keeping the group alone would not do.
  std::unique_ptr<ParentsPage> page_;
};

}  // namespace

void registerCredits2(platform::SceneManager& scenes, PageFlavour flavour) {
  scenes.registerModule(std::string(kSceneName),
                        [flavour] { return std::make_unique<Credits2Module>(flavour); });
}

}  // namespace quindle::scenes::parents
