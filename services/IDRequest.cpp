#include "services/IDRequest.h"

CheckIDResp IDRequest::Read(const std::string& body) {
  nlohmann::json j = nlohmann::json::parse(body);
  // A refusal may come without data, or with data set to null.
  if (j.is_object() && j.contains("data") && j["data"].is_null()) j.erase("data");
  return j.get<CheckIDResp>();
}

void IDRequest::OnAnswer(const std::string& body) {
  const CheckIDResp resp = Read(body);
  Dispatch(resp.code, resp.data, "real-name");
}
