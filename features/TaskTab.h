#pragma once
// One tab of the task screen: a selected and a plain look, and a mark while some task of its tab can
// be collected. The screen wires its button.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "features/ETaskTabType.h"

struct TaskTabRefs {
  eng::Button* Btn = nullptr;
  eng::Node* SelectObj = nullptr;  // selected look
  eng::Node* NormalObj = nullptr;  // plain look
  eng::Node* RedPoint = nullptr;   // a reward waits on this tab
};

class TaskTab : public eng::Component, public TaskTabRefs {
 public:
  TaskTab(const TaskTabRefs& refs, ETaskTabType tabType);

  ETaskTabType TabType() const { return _tabType; }
  bool Selected() const { return _selected; }
  void SetSelected(bool selected);
  void SetRedPoint(bool show);

 private:
  ETaskTabType _tabType;
  bool _selected = false;
};
