// The whole program in a real X window under Xvfb, driven by xdotool as a pupil would: a bad a in
// slot 1 and a click on its button show the reminder notice and leave the slot off; a good entry
// and another click show no notice. Skipped when Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs a shell command and gives back what it wrote on stdout.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

bool HaveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null").c_str()) == 0; }

// A process started by the test and stopped, by its own id, when the object goes.
class Child {
 public:
  Child(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, int stdoutFd = -1) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// A screenshot of one window, its pixels as 0xRRGGBB.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;
  // 0xFFFFFFFF, no colour, outside the picture.
  unsigned At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

class ProgramUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("Xvfb") || !HaveTool("xdotool") || !HaveTool("import")) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                             "640x600x24", "-nolisten", "tcp"},
                                    std::vector<std::string>{});
    close(fds[1]);
    char number[16] = {};
    const ssize_t got = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    ASSERT_GT(got, 0) << "Xvfb did not start";
    display_ = ":" + std::string(number, number + got - (number[got - 1] == '\n'));
    program_ = std::make_unique<Child>(std::vector<std::string>{GRAFEXP_PROGRAM_PATH}, std::vector<std::string>{"DISPLAY=" + display_});
    window_ = Output(X() + "timeout 20 xdotool search --sync --onlyvisible --name Grafiquemos | head -n1");
    while (!window_.empty() && window_.back() == '\n') window_.pop_back();
    ASSERT_FALSE(window_.empty()) << "the program's window did not appear";
  }

  std::string X() const { return "DISPLAY=" + display_ + " "; }

  // Client coordinates from the dialog's template: base units of 6 x 13 pixels.
  static int ClientX(double dialogUnits) { return static_cast<int>(dialogUnits * 6 / 4); }
  static int ClientY(double dialogUnits) { return static_cast<int>(dialogUnits * 13 / 8); }

  void ClickAt(int x, int y) {
    std::system((X() + "xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
                 " click 1").c_str());
  }
  // Clicks into an edit box, clears it and types `text`.
  void TypeInto(double unitsX, double unitsY, const std::string& text) {
    ClickAt(ClientX(unitsX), ClientY(unitsY));
    std::system((X() + "xdotool key --delay 30 End BackSpace BackSpace BackSpace BackSpace BackSpace").c_str());
    if (!text.empty()) std::system((X() + "xdotool type --delay 60 '" + text + "'").c_str());
  }
  void ClickSlot1Button() { ClickAt(ClientX(13), ClientY(189)); }

  Shot Screenshot() {
    const std::string path = testing::TempDir() + "grafexp_e2e.ppm";
    std::system((X() + "import -window " + window_ + " -depth 8 ppm:" + path).c_str());
    Shot shot;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> shot.width >> shot.height >> maxValue;
    in.get();
    if (magic != "P6" || shot.width <= 0 || shot.height <= 0) return Shot{};
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    for (unsigned& p : shot.pixels) {
      unsigned char rgb[3] = {};
      in.read(reinterpret_cast<char*>(rgb), 3);
      p = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    }
    return shot;
  }

  // Screenshots until `done` holds for one, for at most about five seconds; the last one taken.
  template <typename Predicate>
  Shot WaitFor(Predicate done) {
    Shot shot = Screenshot();
    for (int attempt = 0; attempt < 25 && !(shot.width > 0 && done(shot)); ++attempt) {
      usleep(200 * 1000);
      shot = Screenshot();
    }
    return shot;
  }

  // Black pixels along the top edge of the notice's box, row 138 from column 5 to 275.
  static int NoticeTopEdge(const Shot& shot) {
    int black = 0;
    for (int x = 5; x <= 275; ++x) black += shot.At(x, 138) == 0;
    return black;
  }
  // Pixels of slot 1's red in the graph panel: its curve.
  static int RedPixels(const Shot& shot) {
    int red = 0;
    for (int y = 0; y < 224; ++y) {
      for (int x = 0; x < shot.width; ++x) red += shot.At(x, y) == 0xFF0000;
    }
    return red;
  }

  std::unique_ptr<Child> xvfb_;
  std::unique_ptr<Child> program_;
  std::string display_;
  std::string window_;
};

TEST_F(ProgramUnderXvfb, BadBaseShowsTheNoticeAndTheSlotStaysOff) {
  const Shot start = Screenshot();
  ASSERT_EQ(start.width, 281);
  ASSERT_GE(start.height, 479);
  EXPECT_LT(NoticeTopEdge(start), 20);

  TypeInto(49, 189, "0");  // the a box of slot 1
  TypeInto(79, 185, "1");  // its b box
  ClickSlot1Button();
  Shot shot = WaitFor([](const Shot& s) { return NoticeTopEdge(s) == 271; });
  EXPECT_EQ(NoticeTopEdge(shot), 271) << "the notice's frame";
  EXPECT_EQ(shot.At(200, 168), 0xFFFFFFu) << "the notice's white inside";
  EXPECT_EQ(RedPixels(shot), 0) << "the slot was switched off: no curve";

  // Every further click with the same entry switches the slot on and at once off again.
  // A slot left on would be hidden by this click instead, and its repaint would show no notice.
  ClickSlot1Button();
  usleep(500 * 1000);
  shot = Screenshot();
  EXPECT_EQ(NoticeTopEdge(shot), 271);
  EXPECT_EQ(RedPixels(shot), 0);

  TypeInto(49, 189, "2");
  ClickSlot1Button();
  shot = WaitFor([](const Shot& s) { return RedPixels(s) > 50; });
  EXPECT_GT(RedPixels(shot), 50) << "the slot is shown: its curve is drawn";
  EXPECT_LT(NoticeTopEdge(shot), 20) << "and a good entry draws no notice";
  ASSERT_TRUE(program_->running());
}

}  // namespace
