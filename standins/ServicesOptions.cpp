#include "standins/ServicesOptions.h"

#include "engine/io/Deploy.h"

namespace standins {

void ServicesOptions::TakeKeysFromDeploy() {
  networkKey = eng::Deploy::NetworkKey();
  appSecret = eng::Deploy::String("RealNameAppSecret");
}

}  // namespace standins
