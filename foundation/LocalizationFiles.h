#pragma once
// Asset names of the two localisation files in the "Config" folder (Config/zhhans.txt and its audit
// variant). The table loader skips them; the localisation manager reads them.
inline constexpr const char* kLocalizationText = "zhhans";
inline constexpr const char* kLocalizationTextAudit = "zhhans_audit";
