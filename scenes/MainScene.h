#pragma once
// The main scene built in code: the heads-up display, the store with the vehicles' road, the farm
// column (scroll view, farms, belt, collectors) and the templates of farms, animals, goods, vehicles,
// collectors, floating numbers and flying rewards as factory functions. Laid out in the 720 x 1280
// design space, y up, origin at the centre of the screen.
//
// The services the farm needs (save store, platform bridge, localisation, sprites) are created here
// when the start scene did not leave them behind; a save store made here is initialised. The screen
// shell (scenes/MainShell.h: screens, tips, the input mask) is built last, above the display.
#include "engine/core/Scene.h"

class FarmScene;
class MainPage;

struct MainSceneObjects {
  FarmScene* farmScene = nullptr;
  MainPage* mainPage = nullptr;
};

class MainScene {
 public:
  static MainSceneObjects Build(eng::Scene& scene);
};
