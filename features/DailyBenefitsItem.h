#pragma once
// One withdraw-video reward of the daily benefits screen: its amount, its progress bar and
// percentage, and a withdraw button that turns into a done mark once its last withdrawal is used.
// Its withdraw button asks the WeChat service to pay withdrawal id x 100 + n, n counted from 1.
#include <cstdint>
#include <memory>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Text.h"
#include "features/WithDrawVideoData.h"
#include "foundation/tables/WithDrawVideoTbl.h"
#include "ui/UIItemBase.h"

struct DailyBenefitsItemRefs {
  eng::ProgressBar* Progress = nullptr;
  eng::Node* Fill = nullptr;  // the bar's fill, shown once there is some progress
  eng::Text* PercentTxt = nullptr;
  eng::Text* PriceTxt = nullptr;
  eng::Text* DesTxt = nullptr;
  eng::Button* WithDrawBtn = nullptr;
  eng::Node* DoneObj = nullptr;
};

class DailyBenefitsItem : public UIItemBase, public DailyBenefitsItemRefs {
 public:
  explicit DailyBenefitsItem(const DailyBenefitsItemRefs& refs);

  void Awake() override;

  void InitializeItemProgress(const WithDrawVideoConfig& config, const WithDrawVideoData& data);
  void updateItemProgress(const WithDrawVideoData& data);
  void withDrawBtnClickAction();

  const WithDrawVideoConfig& config() const { return _config; }

  // The player's progress record of that reward, or nullptr.
  static WithDrawVideoData* Find(int32_t id);

 private:
  // A copy: a table refreshed while the screen lives must not leave the row reading freed memory.
  WithDrawVideoConfig _config;
};
