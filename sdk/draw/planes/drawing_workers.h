// Readies the drawing layer: hands it the pixel workers' tables for the
// two-plane commands, the effects and the polygon blits. The display calls
// it when it starts; calling it again changes nothing.
#pragma once

namespace tamskGameSDK3rd::Draw {

void InstallDrawingWorkers();

}  // namespace tamskGameSDK3rd::Draw
