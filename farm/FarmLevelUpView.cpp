/*
 * Shows what a farm's next level brings and buys it with gold. OnEnter takes the farm type from
 * the arguments, Reload looks up the player's record and the config row of its level, and Fill
 * writes both into the widgets. A paid click runs Reload and Fill again, so the same screen moves
 * on to the following level. Fill is also the exit: with no record, no row or no next row it
 * closes the screen.
 */
#include "farm/FarmLevelUpView.h"

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmScene.h"
#include "farm/FarmTypeArg.h"
#include "farm/FarmUtil.h"
#include "farm/FarmViewKit.h"
#include "farm/UpgradePreview.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/Tips.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/FarmTbl.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kOwner = "FarmLevelUpView";
}

FarmLevelUpView::FarmLevelUpView(const FarmLevelUpViewRefs& refs) : FarmLevelUpViewRefs(refs) {
  RefCheck::All(kOwner, {{"btnClose", btnClose},
                         {"btnUp", btnUp},
                         {"stars", stars},
                         {"aniIcon", aniIcon},
                         {"aniStar", aniStar},
                         {"countBg", countBg},
                         {"countDesc", countDesc},
                         {"countNow", countNow},
                         {"countNext", countNext},
                         {"speedNow", speedNow},
                         {"speedNext", speedNext},
                         {"goldNow", goldNow},
                         {"goldNext", goldNext},
                         {"txtLv", txtLv},
                         {"txtCost", txtCost}});
}

void FarmLevelUpView::Awake() {
  AdView::Awake();
  btnUp->AddListener(WhileAlive(*this, [this] { OnClickUp(); }));
  btnClose->AddListener(WhileAlive(*this, [this] { OnClickClose(); }));
}

void FarmLevelUpView::OnEnter(const UIArgs& obj) {
  AdView::OnEnter(obj);
  _type = FarmTypeArg(obj);
  Reload();
  Fill();
}

// Sets data and cfg together: cfg stays null whenever data is null. Fill relies on this, since it
// dereferences data after testing only the rows.
void FarmLevelUpView::Reload() {
  const PlayerData* player = PlayerData::Current();
  data = player ? player->GetFarmData(_type) : nullptr;
  cfg = data ? FarmUtil::GetFarmByTypeAndLv(_type, data->lv) : nullptr;
}

void FarmLevelUpView::Fill() {
  // A null cfg gives a null next, so this one test covers a missing player, record, current row
  // and next row.
  const FarmConfig* next = cfg ? FarmUtil::GetFarmByTypeAndLv(_type, cfg->farmLevel + 1) : nullptr;
  if (!next) {
    OnClickClose();
    return;
  }
  const FarmLevelPreview p = UpgradePreview::FarmLevel(*data, *cfg, *next);
  countDesc->text = LocalizationManager::Lookup(p.starCount ? "aniStar" : "aniNum");
  countBg->SetSprite(p.starCount ? "ui_bg_com_5" : "ui_bg_com_6", "ui");
  // Switched by the next level's row, not the current one, so the star already shows on the level
  // before the first star animal.
  aniStar->SetActive(next->animalStarNum > 0);
  txtLv->text = Format::Composite("Lv.{0}", cfg->farmLevel);
  countNow->text = p.countNow;
  countNext->text = p.countNext;
  countNext->node().SetActive(p.countNextShown);
  speedNow->text = p.speedNow;
  speedNext->text = p.speedNext;
  goldNow->text = p.goldNow;
  goldNext->text = p.goldNext;
  txtCost->text = p.cost;
  const PlayerData* player = PlayerData::Current();
  // Without a player the price is compared with 0 gold.
  farmviewkit::GreyWhenDear(btnUp, cfg->farmCost, player ? player->Gold : 0.0);
  farmviewkit::FillStars(stars, data->star);
  aniIcon->SetSprite(FarmUtil::GetAniIconUrl(_type), "character");
}

void FarmLevelUpView::OnClickUp() {
  DataManager* dm = DataManager::Instance();
  const PlayerData* player = PlayerData::Current();
  if (!player || !cfg) return;
  // A price equal to the gold held can still be paid.
  if (cfg->farmCost > player->Gold) {
    Tips::ShowByKey("gold_notEnough");
    return;
  }
  dm->FarmUp(_type, cfg->farmCost);
  FarmScene::Instance()->freshFarmUp(_type);
  // Must come before Fill: cfg still points to the row of the level just left, and Fill would show
  // the old numbers and price.
  Reload();
  Fill();
}

void FarmLevelUpView::OnClickClose() {
  // Only while this screen is the one shown: a fill on entry may close a screen that a later show
  // in the same frame has already replaced.
  UIManager* ui = UIManager::Instance();
  if (ui->CurrentUI() == this) ui->CloseUI();
}

void FarmLevelUpView::Show(int32_t farmType) { UIManager::Instance()->ShowUI(kName, {farmType}); }
