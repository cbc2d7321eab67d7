#pragma once
// How the stand-in real-name service judges an identity, by simple published rules:
//   - the number has 18 characters: 17 digits and a check character (digit or X, either case),
//     which must equal the ISO 7064 MOD 11-2 check of the first 17 digits;
//   - characters 7-14 are the birth date yyyyMMdd: a real calendar date from 1900 on, not in the
//     future; the age is the full years from it to today;
//   - the name is not empty and has no control characters;
//   - a number whose sequence part (characters 15-17) is "000" is held for review: status 2 (pending).
// A valid identity is status 1 (verified) whatever the age; the game stops minors itself.
#include <chrono>
#include <string>

namespace standins {

struct IdentityRules {
  struct Verdict {
    bool valid = false;
    bool pending = false;
    int age = 0;
    std::string reason;  // why it is not valid ("" when valid)
  };
  // today: the local date that the age is counted to.
  static Verdict Check(const std::string& realName, const std::string& idCard,
                       std::chrono::system_clock::time_point now);
  static int AgeOf(const std::string& idCard, std::chrono::system_clock::time_point now);
  // The check character for 17 digits ('0'-'9' or 'X').
  static char CheckCharacter(const std::string& first17);
};

}  // namespace standins
