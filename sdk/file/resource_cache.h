// CResourceCache: a numbered set of resources named by a list file, each
// made when its number is first asked for; when the limit policy says too
// many are loaded, the least recently used go.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "sdk/core/counted_ptr.h"

namespace tamskGameSDK3rd {

// What a cache keeps for one resource; subclasses hold the resource.
class CacheElement {
 public:
  virtual ~CacheElement() = default;
};

struct CacheEntry {
  counted_ptr<CacheElement> element;
  std::string name;  // the folder followed by the name from the list
  // OnLoad was reported for this entry and OnRelease not yet.
  bool counted = false;
};

class ICacheListener {
 public:
  virtual void OnRequest(int32_t& id) = 0;
  virtual ~ICacheListener() = default;
};

class ICacheLimit {
 public:
  virtual void OnLoad(CacheEntry& entry) = 0;
  virtual void OnRelease(CacheEntry& entry) = 0;
  virtual bool IsOver() = 0;
  virtual ~ICacheLimit() = default;
};

// Over when more than the maximum are loaded.
class CCountLimit : public ICacheLimit {
 public:
  explicit CCountLimit(int32_t maximum = 2147483647) : maximum_(maximum) {}
  void OnLoad(CacheEntry&) override { ++count_; }
  void OnRelease(CacheEntry&) override { --count_; }
  bool IsOver() override { return maximum_ < count_; }
  int32_t GetCount() const { return count_; }
  void SetMaximum(int32_t maximum) { maximum_ = maximum; }

 private:
  int32_t count_ = 0;
  int32_t maximum_;
};

// Keys, the most recently used first.
class CLruList {
 public:
  using Key = std::pair<const void*, int32_t>;  // (the owning entry map, id)
  // True when the key was new; either way it is first afterwards.
  bool Touch(const Key& key);
  // 0 removed, 1 absent.
  int Remove(const Key& key);
  bool Contains(const Key& key) const { return positions_.count(key) != 0; }
  const std::list<Key>& Keys() const { return keys_; }

 private:
  std::list<Key> keys_;
  std::map<Key, std::list<Key>::iterator> positions_;
};

class CResourceCache {
 public:
  CResourceCache();
  virtual ~CResourceCache();
  CResourceCache(const CResourceCache&) = delete;
  CResourceCache& operator=(const CResourceCache&) = delete;

  // Reads the list: one file name per line (with ", <id>" after it when
  // with_ids), lines ending at CR LF; empty lines and "//" comments are
  // skipped, and so is a line longer than 255 bytes, which still takes its
  // number. 0 read, 1 the file cannot be read, 2 a line without a readable
  // id.
  virtual int LoadListFile(const std::string& name, bool with_ids);
  // 0 ready, 1 unknown id (or an evicted key without entry), else the
  // CreateElement result.
  virtual int Load(int32_t id);
  // 0 released, 1 the id was not in use.
  virtual int Release(int32_t id);
  virtual int ReleaseAll();
  // 0 found, 1 not.
  virtual int Find(int32_t id, counted_ptr<CacheEntry>& entry);
  virtual void SetListener(const counted_ptr<ICacheListener>& listener) { listener_ = listener; }
  virtual counted_ptr<ICacheListener> GetListener() { return listener_; }
  virtual void SetLimit(const counted_ptr<ICacheLimit>& limit) { limit_ = limit; }
  virtual counted_ptr<ICacheLimit> GetLimit() { return limit_; }
  virtual void SetListEnabled(bool enabled) { list_enabled_ = enabled; }
  virtual void SetFolder(const std::string& folder) { folder_ = folder; }
  virtual std::string GetFolder() { return folder_; }
  virtual int32_t GetLoadedCount() { return static_cast<int32_t>(recency_->Keys().size()); }

 protected:
  // Makes the entry's resource: 0 done.
  virtual int CreateElement(CacheEntry& entry) = 0;
  // Whether the entry's resource exists.
  virtual bool IsCreated(CacheEntry& entry) = 0;
  virtual void OnListEntry(CacheEntry&, int32_t) {}

 private:
  CLruList::Key KeyOf(int32_t id) const { return {&entries_, id}; }
  void Uncount(CacheEntry& entry);
  int Create(CacheEntry& entry);

  counted_ptr<ICacheListener> listener_;
  counted_ptr<ICacheLimit> limit_;
  counted_ptr<CLruList> recency_;
  std::map<int32_t, counted_ptr<CacheEntry>> entries_;
  bool list_enabled_ = true;
  std::string folder_;
};

}  // namespace tamskGameSDK3rd
