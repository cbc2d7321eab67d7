/*
 * Has UIManager add click reports to the buttons present when Awake runs.
 */
#include "ui/UIItemBase.h"

#include "engine/core/Node.h"
#include "ui/UIManager.h"

void UIItemBase::Awake() { UIManager::AddEventButton(&node(), node().name()); }
