// A question answered by a process of its own: the parent gets the child's whole text, however
// long (more than a pipe holds, so the child waits on the parent's reading), once; a child that
// dies before it has written its answer gives none, and no answer is taken twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gdi/answer_process.h"

namespace {

std::string Echo(const void* question) { return *static_cast<const std::string*>(question); }

std::string Dies(const void*) { std::abort(); }

TEST(AnswerProcess, GivesTheChildsWholeTextOnce) {
  for (const std::string& text : {std::string(), std::string("F\t0\t0\t0\t1\tdejavu sans\t/f.ttf\nend\n"),
                                  std::string(1 << 20, 'x')}) {
    SCOPED_TRACE(text.size());
    gdi::AnswerProcess process;
    ASSERT_TRUE(process.Start(Echo, &text));
    EXPECT_TRUE(process.Pending());
    EXPECT_EQ(process.Take(), text);
    EXPECT_FALSE(process.Pending());
    EXPECT_EQ(process.Take(), std::nullopt);
  }
}

TEST(AnswerProcess, AChildThatDiesGivesNoAnswer) {
  gdi::AnswerProcess process;
  ASSERT_TRUE(process.Start(Dies, nullptr));
  EXPECT_EQ(process.Take(), std::nullopt);
}

}  // namespace
