// CFileBatch: files read as one batch, such as the game's picture set. While
// one lives, the reads on the calling thread look each folder on their paths
// up once (most of the picture set's folders exist only in the archive); any
// file or folder that the game writes, deletes or renames meanwhile, on any
// thread, is seen by the next read.
#pragma once

#include "platform/files/kept_folder_walks.h"

namespace tamskGameSDK3rd {

class CFileBatch {
 private:
  platform::KeptFolderWalks kept_walks_;
};

}  // namespace tamskGameSDK3rd
