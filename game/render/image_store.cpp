#include "game/render/image_store.h"

#include <utility>

#include "platform/kernel/helper_pool.h"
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

}  // namespace

std::vector<int> CImageStore::CreatePlanes(const std::vector<PictureFile>& files) {
  std::vector<PlaneLoad> loads(files.size());
  std::vector<int> answers(files.size(), kInvalidAddress);
  // Reading shares the file caches, and planes join this thread's display:
  // both stay on this thread, in order; only the decoding goes to the
  // program's helper threads, each picture decoded while the next ones are
  // read. This thread decodes what they have not taken once it has read the
  // last. The set's pictures lie in a few folders: each is looked up once.
  const tamskGameSDK3rd::CFileBatch batch;
  {
    platform::TaskGroup decoding;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const PictureFile& f = files[i];
      if (!IsValidAddress(f.sheet, f.index, f.variant)) continue;
      PlaneLoad& l = loads[i];
      l.plane = std::make_unique<CFastPlane>(nullptr);
      l.plane->SetSystemMemory(true);
      const bool read = l.file.Read(f.fileName) == 0;
      l.plane->StartLoad(f.fileName, read ? &l.file : nullptr, l.load);
      decoding.Add([&l] { l.load.Decode(); });
    }
    decoding.Wait();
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
