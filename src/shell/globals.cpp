#include "shell/globals.h"

namespace quindle::shell {

Language language = Language::kEn;
bool switchscene = false;

std::string_view text(TextKey key) { return translations().text(key, language); }

}  // namespace quindle::shell
