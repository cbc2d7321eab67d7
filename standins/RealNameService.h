#pragma once
// The stand-in real-name verification and risk-control service: signed form posts, plain JSON answers.
//   Body     "k1=v1&k2=v2...&sign=<md5>", values as they are (no escaping), sign = lowercase hex
//            MD5 of the part before "&sign=" followed by ":" and the app secret.
//   Paths    api/open/realNameAuth/v2   app_id, id_card, player_id, real_name, sub_app_id, sub_pack_id
//            api/open/queryRealName/v2  app_id, player_id, sub_app_id, time, sub_pack_id
//            api/open/loginReport       app_id, pi, player_id, sub_app_id, time
//            api/open/riskControl       account, analytic_channel, app_id, channel_id, check_type,
//                                       device_id, package_name, sub_app_id, sub_pack_id
//   The parameters must come in exactly this order. Answers: {code, data: IDInfo, msg} for the
//   real-name paths and {code, msg} for the risk check; code 0 = success.
#include <string>

#include "standins/Reply.h"
#include "standins/ServicesOptions.h"
#include "standins/Store.h"

namespace standins {

class RealNameService {
 public:
  static constexpr int kBadParameters = 4001;  // missing, extra, out of order, or not a number
  static constexpr int kBadSignature = 4002;
  static constexpr int kStaleTime = 4003;      // time stamp outside the configured window
  static constexpr int kUnknownPerson = 4004;  // login report with a pi this player was not given
  static constexpr int kRiskRefused = 4301;
  static constexpr int kRefused = 4900;  // injected refusal

  RealNameService(Store& store, const ServicesOptions& options);

  Reply Verify(const std::string& body, bool refuse);
  Reply Query(const std::string& body, bool refuse);
  Reply LoginReport(const std::string& body, bool refuse);
  Reply Risk(const std::string& body, bool refuse);

 private:
  Store& store_;
  const ServicesOptions& options_;
};

}  // namespace standins
