// Messages that wait: PostMessageA queues them, and the dialog manager's loop hands them to their
// windows before it paints.
#pragma once

namespace user {

// Sends every queued message to its window (dropping those of destroyed windows), oldest first,
// including messages that are posted while this runs.
void DispatchPostedMessages();

}  // namespace user
