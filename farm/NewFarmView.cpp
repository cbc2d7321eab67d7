/*
 * Runs the new-animal popup: entering it starts the animal's animation and hands the feed-ad guard
 * two callbacks, one that holds the buttons and one that releases them. Both buttons lead to the
 * same close handler.
 */
#include "farm/NewFarmView.h"

#include "farm/FarmTypeArg.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/FarmActiveTbl.h"
#include "services/SDKManager.h"
#include "ui/AtlasManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "NewFarmView";

void SetEnable(eng::Button* button, bool enable) { AtlasManager::Instance()->SetButtonEnable(button, enable); }

}  // namespace

NewFarmView::NewFarmView(const NewFarmViewRefs& refs) : NewFarmViewRefs(refs) {
  RefCheck::All(kOwner, {{"btnClose", btnClose}, {"btnSure", btnSure}, {"aniL", aniL}});
}

void NewFarmView::Awake() {
  UIBase::Awake();
  auto close = WhileAlive(*this, [this] { OnClickClose(); });
  btnClose->AddListener(close);
  btnSure->AddListener(close);
}

void NewFarmView::HoldButtons() {
  btnClose->node().SetActive(false);
  SetEnable(btnSure, false);
}

void NewFarmView::ReleaseButtons() {
  btnClose->node().SetActive(true);
  SetEnable(btnSure, true);
}

void NewFarmView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  // A farm type without a table row, or a skeleton that SetSkeleton refuses, leaves the animal
  // unplayed; the button hold below still runs.
  if (const FarmActiveConfig* row = TableManager::GetConfig<FarmActiveTbl>(FarmTypeArg(obj))) {
    if (aniL->SetSkeleton("Bonekit/animal/" + row->aniRes + "/bonekit_SkeletonData")) aniL->Play();
  }

  // In audit mode no ad is asked for, yet the buttons wait the same time as with one.
  _feedAd.Hold(
      *this, [this] { HoldButtons(); }, [this] { ReleaseButtons(); });
}

void NewFarmView::OnClickClose() {
  UIManager* ui = UIManager::Instance();
  // CloseTopUI takes no screen, so a second tap after this popup has left the top could close
  // another one; the check prevents that.
  if (ui->CurrentTopUI() == this) ui->CloseTopUI();
}

void NewFarmView::Show(int32_t farmType) { UIManager::Instance()->ShowTopUi(kName, {farmType}); }
