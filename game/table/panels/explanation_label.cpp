/*
 * Creates a frameless label and attaches it to the parent as a child task, passing the line pitch
 * through.
 */
#include "game/table/panels/explanation_label.h"

#include "game/widgets/label.h"

namespace app {

void AddExplanationLabel(CTask& parent, const std::string& text, int x, int y, int size, int z, int line_pitch) {
  AttachTask(new CLabel(text, {x, y}, 0, z, size, line_pitch, false, false, 0, 0xD0000000), &parent);
}

}  // namespace app
