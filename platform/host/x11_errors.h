// What the program does with the errors of its X display.
#pragma once

namespace host {

// From now on, a broken connection to an X display (the server shut down, or it dropped this
// client) ends the process at once: one line on standard error, exit status 1. Call it before the
// display is opened.
void EndAtOnceWhenTheDisplayIsLost();

// From now on, a message sent to a window that no longer exists is dropped without a word; every
// other protocol error goes to the handler that was there before. Call it before SDL opens the
// display: SDL puts its own handler in front of this one, and puts this one back when it closes
// the display, which is when such an error is often read.
void DropMessagesToWindowsThatHaveGone();

}  // namespace host
