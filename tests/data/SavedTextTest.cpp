/*
 * Runs series of saves through one SavedText and checks that each result equals what
 * Cryption::ConductEncryption gives for that record alone. The runs start from a 1000-character
 * record and change its ends, its middle or its length, so text carried over from an earlier save
 * would show up as a mismatch. A second test checks the raw blocks from EncryptBlocks against the
 * decoded whole encryption.
 */
#include "data/SavedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Cryption.h"

namespace {
constexpr const char* kKey = "90817263544536271809918273645500";

std::string Record(size_t size) {
  std::string s;
  // The numbers vary (0, 7919, 15838), so the text does not simply repeat. The loop may overshoot
  // and the resize cuts it, so a shorter record is a prefix of a longer one.
  for (size_t i = 0; s.size() < size; ++i) s += "{\"Gold\":" + std::to_string(i * 7919 % 100000) + "},";
  s.resize(size);
  return s;
}

// Each step's text must be exactly the whole encryption of that step's record, whatever came before.
TEST(SavedText, EverySaveMatchesTheWholeEncryption) {
  const std::string base = Record(1000);
  // 1001 characters still pad to 1008, so the block count stays the same and only the last block
  // differs.
  std::string growsInLastBlock = base + "x";
  std::string shrinksByOne = base.substr(0, 999);
  std::string samePaddedSizeNewPad = base.substr(0, 995);  // 1000 and 995 both pad to 1008
  std::string firstByte = base, lastByte = base, twoPlaces = base, everything(1000, 'q');
  firstByte[0] = '[';
  lastByte[999] = '!';
  twoPlaces[17] = '9', twoPlaces[700] = '9';
  std::string nearStart = base;
  nearStart.insert(40, "123");  // everything after moves

  const std::vector<std::vector<std::string>> runs = {
      {base, base},  // unchanged
      {base, firstByte, base},
      {base, lastByte, base},
      {base, twoPlaces, firstByte},
      {base, growsInLastBlock, base},
      {base, shrinksByOne, base},
      {base, samePaddedSizeNewPad, base},
      {base, nearStart, base},
      {base, everything},
      {"", base, "", "", "a"},  // empty: one block of padding
      {Record(15), Record(16), Record(17), Record(16), Record(15)},
      {Record(47), Record(48), Record(49), Record(50), Record(3)},
  };
  const Cryption cipher(kKey);
  for (size_t r = 0; r < runs.size(); ++r) {
    // One object serves the whole run, because the saves before a step are what could spoil it.
    SavedText saved(cipher);
    for (size_t i = 0; i < runs[r].size(); ++i)
      ASSERT_EQ(saved.Of(runs[r][i]), cipher.ConductEncryption(runs[r][i])) << "run " << r << ", save " << i;
  }
}

TEST(SavedText, BlocksAreTheWholeEncryptionsBlocks) {
  const Cryption cipher(kKey);
  unsigned char out[32];
  const std::string two(32, 'b');
  cipher.EncryptBlocks(reinterpret_cast<const unsigned char*>(two.data()), 32, out);
  // ConductEncryption adds padding after the text and EncryptBlocks does not, so only the first 32
  // bytes are compared.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), 32),
            Cryption::Base64Decode(cipher.ConductEncryption(two)).substr(0, 32));
  EXPECT_ANY_THROW(cipher.EncryptBlocks(out, 5, out));
}

}  // namespace
