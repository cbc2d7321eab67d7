#pragma once
// Whether a player record read from storage or from a file can be played. A record without its
// identity blocks the login at every start; one imported with no farms, farms the farm table does not
// know or identities longer than any the game makes plays wrongly for ever. Both are refused whole.
#include <cstddef>
#include <string>

class PlayerData;

class RecordCheck {
 public:
  // The longest GUID and NickName the game makes (or reads from a device), in characters.
  static constexpr size_t kMaxIdentityLength = 64;

  // Why a loaded record cannot be played ("" when it can): the login sends the GUID, and the Id is
  // how the platform and support know the player.
  static std::string Unplayable(const PlayerData& record);
  // Why a record cannot be imported ("" when it can): as Unplayable, and a record the game never
  // writes: no player or store level (a record of zeros), no farms, a farm kind the farm table lacks
  // or has twice, a farm level without its row, or a GUID or NickName longer than kMaxIdentityLength.
  // The farm checks need the tables loaded.
  static std::string NotImportable(const PlayerData& record);
};
