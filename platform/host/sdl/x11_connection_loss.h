// What the program does when its X display goes away under it.
#pragma once

namespace host {

// From now on, a broken connection to an X display (the server shut down, or it dropped this
// client) ends the process at once: one line on standard error, exit status 1.
void EndAtOnceWhenTheDisplayIsLost();

}  // namespace host
