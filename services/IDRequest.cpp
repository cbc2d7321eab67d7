#include "services/IDRequest.h"

void IDRequest::OnAnswer(const std::string& body) {
  nlohmann::json j = nlohmann::json::parse(body);
  // A refusal may come without data, or with data set to null.
  if (j.is_object() && j.contains("data") && j["data"].is_null()) j.erase("data");
  const CheckIDResp resp = j.get<CheckIDResp>();
  Dispatch(resp.code, resp.data, "real-name");
}
