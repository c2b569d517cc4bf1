// Inside the platform layer: what every message box of the process shares,
// whichever back end shows it. While a box waits for its answer the calling
// thread's messages go on (its windows repaint, other threads' messages are
// answered), as in the system's own modal loop; and once the program is
// told to end, no box keeps it waiting.
#pragma once

#include <functional>

namespace platform::detail {

// From now on every message box answers its escape choice: those open now
// at once, later ones without being shown. From any thread.
void EndMessageBoxes();
bool MessageBoxesEnded();

// Dispatches the calling thread's messages, waiting for them as GetMessage
// does, until `answered` is true or EndMessageBoxes is called; WM_QUIT also
// ends it and stays queued for the thread's own loop. The box is a window
// of the thread's back end, so the back end's events are read meanwhile.
// Answers whether `answered` became true.
bool RunMessageBoxLoop(const std::function<bool()>& answered);

// Wakes the calling thread's box loop to look at `answered` again; a back
// end calls it when its events made the box's choice.
void WakeMessageBoxLoop();

}  // namespace platform::detail
