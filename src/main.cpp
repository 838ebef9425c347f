/*
 * Hands the command line to runApp, with a callback that starts the game on the runtime it
 * receives.
 */
#include "startup/main.h"

#include "platform/host/app.h"
#include "shell/globals.h"

int main(int argc, char** argv) {
  return quindle::platform::runApp(
      argc, argv,
      [](quindle::platform::Runtime& runtime) {
        quindle::startup::main(runtime, quindle::startup::systemLaunch());
      },
      std::string(quindle::shell::kSettingsBoxName));
}
