#pragma once
// The texts the player sees, by key, from the key=value localisation file "Config/<Text>.txt" (or
// the audit file, or a downloaded copy stored in the settings under the file's name).
//
// File rules: UTF-8; lines end at a line feed or carriage return, and bytes below 0x20 before a line
// are skipped (so empty lines vanish). A line starting with "//" is a comment. Any other line splits at
// its first "=" (further "=" right after it are dropped; later ones belong to the value); a line with
// no "=", or nothing before it or after it, adds nothing. Key and value are trimmed of white space and
// "\n" (backslash, n) in a value becomes a line break. A repeated key replaces the earlier value.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Format.h"
#include "foundation/LocalizationFiles.h"
#include "foundation/SingletonBehaviour.h"

class LocalizationManager : public SingletonBehaviour<LocalizationManager> {
 public:
  // Asset names (in the "Config" folder) of the main and the audit localisation file.
  std::string Text = kLocalizationText;
  std::string Text_Audit = kLocalizationTextAudit;

  void Awake() override { Init(); }

  // Rebuilds the texts from the stored copy under the name of Text, else from the Text asset.
  void Init();
  // Rebuilds the texts from a downloaded localisation file.
  void RefreshDic(const std::string& val);
  // Rebuilds the texts from the audit file (the stored copy does not apply to it).
  void SwitchAudit();

  // The text for key; a missing key logs and yields the key itself.
  std::string GetString(const std::string& key) const;
  // The text for key with its {0}, {1}, ... replaced by pars. Throws FormatError when the text uses
  // more placeholders than pars holds.
  std::string GetStringFormat(const std::string& key, const std::vector<FormatValue>& pars) const;
  template <typename... A>
  std::string GetStringFormat(const std::string& key, const A&... pars) const {
    return GetStringFormat(key, std::vector<FormatValue>{FormatValue(pars)...});
  }

  // The same lookups on the current manager, or the key itself while there is none (a start before
  // the manager exists, a tool or a test without texts).
  static std::string Lookup(const std::string& key);
  static std::string LookupFormat(const std::string& key, const std::vector<FormatValue>& pars);
  template <typename... A>
  static std::string LookupFormat(const std::string& key, const A&... pars) {
    return LookupFormat(key, std::vector<FormatValue>{FormatValue(pars)...});
  }

  // Number of texts loaded (for start-up reports).
  size_t Count() const { return _dic.size(); }

  // The key=value parse of one file's text.
  static std::unordered_map<std::string, std::string> Parse(std::string_view text);

 private:
  void LoadAsset(const std::string& name);

  std::unordered_map<std::string, std::string> _dic;
};
