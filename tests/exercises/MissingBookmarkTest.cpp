// A question of 702, 703 or 704 checked by itself, without Module's pre-check:
// when the bookmark "s01" it reads is gone, TestePoint raises a failure of its
// own and the letter stays the one an earlier check gave (none, or "A").

#include <gtest/gtest.h>

#include <string>

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

struct Case {
  int numero;
  bool checkedBefore;  // TestePoint once, on the untouched exercise, before the bookmark goes
  const char* letter;  // before and after the failed check
};

class MissingBookmark : public ::testing::TestWithParam<Case> {};

TEST_P(MissingBookmark, IsReportedByTestePointAndLeavesTheLetterAsItWas) {
  const Case c = GetParam();
  StandInSession session;
  DirectQuestion direct(session, c.numero);
  direct.prepare();
  if (c.checkedBefore) direct.question->TestePoint();
  EXPECT_EQ(direct.question->GetCauseErreur(), c.letter);
  direct.word().get("ActiveDocument").get("Bookmarks").get("Item", "s01").call("Delete");
  const auto failure = failureOf([&] { direct.question->TestePoint(); });
  ASSERT_TRUE(failure);
  const std::string question = "Question0" + std::to_string(c.numero);
  EXPECT_EQ(failure->source().rfind(sourceOf(question, "TestePoint"), 0), 0u) << failure->source();
  EXPECT_EQ(direct.question->GetCauseErreur(), c.letter);
}

INSTANTIATE_TEST_SUITE_P(Questions, MissingBookmark,
                         ::testing::Values(Case{702, false, ""}, Case{703, false, ""}, Case{704, true, "A"}),
                         [](const auto& info) { return "Question0" + std::to_string(info.param.numero); });

}  // namespace
}  // namespace k58627::testing
