// The decoders of what the servers answer, on any answer text: the game server's envelope (plain
// before the login, encrypted after it), the refusal it carries and the binding, withdrawal and
// ad-coin prize payloads it carries (a readable payload writes back to what it read; a prize answer is
// never a negative count), the real-name and risk service's coded answers, the version document and
// the table-update package. A decoder may refuse a text only by throwing (never by a crash or
// undefined behaviour); an encrypted answer in UTF-8 must read exactly as its plain text does.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/Utf8.h"
#include "foundation/AES.h"
#include "foundation/Cryption.h"
#include "foundation/NoCryption.h"
#include "foundation/TableJson.h"
#include "fuzz/FuzzSupport.h"
#include "services/IdAuthentic.h"
#include "services/NetWork.h"
#include "services/RiskControl.h"
#include "services/StartPage.h"
#include "services/WeChatUtil.h"

namespace {

const Cryption* loginCipher = nullptr;

using Envelope = WebRequest<std::string>::Reply;

// The game server's answer body as the client reads it: the cipher, then the envelope.
std::optional<Envelope> ReadAnswer(const ICryption& cipher, const std::string& body) {
  try {
    return NetWork::ReadEnvelope(cipher.ConductDecrypt(body));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

template <typename Decode>
void Refusable(Decode decode) {
  try {
    decode();
  } catch (const std::exception&) {
  }
}

// The payloads of "bindwechat" and "withdraw_token": what reads is written back by the same record
// and reads again as the same values.
void WeChatAnswers(const std::string& msg) {
  Refusable([&] {
    const BindWeChatResp bind = WeChatUtil::ReadBindAnswer(msg);
    const BindWeChatResp again = WeChatUtil::ReadBindAnswer(nlohmann::ordered_json(bind).dump());
    fuzz::Check(again.success == bind.success, "a bindwechat answer reads differently once written back", msg);
  });
  Refusable([&] {
    const WithdrawResp paid = WeChatUtil::ReadWithdrawAnswer(msg);
    const WithdrawResp again = WeChatUtil::ReadWithdrawAnswer(nlohmann::ordered_json(paid).dump());
    fuzz::Check(again.success == paid.success && again.adCoin == paid.adCoin && again.adCount == paid.adCount,
                "a withdraw_token answer reads differently once written back", msg);
  });
}

void GameServer(const std::string& text) {
  const std::optional<Envelope> plain = ReadAnswer(NoCryption(), text);
  // The text as a payload on its own, and the payload of an envelope that reads.
  WeChatAnswers(text);
  if (plain && plain->accepted) WeChatAnswers(plain->payload);

  ReadAnswer(*loginCipher, text);  // the text itself as an encrypted body (nearly always refused)
  // The cipher refuses what is not UTF-8 (a wrong key, mostly); the plain reader has no such check.
  if (!eng::Utf8::IsValid(text)) return;
  const std::optional<Envelope> sealed = ReadAnswer(*loginCipher, loginCipher->ConductEncryption(text));
  fuzz::Check(sealed.has_value() == plain.has_value(), "an encrypted answer reads differently from its plain text",
              text);
  if (sealed) {
    fuzz::Check(sealed->accepted == plain->accepted, "the status of an encrypted answer differs", text);
    fuzz::CheckEqual(sealed->payload, plain->payload, "the msg of an encrypted answer differs");
    fuzz::Check(sealed->code == plain->code, "the refusal code of an encrypted answer differs", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  fuzz::LoadDeployment();
  // The login and its answer use the network key.
  loginCipher = new Cryption(eng::Deploy::NetworkKey());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  GameServer(text);
  try {
    fuzz::Check(NetWork::ReadAdCoinPrize(text).adCoin >= 0, "a negative ad-coin count was read", text);
  } catch (const std::exception&) {
  }
  Refusable([&] { IdAuthentic::ReadCheckIDResp(text); });
  Refusable([&] { RiskControl::ReadRiskInfo(text); });
  Refusable([&] { StartPage::ReadVersion(text); });
  Refusable([&] { StartPage::ReadTablePackage(text); });
  Refusable([&] { StartPage::ReadTablePackage(AES::Encrypt(text)); });
  return 0;
}
