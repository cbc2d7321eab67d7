/*
 * Fills both shared secrets from the deployment settings, overwriting whatever they held before.
 */
#include "standins/ServicesOptions.h"

#include "common/Deploy.h"

namespace standins {

void ServicesOptions::TakeKeysFromDeploy() {
  networkKey = eng::Deploy::NetworkKey();
  appSecret = eng::Deploy::String("RealNameAppSecret");
}

}  // namespace standins
