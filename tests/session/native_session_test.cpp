// A session's actions become the events that the SDL2 host would hand the layer for them, and the
// session host shows the program the steps one at a time, telling the frame after each.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/slots.h"
#include "support_session/session_host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

std::vector<session::Action> Session(const std::string& text) {
  std::string error;
  std::vector<session::Action> actions = session::ParseSession(text, error);
  EXPECT_EQ(error, "");
  return actions;
}

std::string Modifiers(const host::Event& key) {
  return std::string(key.control ? "^" : "") + (key.shift ? "+" : "") + (key.alt ? "!" : "");
}

// Each step's events on one line each: kind, then what matters for it. `entryBox`: whether an entry
// box has the focus throughout.
std::vector<std::string> Described(const std::string& text, bool entryBox = true) {
  std::vector<std::string> lines;
  session::NativeTranslator translator;
  translator.SetTextInput(entryBox);
  for (const session::Action& action : Session(text)) {
    const session::NativeStep step = translator.Translate(action);
    std::string line = step.clipboardUtf8 ? "clipboard=" + *step.clipboardUtf8 + ";" : "";
    for (const host::Event& e : step.events) {
      switch (e.kind) {
        case host::EventKind::MouseMove: line += "move " + std::to_string(e.x) + "," + std::to_string(e.y) + (e.buttonDown ? " held" : ""); break;
        case host::EventKind::MouseDown: line += std::string(e.button == host::MouseButton::Right ? "right" : "left") + " down x" + std::to_string(e.clicks); break;
        case host::EventKind::MouseUp: line += std::string(e.button == host::MouseButton::Right ? "right" : "left") + " up"; break;
        case host::EventKind::KeyDown: line += "down " + std::to_string(e.key) + Modifiers(e); break;
        case host::EventKind::KeyUp: line += "up " + std::to_string(e.key) + Modifiers(e); break;
        case host::EventKind::Text: line += "text " + e.text; break;
        case host::EventKind::Minimized: line += "minimized"; break;
        case host::EventKind::CloseRequested: line += "close"; break;
        case host::EventKind::Deactivated: line += "deactivated"; break;
        case host::EventKind::Activated: line += "activated"; break;
        default: line += "other"; break;
      }
      line += ";";
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(NativeSession, ThePointerMovesToWhereItPressesOrReleasesFirst) {
  EXPECT_EQ(Described("down 10 20\nup 10 20\nup 15 20\nright-down 30 40 2\nmove 30 40\nmove-held 31 40"),
            (std::vector<std::string>{"move 10,20;left down x1;", "left up;", "move 15,20 held;left up;",
                                      "move 30,40;right down x2;", "", "move 31,40 held;"}));
}

TEST(NativeSession, OnlyHeldKeysAreReleasedAndLosingTheKeyboardReleasesThemAll) {
  EXPECT_EQ(Described("keyup Tab\nkeydown Shift shift\nkeydown Digit2 shift\nblur\nkeyup Shift\nfocus"),
            (std::vector<std::string>{"", "down 16+;", "down 50+;", "up 16;up 50;deactivated;", "", "activated;"}));
}

TEST(NativeSession, ATypedKeyGoesDownTypesAndGoesUpWithTheModifiersHeld) {
  EXPECT_EQ(Described("type-key 7\nkeydown Shift shift\ntype-key a\nkeyup Shift\ntype-key \\x20"),
            (std::vector<std::string>{"down 55;text 7;up 55;", "down 16+;", "down 65+;text a;up 65+;", "up 16;",
                                      "down 32;text  ;up 32;"}));
}

TEST(NativeSession, WhileTheDialogHasNoKeyboardItsKeysGoElsewhereUntilAPressOnItBringsItBack) {
  EXPECT_EQ(Described("down -3 300\nup -3 300\ntext 5\ntype-key 5\npaste 7\nkeydown Tab\nfocus\ndown 10 20\ntext 6"),
            (std::vector<std::string>{"deactivated;", "", "", "", "clipboard=7;", "", "",
                                      "activated;move 10,20;left down x1;", "text 6;"}));
  // A button held when the pointer leaves the dialog is released beside it, to the dialog.
  EXPECT_EQ(Described("down 10 20\nmove-held -4 20\nup -4 20\nblur\nblur\nfocus"),
            (std::vector<std::string>{"move 10,20;left down x1;", "move -4,20 held;", "left up;", "deactivated;", "",
                                      "activated;"}));
}

TEST(NativeSession, AClipboardChordHoldsControlOnlyWhenThePersonDoesNot) {
  EXPECT_EQ(Described("paste 1/2\nkeydown Control control\ncopy\ncut\nclipboard 7"),
            (std::vector<std::string>{"clipboard=1/2;down 17^;down 86^;up 86^;up 17;", "down 17^;",
                                      "down 67^;up 67^;", "down 88^;up 88^;", "clipboard=7;"}));
}

TEST(NativeSession, ACompositionShowsAsItGoesAndAPressLeavesWhatItShowed) {
  EXPECT_EQ(Described("compose-start\ncompose \xC2\xB4\ncompose-end \xC3\xA9\ncompose-start\ncompose 1,\ncompose 1,5\n"
                      "compose 1.\ndown 9 9\ncompose-start\ncompose 7\ncompose-end 7"),
            (std::vector<std::string>{"", "text \xC2\xB4;", "down 8;up 8;text \xC3\xA9;", "", "text 1,;", "text 5;",
                                      "down 8;up 8;down 8;up 8;text .;", "move 9,9;left down x1;", "", "text 7;", ""}));
}

// An input method has nothing to compose into while a button has the focus; what it took back, it
// erases as Backspace with the modifiers still held (else the program would take Shift for let go).
TEST(NativeSession, ACompositionNeedsAnEntryBoxAndItsErasuresKeepTheHeldModifiers) {
  EXPECT_EQ(Described("compose-start\ncompose 12\ncompose 1\ncompose-end 1\ntext 3", false),
            (std::vector<std::string>{"", "", "", "", "text 3;"}));
  EXPECT_EQ(Described("keydown Shift shift\nkeydown Alt shift alt\ncompose-start\ncompose 12\ncompose 1\n"
                      "keyup Alt shift\npaste 4"),
            (std::vector<std::string>{"down 16+;", "down 18+!;", "", "text 12;", "down 8+!;up 8+!;", "up 18+;",
                                      "clipboard=4;down 17^+;down 86^+;up 86^+;up 17+;"}));
}

// A tap is a click of one press wherever taps fall, and beside the dialog it takes the keyboard
// away as a press does; the wheel and a move beside the dialog give the dialog nothing.
TEST(NativeSession, TapsAreSingleClicksAndTheWheelGivesNothing) {
  EXPECT_EQ(Described("tap 10 20\ntap 10 20\nwheel 0 120\nmove -2 20\ntap -2 20"),
            (std::vector<std::string>{"move 10,20;left down x1;left up;", "left down x1;left up;", "", "",
                                      "deactivated;"}));
}

// A screen reader's actions act on the node the host found: its focus on a control brings the
// keyboard back (the window's too, even when it finds nothing) and moves the focus unless it is
// there already; its press does not bring the keyboard back; its selection needs the keyboard;
// an action that found nothing gives nothing.
TEST(NativeSession, AScreenReadersActionsActOnTheNodeFoundForThem) {
  struct Step {
    const char* line;
    std::uint32_t node;
    bool focused;
    const char* events;
  };
  session::NativeTranslator translator;
  for (const Step& step : {Step{"down -3 300", 0, false, "deactivated;"}, Step{"ax-press 19 307", 7, false, "ax 1 7;"},
                           Step{"ax-select 1 0", 5, false, ""}, Step{"ax-focus 52 307", 5, true, "activated;"},
                           Step{"ax-select 1 0", 5, true, "ax 3 5 1-0;"}, Step{"ax-focus 19 307", 7, false, "ax 0 7;"},
                           Step{"ax-focus 200 100", 0, false, ""}, Step{"blur", 0, false, "deactivated;"},
                           Step{"ax-focus 200 100", 0, false, "activated;"}}) {
    translator.SetScreenReaderAim(step.node, step.focused);
    std::string line;
    for (const host::Event& e : translator.Translate(Session(step.line).at(0)).events) {
      if (e.kind == host::EventKind::Deactivated) line += "deactivated;";
      if (e.kind == host::EventKind::Activated) line += "activated;";
      if (e.kind != host::EventKind::Accessible) continue;
      line += "ax " + std::to_string(static_cast<int>(e.action)) + " " + std::to_string(e.node);
      if (e.action == host::AccessibleAction::Select) line += " " + std::to_string(e.anchor) + "-" + std::to_string(e.caret);
      line += ";";
    }
    EXPECT_EQ(line, step.events) << step.line;
  }
}

TEST(NativeSession, TextCarriesNoControlCharactersAndTheScreensChangesNoEvent) {
  EXPECT_EQ(Described("text a\\x09b\ntext \\x0A\nzoom 2\nresize 9 9\nminimize\nclose"),
            (std::vector<std::string>{"text ab;", "", "", "", "minimized;", "close;"}));
}

class SessionHostTest : public testing::Test {
 protected:
  void SetUp() override { std::memset(g_slots, 0, sizeof g_slots); }

  // The frame hash after each step of the session, and the host it was played on.
  std::vector<std::uint32_t> Play(const std::string& text) {
    std::vector<std::uint32_t> hashes;
    host_ = &session::PlaySession(
        Session(text),
        [&](std::size_t step, const session::Frame& frame) {
          EXPECT_EQ(step, hashes.size());
          hashes.push_back(session::FrameHash(frame));
        },
        [] {
          char none[] = "";
          WinMain(GetModuleHandleA(nullptr), nullptr, none, SW_SHOWDEFAULT);
        });
    return hashes;
  }

  session::SessionHost* host_ = nullptr;
};

// Row 1's a box at (52, 307), its b box at (118, 301), its button at (19, 307).
TEST_F(SessionHostTest, EachStepTellsTheFrameThatFollowedIt) {
  const std::vector<std::uint32_t> hashes =
      Play("move 52 307\ndown 52 307\nup 52 307\ntext 2\nfocus\ndown 118 301\nup 118 301\ntext 1\nblur\n"
           "down 19 307\nup 19 307");
  ASSERT_EQ(hashes.size(), 11u);
  EXPECT_NE(hashes[3], hashes[2]) << "the typed 2 did not show";
  EXPECT_EQ(hashes[4], hashes[3]) << "the keyboard coming back to where it was changed the picture";
  EXPECT_NE(hashes[8], hashes[7]) << "the caret stayed when the keyboard went";
  EXPECT_NE(hashes[10], hashes[9]) << "the curve did not show on the button's release";
  EXPECT_EQ(std::set<std::uint32_t>(hashes.begin(), hashes.end()).size(), 7u);
  EXPECT_FALSE(host_->EndedByItself());
  EXPECT_EQ(host_->StepsReached(), 11u);
  EXPECT_EQ(g_slots[0].shown, 1);
  EXPECT_EQ(session::FrameHash(host_->LastFrame()), hashes.back());
}

// A screen reader's actions reach the control drawn where they aim: a focus on row 1's b box
// moves there as Tab does, row 1's button then shows its curve, and an action aimed at no control
// (the graph) does nothing.
TEST_F(SessionHostTest, AScreenReadersActionsReachTheControlDrawnThere) {
  const std::vector<std::uint32_t> tabbed = Play("text 2\nkeydown Tab\nkeyup Tab\ntext 1");
  const std::vector<std::uint32_t> read = Play("text 2\nax-focus 118 301\ntext 1\nax-press 200 100\nax-press 19 307");
  EXPECT_EQ(read[2], tabbed[3]);
  EXPECT_EQ(read[3], read[2]) << "a press aimed at the graph changed the picture";
  EXPECT_EQ(g_slots[0].shown, 1);
}

TEST_F(SessionHostTest, StepsAfterTheProgramEndedShowItsLastFrame) {
  const std::vector<std::uint32_t> hashes = Play("text 1\nkeydown Escape\nkeyup Escape\ntext 2");
  ASSERT_EQ(hashes.size(), 4u);
  EXPECT_TRUE(host_->EndedByItself());
  EXPECT_EQ(host_->StepsReached(), 2u);
  EXPECT_EQ(hashes[3], hashes[1]);
}

TEST_F(SessionHostTest, AStepsClipboardIsInPlaceWhenItsFirstEventArrives) {
  const std::string click = "down 52 307\nup 52 307\n";
  const std::uint32_t pasted = Play(click + "clipboard 3\npaste 1,5").back();
  EXPECT_EQ(pasted, Play(click + "text 1,5").back());
  EXPECT_NE(pasted, Play(click + "text 3").back());
  EXPECT_EQ(host_->ClipboardTextUtf8(), "");
  EXPECT_EQ(Play(click + "clipboard 3\nkeydown Control control\nkeydown V control").back(), Play(click + "text 3").back());
}

}  // namespace
