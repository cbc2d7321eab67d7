/*
 * Fills the store upgrade screen from the player's store level and buys the next level. Fill looks
 * up the row of the current level and the one after it and keeps both; OnClickUp decides from
 * those kept rows and calls Fill again after a purchase, so texts, price and button move on
 * together. A missing current row closes the screen, while a missing next row means the last
 * level.
 */
#include "farm/StoreView.h"

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "farm/FarmViewKit.h"
#include "farm/UpgradePreview.h"
#include "foundation/Format.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RefCheck.h"
#include "foundation/TableManager.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "foundation/WhileAlive.h"
#include "foundation/tables/StoreTbl.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "StoreView";

// An empty text also hides its node, so the last level shows no blank difference labels.
void ShowNext(eng::Text* text, const std::string& value) {
  text->text = value;
  text->node().SetActive(!value.empty());
}

}  // namespace

StoreView::StoreView(const StoreViewRefs& refs) : StoreViewRefs(refs) {
  RefCheck::All(kOwner, {{"btnClose", btnClose},
                         {"btnUp", btnUp},
                         {"limitNow", limitNow},
                         {"limitNext", limitNext},
                         {"speedNow", speedNow},
                         {"speedNext", speedNext},
                         {"carLimitNow", carLimitNow},
                         {"carLimitNext", carLimitNext},
                         {"txtLv", txtLv},
                         {"txtCost", txtCost}});
}

void StoreView::Awake() {
  AdView::Awake();
  btnUp->AddListener(WhileAlive(*this, [this] { OnClickUp(); }));
  btnClose->AddListener(WhileAlive(*this, [this] { OnClickClose(); }));
}

void StoreView::OnEnter(const UIArgs& obj) {
  AdView::OnEnter(obj);
  Fill();
}

void StoreView::Fill() {
  const PlayerData* player = PlayerData::Current();
  const int32_t lv = player ? player->storeData.lv : 1;
  const StoreTbl* tbl = TableManager::GetTable<StoreTbl>();
  cfg = tbl ? tbl->GetConfig(lv) : nullptr;
  next = tbl ? tbl->GetConfig(lv + 1) : nullptr;  // none past the last level
  if (!cfg) {
    OnClickClose();
    return;
  }
  txtLv->text = Format::Composite("Lv.{0}", cfg->ID);
  const double gold = player ? player->Gold : 0.0;
  if (next) {
    const StorePreview p = UpgradePreview::Store(*cfg, *next);
    limitNow->text = p.limitNow;
    speedNow->text = p.speedNow;
    carLimitNow->text = p.carLimitNow;
    ShowNext(limitNext, p.limitNext);
    ShowNext(speedNext, p.speedNext);
    ShowNext(carLimitNext, p.carLimitNext);
    txtCost->text = p.cost;
    // The price of going from level lv to lv + 1 stands in the row of level lv, the same value
    // OnClickUp checks and pays.
    farmviewkit::GreyWhenDear(btnUp, cfg->cost, gold);
    return;
  }
  // The last level: what the store does now, nothing to add, and no price to pay.
  limitNow->text = Utils::GetString(cfg->storageLimit);
  speedNow->text = UpgradePreview::Percent(cfg->speed);
  carLimitNow->text = Utils::GetString(cfg->perIncome);
  ShowNext(limitNext, {});
  ShowNext(speedNext, {});
  ShowNext(carLimitNext, {});
  txtCost->text = LocalizationManager::Lookup("store_max");
  // A made-up price of 1 against 0 gold is always too dear, whatever the player owns.
  farmviewkit::GreyWhenDear(btnUp, 1.0, 0.0);
}

void StoreView::OnClickUp() {
  DataManager* dm = DataManager::Instance();
  const PlayerData* player = PlayerData::Current();
  if (!player || !cfg) return;
  // Past the last row there is nothing to buy: the gold stays.
  if (!next) return;
  // Gold equal to the cost is enough: at a cost of 500, 500 gold buys and 499 only shows the tip.
  if (cfg->cost > player->Gold) {
    Tips::ShowByKey("gold_notEnough");
    return;
  }
  dm->storeLvUp(cfg->cost);
  // Until Fill reads them again, cfg and next are the old level's rows, and another tap would be
  // checked against the old price.
  Fill();
}

void StoreView::OnClickClose() {
  UIManager* ui = UIManager::Instance();
  if (ui->CurrentUI() == this) ui->CloseUI();
}

void StoreView::Show() { UIManager::Instance()->ShowUI(kName); }
