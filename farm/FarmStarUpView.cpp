/*
 * Shows what a star-up gives and takes back, then carries it out. OnEnter looks up the record and
 * its config row and closes the screen if either is missing; otherwise Fill writes the widgets
 * once. Unlike the level-up screen it never refills: a successful click refreshes the farm in the
 * scene and closes.
 */
#include "farm/FarmStarUpView.h"

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmScene.h"
#include "farm/FarmTypeArg.h"
#include "farm/FarmUtil.h"
#include "farm/FarmViewKit.h"
#include "farm/UpgradePreview.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/FarmTbl.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kOwner = "FarmStarUpView";
}

FarmStarUpView::FarmStarUpView(const FarmStarUpViewRefs& refs) : FarmStarUpViewRefs(refs) {
  RefCheck::All(kOwner, {{"btnClose", btnClose},
                         {"btnUp", btnUp},
                         {"stars", stars},
                         {"aniIcon", aniIcon},
                         {"countNow", countNow},
                         {"speedNow", speedNow},
                         {"goldNow", goldNow},
                         {"txtType", txtType},
                         {"txtLv", txtLv},
                         {"txtUp", txtUp},
                         {"txtReset", txtReset},
                         {"txtResetIncome", txtResetIncome}});
}

void FarmStarUpView::Awake() {
  UIBase::Awake();
  btnUp->AddListener(WhileAlive(*this, [this] { OnClickUp(); }));
  btnClose->AddListener(WhileAlive(*this, [this] { OnClickClose(); }));
}

void FarmStarUpView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _type = FarmTypeArg(obj);
  const PlayerData* player = PlayerData::Current();
  data = player ? player->GetFarmData(_type) : nullptr;
  cfg = data ? FarmUtil::GetFarmByTypeAndLv(_type, data->lv) : nullptr;
  // A null cfg also covers a missing player or record. Fill dereferences data and cfg without a
  // test, so it must not run past this point.
  if (!cfg) {
    OnClickClose();
    return;
  }
  Fill();
}

void FarmStarUpView::Fill() {
  txtLv->text = Format::Composite("Lv.{0}", cfg->farmLevel);
  txtType->text = FarmUtil::GetFarmName(_type);
  // Star and plain animals are counted together against the row's total: 3 star and 7 plain of 10
  // read 10/10.
  countNow->text = Format::Composite("{0}/{1}", data->aniStar + data->aniNum, cfg->animalNum);
  speedNow->text = UpgradePreview::Percent(cfg->aniSpeedUp);
  goldNow->text = Utils::GetString(cfg->inCome);
  // 2^(star + 1) hundred per cent: 200, 400, 800.
  const int32_t factor = 1 << (data->star + 1);
  txtUp->text = LocalizationManager::LookupFormat("star_profit", Format::Composite("{0}00", factor));
  // The farm as the star-up leaves it, by the record's own rule.
  FarmData after = *data;
  // Applied to a copy, so the preview leaves the player's record as it is. Level, animals and
  // income after the star-up are all read from this copy.
  after.starUp();
  txtReset->text = LocalizationManager::LookupFormat("star_reset", after.lv, after.aniNum + after.aniStar);
  txtResetIncome->text = LocalizationManager::LookupFormat("star_reset_income", FarmUtil::GetIncomeSpeedStr(*data),
                                                           FarmUtil::GetIncomeSpeedStr(after));
  farmviewkit::FillStars(stars, data->star);
  aniIcon->SetSprite(FarmUtil::GetAniIconUrl(_type), "character");
}

void FarmStarUpView::OnClickUp() {
  DataManager* dm = DataManager::Instance();
  if (!data || !cfg) return;
  // Stars 0, 1 and 2 can go up; at 3 the click does nothing.
  if (data->star > 2) return;
  // Having exactly the required number of star animals is enough; one fewer shows the tip and
  // changes nothing.
  if (data->aniStar < cfg->animalStarNum) {
    Tips::ShowByKey("farm_star_no");
    return;
  }
  dm->FarmStarUp(_type);
  FarmScene::Instance()->freshFarmStar(_type);
  // data and cfg were looked up before the star-up, so the screen closes rather than show the old
  // row.
  OnClickClose();
}

// Closes the screen only while it is the current one, because OnEnter can also call this and
// another screen may be on top by then.
void FarmStarUpView::OnClickClose() {
  UIManager* ui = UIManager::Instance();
  if (ui->CurrentUI() == this) ui->CloseUI();
}

void FarmStarUpView::Show(int32_t farmType) { UIManager::Instance()->ShowUI(kName, {farmType}); }
