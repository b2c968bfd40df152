// The program's main dialog played a whole session on the session host, with the checks of the
// event storm after every paint of the dialog (every shown slot passed that paint's range tests,
// the slots hold what the boxes hold, no drawing object or device context left behind or released
// with an object selected) and after every step (the drawing objects back at their count), and
// then played again from a fresh start: the same session must show the same frame after every step.
#pragma once

#include <string>
#include <vector>

#include "support_session/session_language.h"

namespace session {

// Empty when every check held in both plays; else the first that did not, on one line, with the
// step it showed at.
std::string CheckSession(const std::vector<Action>& actions);

}  // namespace session
