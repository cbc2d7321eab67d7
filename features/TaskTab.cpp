/*
 * Switches the nodes of one tab between the selected and plain looks and shows or hides its red
 * point; the constructor starts it plain and unmarked, whatever the scene had active.
 */
#include "features/TaskTab.h"

#include "foundation/RefCheck.h"

TaskTab::TaskTab(const TaskTabRefs& refs, ETaskTabType tabType) : TaskTabRefs(refs), _tabType(tabType) {
  RefCheck::All("TaskTab", {{"Btn", Btn}, {"SelectObj", SelectObj}, {"NormalObj", NormalObj}, {"RedPoint", RedPoint}});
  SetSelected(false);
  SetRedPoint(false);
}

void TaskTab::SetSelected(bool selected) {
  _selected = selected;
  SelectObj->SetActive(selected);
  NormalObj->SetActive(!selected);
}

void TaskTab::SetRedPoint(bool show) { RedPoint->SetActive(show); }
