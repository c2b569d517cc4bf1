// CImageStore: every picture of the game's screens as a plane, addressed by
// sheet, index and variant, owned by the store. The main game object holds
// the store; the store it constructed last is also the process's current
// store, which code without the game object reaches through GetImageStore.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/draw/planes/fast_plane.h"

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;

class CImageStore {
 public:
  // Empty; becomes the current store.
  CImageStore();
  // Deletes every plane; no longer current (if it still was).
  ~CImageStore();
  CImageStore(const CImageStore&) = delete;
  CImageStore& operator=(const CImageStore&) = delete;

  // (sheet << 16) | (variant << 8) | index, each of index and variant 0..255.
  static std::uint32_t MakeKey(int sheet, int index, int variant);
  // Whether the address fits a key: sheet 0..65535, index and variant 0..255.
  static bool IsValidAddress(int sheet, int index, int variant);

  // The plane under the key; null for a key not stored or an address that
  // fits no key (the renderer ignores null planes). Nothing is entered.
  CFastPlane* Get(int sheet, int index, int variant = 0);
  // The picture of a tile code: sheet 5 small, else 7 dark, else 6; the red
  // fives (codes 4, 13, 22) at 251..253, a face-down tile (code 255) at 254,
  // or 255 with the green back; every other code at its kind (code & 63).
  CFastPlane* GetTileImage(int tileCode, bool small, bool dark, bool greenBack);
  static std::uint32_t TileImageKey(int tileCode, bool small, bool dark, bool greenBack);
  // Loads `fileName` into a new system-memory plane stored under the key in
  // place of (and releasing) any plane stored there; a failed load leaves
  // an empty plane stored. Answers CFastPlane::Load's answer (0 loaded), or
  // kInvalidAddress, storing nothing, for an address that fits no key.
  int CreatePlane(const std::string& fileName, int sheet, int index, int variant);
  static constexpr int kInvalidAddress = -100;
  // A picture file and the address it loads to.
  struct PictureFile {
    std::string fileName;
    int sheet, index, variant;
  };
  // CreatePlane for each file in order, answering each answer, with the
  // pictures decoded on several threads at once.
  std::vector<int> CreatePlanes(const std::vector<PictureFile>& files);
  // Deletes every plane and empties the store.
  void ReleaseAll();

  // Loads the whole picture set of the game's screens, generating the
  // balloon bases and arrows, and draws the plain centre plate into the
  // table picture. Answers the names of the pictures that did not load
  // (empty when all did); those stay stored as empty planes.
  std::vector<std::string> LoadTableImageSet();

  // The table image set has been loaded.
  bool loaded = false;

 private:
  // The plane stored under the key, or null.
  CFastPlane* Find(std::uint32_t key) const;
  // Stores `plane` under the key, releasing the plane stored there before.
  CFastPlane* Store(std::uint32_t key, std::unique_ptr<CFastPlane> plane);
  // A new empty plane stored under the key, for a generated picture.
  CFastPlane& CreateGeneratedPlane(int sheet, int index, int variant);

  // Queues the file for LoadQueued.
  void Load(const std::string& fileName, int sheet, int index, int variant);
  // Loads the queued files through CreatePlanes and empties the queue,
  // noting in order the files that do not load.
  void LoadQueued(std::vector<std::string>& failed);
  void LoadTileSheet(int sheet, const std::string& folder);
  void LoadCallButtonSheet();
  void LoadDiceSheet(int sheet, const std::string& prefix);
  void LoadButtonSheet();
  void LoadResultButtonSheet();

  std::map<std::uint32_t, std::unique_ptr<CFastPlane>> pictures_;
  std::vector<PictureFile> queued_;
};

// The current store, or null.
CImageStore* GetImageStore();

}  // namespace table
