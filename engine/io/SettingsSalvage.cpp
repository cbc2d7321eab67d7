/*
 * Salvages key/value entries from a SQLite file by decoding its bytes directly. Pages loads the
 * file and its log into memory, works out the page size and answers page numbers with the newest
 * committed image. TableWalk descends from the root page, turns cells into records and gathers
 * them in a map sorted by key. Offsets and sizes are checked against the page or payload, and a
 * failed check drops that cell or branch while the walk goes on. Pages must outlive the walk,
 * which keeps a reference to it.
 */
#include "engine/io/SettingsSalvage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <map>
#include <optional>
#include <unordered_map>

// The layout read here is SQLite's documented file format (version 3): a 100-byte header on page 1,
// b-tree pages, overflow chains, records of serial types, and the write-ahead log's frames.
namespace eng {
namespace {

std::string ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) bytes.append(buf, static_cast<size_t>(in.gcount()));
  return bytes;
}

uint32_t Be16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A varint of at most nine bytes starting at p, not reading at or past end.
std::optional<uint64_t> Varint(const unsigned char*& p, const unsigned char* end) {
  // Seven bits a byte, the high bit meaning more follow: 0x81 0x00 gives (1 << 7) | 0 = 128. A
  // ninth byte adds all its eight bits, 8 * 7 + 8 = 64.
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (p >= end) return std::nullopt;
    const unsigned char b = *p++;
    if (i == 8) return (v << 8) | b;
    v = (v << 7) | (b & 0x7f);
    if (!(b & 0x80)) return v;
  }
  return v;
}

// 65536 does not fit the file header's two-byte field, so 1 stands for it.
uint32_t PageSizeField(uint32_t raw) { return raw == 1 ? 65536 : raw; }
bool UsablePageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// The pages of the database as SQLite would see them: the committed frames of the log over the file.
class Pages {
 public:
  explicit Pages(const std::string& path) : file_(ReadFile(path)), wal_(ReadFile(path + "-wal")) {
    const auto* f = Bytes(file_);
    if (file_.size() >= 100 && file_.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0)
      size_ = PageSizeField(Be16(f + 16));
    // Read before the size is judged: when the file's own header is unusable, a log with a commit
    // can still supply the page size.
    ReadLog();
    if (!UsablePageSize(size_)) {
      size_ = 0;
      return;
    }
    count_ = static_cast<uint32_t>(file_.size() / size_);
    if (logPages_ > count_) count_ = logPages_;
    const unsigned char* first = Page(1);
    // Byte 20 of page 1 counts the bytes reserved at the end of every page; the format allows no
    // fewer than 480 usable ones. Without a page 1 the whole file counts as unreadable.
    usable_ = first ? size_ - first[20] : 0;
    if (usable_ < 480) size_ = 0;
  }

  bool ok() const { return size_ != 0; }
  uint32_t count() const { return count_; }
  uint32_t usable() const { return usable_; }

  // The log's image wins over the file's. Null for page 0, a page past the end or one the file
  // holds only in part; otherwise the pointer lives as long as this object.
  const unsigned char* Page(uint32_t n) const {
    if (n == 0 || n > count_) return nullptr;
    if (const auto it = frames_.find(n); it != frames_.end()) return Bytes(wal_) + it->second;
    const uint64_t at = uint64_t{n - 1} * size_;
    if (at + size_ > file_.size()) return nullptr;
    return Bytes(file_) + at;
  }

 private:
  static const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

