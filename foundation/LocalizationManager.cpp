#include "foundation/LocalizationManager.h"

#include "common/Log.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"

namespace {

// Length of the white-space character at s[i] (0 when there is none): ASCII spaces and the Unicode
// spaces a text editor may leave (no-break, ideographic, ...). The byte-order mark is not one.
size_t SpaceAt(std::string_view s, size_t i) {
  // Positions past the end read as 0, so a multi-byte space cut off by the end of s matches no
  // pattern below.
  const auto b = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const unsigned c = b(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;
  if (c == 0xE2 && b(1) == 0x80 && ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
    return 3;
  if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
  if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
  return 0;
}

// Length of a white-space character ending just before s[end] (0 when there is none).
size_t SpaceBefore(std::string_view s, size_t end) {
  // The length found must equal len, or the space would not reach end: in " a" the try with len 2
  // finds a space of length 1, and the result is 0.
  for (size_t len = 1; len <= 3 && len <= end; ++len)
    if (SpaceAt(s, end - len) == len) return len;
  return 0;
}

std::string_view Trim(std::string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end) {
    const size_t n = SpaceAt(s.substr(0, end), begin);
    if (n == 0) break;
    begin += n;
  }
  while (end > begin) {
    // The view is cut at begin as well, so the backward search can't reach into what the first
    // loop removed. Text of spaces alone leaves begin == end and gives an empty view.
    const size_t n = SpaceBefore(s.substr(begin, end - begin), end - begin);
    if (n == 0) break;
    end -= n;
  }
  return s.substr(begin, end - begin);
}

// One pass, in which only a backslash directly followed by n changes; any other backslash is
// copied as it stands.
std::string UnescapeLineBreaks(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Reads the lines of a localisation file as the file rules say.
class ByteReader {
 public:
  explicit ByteReader(std::string_view buffer) : buffer_(buffer) {}

  // Sets line to a view into the buffer, valid only as long as the parsed text lives. The offset
  // stays on the line end, which the next call skips as a control byte, so "\r\n" gives no empty
  // line between. The cast to unsigned char matters: where char is signed, UTF-8 bytes from 0x80
  // up would compare as negative and be skipped too.
  bool ReadLine(std::string_view& line) {
    const size_t max = buffer_.size();
    while (offset_ < max && static_cast<unsigned char>(buffer_[offset_]) < 0x20) ++offset_;
    if (offset_ >= max) return false;
    size_t end = offset_;
    while (end < max && buffer_[end] != '\n' && buffer_[end] != '\r') ++end;
    line = buffer_.substr(offset_, end - offset_);
    offset_ = end;
    return true;
  }

 private:
  std::string_view buffer_;
  size_t offset_ = 0;
};

}  // namespace

std::unordered_map<std::string, std::string> LocalizationManager::Parse(std::string_view text) {
  std::unordered_map<std::string, std::string> dic;
  ByteReader reader(text);
  std::string_view line;
  while (reader.ReadLine(line)) {
    // Tested before any trimming: the reader has dropped leading tabs, but a line with a space
    // before "//" is split like any other.
    if (line.starts_with("//")) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // For "a==b=c", eq is 1 and valueStart moves from 2 to 3, which gives key "a" and value "b=c".
    size_t valueStart = eq + 1;
    while (valueStart < line.size() && line[valueStart] == '=') ++valueStart;
    const std::string_view keyPart = line.substr(0, eq);
    const std::string_view valuePart = line.substr(valueStart);
    // Looks at the untrimmed parts, so a value of spaces alone passes and is stored as an empty
    // text.
    if (keyPart.empty() || valuePart.empty()) continue;
    // Trimming comes before unescaping: a "\n" written at the end of a value would otherwise
    // already be a line break and be trimmed away.
    dic.insert_or_assign(std::string(Trim(keyPart)), UnescapeLineBreaks(Trim(valuePart)));
  }
  return dic;
}

void LocalizationManager::LoadAsset(const std::string& name) {
  const std::string path = "Config/" + name + ".txt";
  if (auto text = eng::Resources::LoadText(path)) {
    _dic = Parse(*text);
  } else {
    // Every lookup then shows its key, which makes the missing file plain to see.
    eng::Log::Error("can not read localisation file " + path);
    _dic.clear();
  }
}

void LocalizationManager::Init() {
  _dic.clear();
  // A downloaded copy stored under the file's name wins; an empty one is ignored, as for the tables.
  auto& settings = eng::Settings();
  if (settings.HasKey(Text)) {
    const std::string stored = settings.GetString(Text);
    if (!stored.empty()) {
      _dic = Parse(stored);
      return;
    }
  }
  LoadAsset(Text);
}

// Changes only the map in memory; the settings aren't written here, so a later Init goes by what
// they hold then.
void LocalizationManager::RefreshDic(const std::string& val) { _dic = Parse(val); }

void LocalizationManager::SwitchAudit() { LoadAsset(Text_Audit); }

std::string LocalizationManager::GetString(const std::string& key) const {
  if (auto it = _dic.find(key); it != _dic.end()) return it->second;
  eng::Log::Error("can not find key in zhhans.txt, key : " + key);
  return key;
}

std::string LocalizationManager::GetStringFormat(const std::string& key, const std::vector<FormatValue>& pars) const {
  const auto it = _dic.find(key);
  // An empty text counts as missing here, while GetString returns it as it is.
  if (it == _dic.end() || it->second.empty()) {
    eng::Log::Error("can not find key in zhhans.txt, key : " + key);
    return key;
  }
  return Format::Composite(it->second, pars);
}

std::string LocalizationManager::Lookup(const std::string& key) {
  // Without texts (tools, record tests) a key shows itself.
  return Running() ? Instance()->GetString(key) : key;
}

std::string LocalizationManager::LookupFormat(const std::string& key, const std::vector<FormatValue>& pars) {
  return Running() ? Instance()->GetStringFormat(key, pars) : key;
}
