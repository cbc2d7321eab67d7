#include "ui/UIBase.h"

#include "engine/core/Tween.h"
#include "ui/UIManager.h"

void UIBase::Awake() { UIManager::AddEventButton(&node(), node().name()); }

void UIBase::OnEnter(const UIArgs& /*obj*/) {
  if (!pop) return;
  // Kill first: a pop cut short by a quick close and reopen leaves the panel shrunken.
  eng::Tween::KillAll(*pop);
  if (!popScaleKnown_) {
    popScale_ = pop->localScale;
    popScaleKnown_ = true;
  }
  pop->localScale = popScale_ * PopFrom;
  eng::Tween::Scale(*pop, popScale_, PopSeconds).SetEase(eng::Ease::OutQuad);
}