  // Frames count up to the last commit whose salts and running checksum hold.
  void ReadLog() {
    if (wal_.size() < 32) return;
    const unsigned char* w = Bytes(wal_);
    const uint32_t magic = Be32(w);
    if ((magic & ~1u) != 0x377f0682) return;
    const bool bigEndian = magic & 1;
    const uint32_t pageSize = PageSizeField(Be32(w + 8));
    if (!UsablePageSize(pageSize) || (size_ != 0 && pageSize != size_)) return;
    uint32_t s0 = 0, s1 = 0;
    // s0 and s1 run on from the log header through the frames, so each frame's check also covers
    // the ones before it.
    const auto sum = [&](const unsigned char* p, size_t n) {
      for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint32_t a = bigEndian
                               ? Be32(p + i)
                               : (uint32_t{p[i + 3]} << 24 | uint32_t{p[i + 2]} << 16 | uint32_t{p[i + 1]} << 8 | p[i]);
        const uint32_t b =
            bigEndian ? Be32(p + i + 4)
                      : (uint32_t{p[i + 7]} << 24 | uint32_t{p[i + 6]} << 16 | uint32_t{p[i + 5]} << 8 | p[i + 4]);
        s0 += a + s1;
        s1 += b + s0;
      }
    };
    sum(w, 24);
    if (s0 != Be32(w + 24) || s1 != Be32(w + 28)) return;
    const uint32_t salt1 = Be32(w + 16), salt2 = Be32(w + 20);
    std::unordered_map<uint32_t, size_t> pending;
    for (size_t at = 32; at + 24 + pageSize <= wal_.size(); at += 24 + pageSize) {
      const unsigned char* h = w + at;
      // Frames left from before the log was last restarted carry other salts and end the valid
      // part.
      if (Be32(h + 8) != salt1 || Be32(h + 12) != salt2) break;
      sum(h, 8);
      sum(h + 24, pageSize);
      if (s0 != Be32(h + 16) || s1 != Be32(h + 20)) break;
      // Held back until a commit frame arrives; frames after the last commit are dropped with
      // pending. A later image of the same page replaces the earlier one.
      pending[Be32(h)] = at + 24;
      if (const uint32_t pagesAfterCommit = Be32(h + 4); pagesAfterCommit != 0) {
        for (const auto& [page, offset] : pending) frames_[page] = offset;
        pending.clear();
        logPages_ = pagesAfterCommit;
      }
    }
    if (!frames_.empty()) size_ = pageSize;
  }

  std::string file_, wal_;
  std::unordered_map<uint32_t, size_t> frames_;  // page -> offset of its latest committed image
  uint32_t size_ = 0, usable_ = 0, count_ = 0, logPages_ = 0;
};

class TableWalk {
 public:
  explicit TableWalk(const Pages& pages) : pages_(pages), seen_(pages.count() + 1, false) {}

  void Visit(uint32_t n, int depth) {
    const unsigned char* page = pages_.Page(n);
    // Page refuses numbers past the count, so it must come before the seen_ lookup. seen_ stops
    // loops, depth bounds the recursion.
    if (!page || seen_[n] || depth > 40) return;
    seen_[n] = true;
    const uint32_t u = pages_.usable();
    const uint32_t header = n == 1 ? 100 : 0;
    const unsigned char type = page[header];
    if (type != 0x02 && type != 0x0a) return;  // not a page of a table without row ids
    const bool inner = type == 0x02;
    const uint32_t pointers = header + (inner ? 12 : 8);
    // The stored count is capped at what fits the page: a leaf with 4096 usable bytes has room for
    // (4096 - 8) / 2 = 2044 pointers.
    const uint32_t cells = std::min<uint32_t>(Be16(page + header + 3), (u - pointers) / 2);
    const uint32_t contentStart = pointers + 2 * cells;
    for (uint32_t i = 0; i < cells; ++i) {
      const uint32_t at = Be16(page + pointers + 2 * i);
      if (at < contentStart || at >= u) continue;
      const unsigned char* p = page + at;
      const unsigned char* end = page + u;
      if (inner) {
        if (end - p < 4) continue;
        // In this kind of table an inner cell carries an entry of its own behind the child's page
        // number, so both are taken.
        const uint32_t child = Be32(p);
        p += 4;
        Cell(p, end);
        Visit(child, depth + 1);
      } else {
        Cell(p, end);
      }
    }
    if (inner) Visit(Be32(page + header + 8), depth + 1);
  }

  // Moves the values out, so it serves one call.
  std::vector<SettingsEntry> Entries() {
    std::vector<SettingsEntry> out;
    out.reserve(entries_.size());
    for (auto& [key, value] : entries_) out.push_back({key, std::move(value)});
    return out;
  }

