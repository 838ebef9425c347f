/*
 * Looks texts up in the session's chosen language and fetches the runtime's Session service.
 */
#include "shell/globals.h"

#include "platform/runtime.h"

namespace quindle::shell {

std::string_view Session::text(TextKey key) const { return translations().text(key, language); }

Session& session(platform::Runtime& runtime) { return runtime.service<Session>(); }

}  // namespace quindle::shell
