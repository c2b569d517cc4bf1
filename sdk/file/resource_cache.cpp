#include "sdk/file/resource_cache.h"

#include <algorithm>

#include "sdk/file/file.h"
#include "sdk/file/text_scan.h"

namespace tamskGameSDK3rd {

namespace {

class NullListener : public ICacheListener {
 public:
  void OnRequest(int32_t&) override {}
};

// A list line holds at most this many bytes; a longer one is refused as a
// whole (it takes its place in the numbering, but names nothing).
constexpr size_t kMaxLineLength = 255;

}  // namespace

bool CLruList::Touch(const Key& key) {
  const auto found = positions_.find(key);
  if (found != positions_.end()) {
    keys_.splice(keys_.begin(), keys_, found->second);
    return false;
  }
  keys_.push_front(key);
  positions_[key] = keys_.begin();
  return true;
}

int CLruList::Remove(const Key& key) {
  const auto found = positions_.find(key);
  if (found == positions_.end()) {
    return 1;
  }
  keys_.erase(found->second);
  positions_.erase(found);
  return 0;
}

CResourceCache::CResourceCache()
    : listener_(new NullListener, true), limit_(new CCountLimit, true), recency_(new CLruList, true) {}

CResourceCache::~CResourceCache() {
  ReleaseAll();
}

int CResourceCache::LoadListFile(const std::string& name, bool with_ids) {
  if (!list_enabled_) {
    return 0;
  }
  CFile file;
  if (file.Read(name) != 0) {
    return 1;
  }
  std::string line;
  int32_t count = 0;
  while (file.ReadLine(line) == 0) {
    // Up to a NUL, as the fields are read.
    line.resize(std::min(line.size(), line.find('\0')));
    if (line.empty() || line.compare(0, 2, "//") == 0) {
      continue;
    }
    if (line.size() > kMaxLineLength) {
      ++count;
      continue;
    }
    const char* cursor = line.c_str();
    const std::string file_name = ReadField(cursor);
    int32_t id = count;
    if (with_ids) {
      int value = 0;
      if (*cursor != ',' || ReadIntField(cursor, value, false) != 0) {
        return 2;
      }
      id = value;
    }
    counted_ptr<CacheEntry> entry(new CacheEntry, true);
    entry->name = folder_ + file_name;
    // A replaced entry that was loaded leaves the count and the recency
    // list, so neither drifts.
    const auto old = entries_.find(id);
    if (old != entries_.end()) {
      Uncount(*old->second);
      recency_->Remove(KeyOf(id));
    }
    entries_[id] = entry;
    OnListEntry(*entry, id);
    ++count;
  }
  return 0;
}

void CResourceCache::Uncount(CacheEntry& entry) {
  if (entry.counted) {
    limit_->OnRelease(entry);
    entry.counted = false;
  }
}

int CResourceCache::Create(CacheEntry& entry) {
  const int result = CreateElement(entry);
  if (result != 0) {
    return result;
  }
  limit_->OnLoad(entry);
  entry.counted = true;
  return 0;
}

int CResourceCache::Load(int32_t id) {
  listener_->OnRequest(id);
  const bool fresh = recency_->Touch(KeyOf(id));
  const auto found = entries_.find(id);
  if (!fresh) {
    // Already in use; an entry whose creation stopped earlier is made now.
    return found != entries_.end() && !IsCreated(*found->second) ? Create(*found->second) : 0;
  }
  if (found == entries_.end()) {
    return 1;  // the id stays in the recency list
  }
  counted_ptr<CacheEntry> entry = found->second;
  // The requested key is first, so eviction stops before it.
  while (limit_->IsOver() && recency_->Keys().back() != KeyOf(id)) {
    const CLruList::Key oldest = recency_->Keys().back();
    recency_->Remove(oldest);
    const auto victim = entries_.find(oldest.second);
    if (oldest.first != &entries_ || victim == entries_.end()) {
      return 1;
    }
    Uncount(*victim->second);
    entries_.erase(victim);
  }
  return Create(*entry);
}

int CResourceCache::Release(int32_t id) {
  const bool listed = recency_->Contains(KeyOf(id));
  const auto found = entries_.find(id);
  if (found != entries_.end()) {
    Uncount(*found->second);
    entries_.erase(found);
  }
  return listed ? recency_->Remove(KeyOf(id)) : 1;
}

int CResourceCache::ReleaseAll() {
  const auto keys = recency_->Keys();
  for (const CLruList::Key& key : keys) {
    if (key.first != &entries_) {
      continue;
    }
    const auto found = entries_.find(key.second);
    if (found != entries_.end()) {
      Uncount(*found->second);
    }
    recency_->Remove(key);
  }
  entries_.clear();
  return 0;
}

int CResourceCache::Find(int32_t id, counted_ptr<CacheEntry>& entry) {
  const auto found = entries_.find(id);
  if (found == entries_.end()) {
    return 1;
  }
  entry = found->second;
  return 0;
}

}  // namespace tamskGameSDK3rd