 private:
  // One cell's payload (its local part, then its overflow chain) decoded as a (key, value) record.
  void Cell(const unsigned char* p, const unsigned char* end) {
    const auto size = Varint(p, end);
    if (!size || *size > (1u << 30)) return;
    const uint64_t u = pages_.usable();
    // The format's limits for the part kept in the page. With u = 4096, most is 1002 and least
    // 489: a payload of 5000 keeps 489 + 4511 % 4092 = 908 bytes and fills one overflow page with
    // the other 4092, while one of 2000 would come to 2000, over most, and keeps 489.
    const uint64_t most = (u - 12) * 64 / 255 - 23, least = (u - 12) * 32 / 255 - 23;
    uint64_t local = *size;
    if (local > most) {
      local = least + (*size - least) % (u - 4);
      if (local > most) local = least;
    }
    const bool overflows = local < *size;
    if (static_cast<uint64_t>(end - p) < local + (overflows ? 4 : 0)) return;
    std::string payload(reinterpret_cast<const char*>(p), local);
    if (overflows) {
      uint32_t next = Be32(p + local);
      // Each overflow page is a four-byte link and up to u - 4 bytes of data. The hop limit ends a
      // chain that loops.
      for (size_t hops = 0; payload.size() < *size; ++hops) {
        const unsigned char* page = pages_.Page(next);
        if (!page || next == 1 || hops > pages_.count()) return;
        const size_t take = std::min<uint64_t>(u - 4, *size - payload.size());
        payload.append(reinterpret_cast<const char*>(page + 4), take);
        next = Be32(page);
      }
    }
    Record(payload);
  }

  void Record(const std::string& payload) {
    const auto* start = reinterpret_cast<const unsigned char*>(payload.data());
    const unsigned char* end = start + payload.size();
    const unsigned char* p = start;
    const auto headerSize = Varint(p, end);
    if (!headerSize || *headerSize > payload.size()) return;
    const unsigned char* headerEnd = start + *headerSize;
    const auto keyType = Varint(p, headerEnd);
    const auto valueType = Varint(p, headerEnd);
    if (!keyType || !valueType || p != headerEnd) return;  // exactly two columns
    if (*keyType < 13 || *keyType % 2 == 0) return;        // the key is text
    // Text of n bytes has type 13 + 2n: type 23 means (23 - 13) / 2 = 5 bytes.
    const uint64_t keySize = (*keyType - 13) / 2;
    static constexpr uint64_t kIntSizes[] = {0, 1, 2, 3, 4, 6, 8};
    uint64_t valueSize;
    if (*valueType >= 1 && *valueType <= 6) valueSize = kIntSizes[*valueType];
    else if (*valueType == 8 || *valueType == 9) valueSize = 0;
    else if (*valueType >= 13 && *valueType % 2 == 1) valueSize = (*valueType - 13) / 2;
    else return;  // the store writes text and integers only
    // An exact match keeps the reads below inside the payload.
    if (*headerSize + keySize + valueSize != payload.size()) return;
    const unsigned char* body = headerEnd;
    std::string key(reinterpret_cast<const char*>(body), keySize);
    body += keySize;
    std::variant<int64_t, std::string> value;
    if (*valueType >= 13) {
      value = std::string(reinterpret_cast<const char*>(body), valueSize);
    } else if (*valueType >= 8) {
      value = int64_t{*valueType == 9 ? 1 : 0};
    } else {
      // A single byte 0xFE starts from all ones and ends as -2.
      uint64_t v = (body[0] & 0x80) ? ~uint64_t{0} : 0;  // sign-extended, big-endian
      for (uint64_t i = 0; i < valueSize; ++i) v = (v << 8) | body[i];
      value = static_cast<int64_t>(v);
    }
    entries_.emplace(std::move(key), std::move(value));  // a key seen twice keeps its first value
  }

  const Pages& pages_;
  std::vector<bool> seen_;
  std::map<std::string, std::variant<int64_t, std::string>> entries_;
};

}  // namespace

std::vector<SettingsEntry> SettingsSalvage::Read(const std::string& path, uint32_t rootPage) {
  const Pages pages(path);
  if (!pages.ok()) return {};
  TableWalk walk(pages);
  walk.Visit(rootPage, 0);
  return walk.Entries();
}

}  // namespace eng
