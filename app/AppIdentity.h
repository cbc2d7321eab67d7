#pragma once
// What the programs tell the engine about the game (the engine names nothing of it): the folder of
// the player's data and the names of the environment variables that override deployment settings.
// Every program applies it first thing, so the game, its services and the support tool find the same
// data and read the same variables. The window's title is StartScene::GameName.
#include "common/DataDir.h"
#include "common/Deploy.h"

struct AppIdentity {
  // $XDG_DATA_HOME/idle-farm, else ~/.local/share/idle-farm, else ./idle-farm-data. Players' saves
  // are found by this name: it never changes.
  static constexpr const char* DataFolder = "idle-farm";
  // FARM_DEPLOY_<KEY>, e.g. FARM_DEPLOY_GAMESERVERURL for GameServerUrl.
  static constexpr const char* DeployEnvironmentPrefix = "FARM_DEPLOY_";

  static void Apply() {
    eng::DataDir::SetAppName(DataFolder);
    eng::Deploy::SetEnvironmentPrefix(DeployEnvironmentPrefix);
  }
};
