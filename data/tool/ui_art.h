// Every picture of the game's screens other than the tiles: backgrounds,
// the table, title and logo, buttons in their looks, plates, marks,
// badges, dice, sticks, dials and flags, drawn with Japanese captions.
#pragma once

#include "data/tool/data_folder.h"

namespace data {

// The contact sheets of what WriteInterfacePictures drew.
struct InterfaceSheets {
  Picture buttons;  // every button in each of its looks, one row per button
  Picture others;   // every other picture, scaled down where large
};

// Writes the pictures under "image\" and returns the contact sheets.
InterfaceSheets WriteInterfacePictures(const DataFolder& out);

// The 440 x 280 start-up picture shown while the game loads.
Picture DrawStartupPicture();

}  // namespace data
