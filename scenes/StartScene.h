#pragma once
// The start scene built in code: background and logo, the progress bar, the age-rating button and
// notice, the message panel with its OK button, and the real-name form (with its agreement panel).
// Laid out in the 720 x 1280 design space, y up, origin at the centre of the screen.
//
// The services that live on into the main scene are created here on one kept root ("services"):
// the scene loader, audio, the platform bridge, the save store, localisation, the resource loader,
// the game-server client and the real-name and risk clients. A service that already exists (a second
// start in one process) is not created again.
#include "engine/core/Scene.h"

class IdPage;
class StartPage;

struct StartSceneObjects {
  StartPage* startPage = nullptr;
  IdPage* idPage = nullptr;
};

class StartScene {
 public:
  // The game's name: on the start scene's sign board and in the window's title bar.
  static constexpr const char* GameName = "Farm";
  static StartSceneObjects Build(eng::Scene& scene);
  // Registers the builder of "start" with the scene loader.
  static void Register();
};
