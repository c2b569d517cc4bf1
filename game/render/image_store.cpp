#include "game/render/image_store.h"

#include <algorithm>
#include <atomic>
#include <semaphore>
#include <thread>
#include <utility>

#include "sdk/file/file.h"
#include "sdk/file/file_batch.h"

namespace table {
namespace {

CImageStore* currentStore = nullptr;

// Sheets of the tile pictures and the indices of the special ones.
constexpr int kSmallTileSheet = 5;
constexpr int kMiddleTileSheet = 6;
constexpr int kDarkTileSheet = 7;
constexpr int kFaceDownCode = 255;
constexpr int kFaceDownIndex = 254;
constexpr int kGreenFaceDownIndex = 255;
constexpr int kRedFiveIndex = 251;  // 251..253 for the red fives of the three suits

}  // namespace

CImageStore::CImageStore() { currentStore = this; }

CImageStore::~CImageStore() {
  if (currentStore == this) currentStore = nullptr;
  ReleaseAll();
}

CImageStore* GetImageStore() { return currentStore; }

std::uint32_t CImageStore::MakeKey(int sheet, int index, int variant) {
  return static_cast<std::uint32_t>(sheet) << 16 | static_cast<std::uint32_t>(variant & 0xFF) << 8 |
         static_cast<std::uint32_t>(index & 0xFF);
}

bool CImageStore::IsValidAddress(int sheet, int index, int variant) {
  return sheet >= 0 && sheet <= 0xFFFF && index >= 0 && index <= 0xFF && variant >= 0 && variant <= 0xFF;
}

CFastPlane* CImageStore::Find(std::uint32_t key) const {
  const auto found = pictures_.find(key);
  return found != pictures_.end() ? found->second.get() : nullptr;
}

CFastPlane* CImageStore::Get(int sheet, int index, int variant) {
  return IsValidAddress(sheet, index, variant) ? Find(MakeKey(sheet, index, variant)) : nullptr;
}

CFastPlane* CImageStore::GetTileImage(int tileCode, bool small, bool dark, bool greenBack) {
  return Find(TileImageKey(tileCode, small, dark, greenBack));
}

std::uint32_t CImageStore::TileImageKey(int tileCode, bool small, bool dark, bool greenBack) {
  const int sheet = small ? kSmallTileSheet : dark ? kDarkTileSheet : kMiddleTileSheet;
  int index = tileCode & 63;
  switch (tileCode) {
    case 4:
      index = kRedFiveIndex;
      break;
    case 13:
      index = kRedFiveIndex + 1;
      break;
    case 22:
      index = kRedFiveIndex + 2;
      break;
    case kFaceDownCode:
      index = greenBack ? kGreenFaceDownIndex : kFaceDownIndex;
      break;
    default:
      break;
  }
  return MakeKey(sheet, index, 0);
}

CFastPlane* CImageStore::Store(std::uint32_t key, std::unique_ptr<CFastPlane> plane) {
  std::unique_ptr<CFastPlane>& entry = pictures_[key];
  entry = std::move(plane);
  return entry.get();
}

int CImageStore::CreatePlane(const std::string& fileName, int sheet, int index, int variant) {
  if (!IsValidAddress(sheet, index, variant)) return kInvalidAddress;
  auto plane = std::make_unique<CFastPlane>(nullptr);
  plane->SetSystemMemory(true);
  const int answer = plane->Load(fileName);
  Store(MakeKey(sheet, index, variant), std::move(plane));
  return answer;
}

namespace {

// A picture of CreatePlanes: its plane, its file as read and its load.
struct PlaneLoad {
  std::unique_ptr<CFastPlane> plane;
  tamskGameSDK3rd::CFile file;
  CFastPlane::PictureLoad load;
};

// Decodes the loads as CreatePlanes starts them, on every core: each start
// lets one waiting helper take the next load, in order; the starting thread
// decodes what is left once it has started the last, and joins the helpers.
class DecodingCrew {
 public:
  explicit DecodingCrew(std::vector<PlaneLoad>& loads) : loads_(loads) {
    const unsigned threads = std::max(std::thread::hardware_concurrency(), 1u);
    for (unsigned t = 1; t < threads && t < loads.size(); ++t) helpers_.emplace_back([this] { Decode(); });
  }
  // Ending early (a start threw): the helpers decode only loads started and
  // end on the tokens given past them.
  ~DecodingCrew() { EndHelpers(); }
  DecodingCrew(const DecodingCrew&) = delete;
  DecodingCrew& operator=(const DecodingCrew&) = delete;

  // Loads [0, count) are started.
  void Publish(std::size_t count) {
    started_.store(count);
    tokens_.release();
  }
  // Decodes what is left beside the helpers and waits for them.
  void Finish() {
    for (std::size_t i = next_++; i < started_.load(); i = next_++) DecodeLoad(i);
    EndHelpers();
  }

 private:
  void Decode() {
    for (;;) {
      tokens_.acquire();
      const std::size_t i = next_++;
      if (i >= started_.load()) return;
      DecodeLoad(i);
    }
  }
  void EndHelpers() {
    if (helpers_.empty()) return;
    tokens_.release(static_cast<std::ptrdiff_t>(helpers_.size()));
    helpers_.clear();
  }
  void DecodeLoad(std::size_t i) {
    if (loads_[i].plane) loads_[i].load.Decode();
  }

  std::vector<PlaneLoad>& loads_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> started_{0};
  // One token a load started, then one a helper to end it: a start wakes
  // one helper, not all of them.
  std::counting_semaphore<> tokens_{0};
  std::vector<std::jthread> helpers_;  // last: they stop before the rest goes
};

}  // namespace

std::vector<int> CImageStore::CreatePlanes(const std::vector<PictureFile>& files) {
  std::vector<PlaneLoad> loads(files.size());
  std::vector<int> answers(files.size(), kInvalidAddress);
  // Reading shares the file caches, and planes join this thread's display:
  // both stay on this thread, in order; only the decoding is spread, each
  // picture decoded while the next ones are read.
  // The set's pictures lie in a few folders: each is looked up once.
  const tamskGameSDK3rd::CFileBatch batch;
  {
    DecodingCrew crew(loads);
    for (std::size_t i = 0; i < files.size(); ++i) {
      const PictureFile& f = files[i];
      if (IsValidAddress(f.sheet, f.index, f.variant)) {
        PlaneLoad& l = loads[i];
        l.plane = std::make_unique<CFastPlane>(nullptr);
        l.plane->SetSystemMemory(true);
        const bool read = l.file.Read(f.fileName) == 0;
        l.plane->StartLoad(f.fileName, read ? &l.file : nullptr, l.load);
      }
      crew.Publish(i + 1);
    }
    crew.Finish();
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!loads[i].plane) continue;
    answers[i] = loads[i].plane->FinishLoad(loads[i].load);
    Store(MakeKey(files[i].sheet, files[i].index, files[i].variant), std::move(loads[i].plane));
  }
  return answers;
}

CFastPlane& CImageStore::CreateGeneratedPlane(int sheet, int index, int variant) {
  return *Store(MakeKey(sheet, index, variant), std::make_unique<CFastPlane>(nullptr));
}

void CImageStore::ReleaseAll() { pictures_.clear(); }

}  // namespace table
