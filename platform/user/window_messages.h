// What the message calls offer the rest of the window half: the queue of messages that wait
// (PostMessageA queues them, and the dialog manager's loop hands them to their windows before it
// paints), and WM_GETTEXT's answer, which every window that keeps text gives alike.
#pragma once

#include <windows.h>

#include <string_view>

namespace user {

// Sends every queued message to its window (dropping those of destroyed windows), oldest first,
// including messages that are posted while this runs.
void DispatchPostedMessages();

// WM_GETTEXT: copies as much of `text` as fits into the caller's buffer of `capacity` bytes
// (lParam), ends it with a zero byte and returns the bytes copied, the zero left out.
LRESULT CopyText(std::string_view text, WPARAM capacity, LPARAM buffer);

}  // namespace user
