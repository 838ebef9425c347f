#include "platform/app.h"
#include "scenes/demo.h"

int main(int argc, char** argv) {
  return quindle::platform::runApp(argc, argv, quindle::scenes::startDemo);
}
