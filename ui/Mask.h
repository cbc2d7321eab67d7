#pragma once
// The full-screen input blocker shown while a rewarded video is being requested (and while the
// withdrawal flow waits for its token). MaskImage is an image covering the whole screen; the scene
// gives its node an eng::InputBlocker so that it catches all input, and draws it above every screen.
// Hidden at creation.
#include "engine/widgets/Image.h"
#include "foundation/RefCheck.h"
#include "foundation/SingletonBehaviour.h"

class Mask : public SingletonBehaviour<Mask> {
 public:
  explicit Mask(eng::Image* maskImage) : MaskImage(maskImage) { RefCheck::All("Mask", {{"MaskImage", MaskImage}}); }

  eng::Image* MaskImage;

  void Awake() override { HideMask(); }
  void ShowMask() { MaskImage->node().SetActive(true); }
  void HideMask() { MaskImage->node().SetActive(false); }
  bool Showing() const { return MaskImage->node().activeSelf(); }
};
