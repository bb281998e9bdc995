// Grader, as grade and play --office use it: a learner's file graded on a
// set-up of its own, as if saved from another program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Executable.h"
#include "player/Grader.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

using namespace k58627::player;
using k58627::testing::contentOf;
using k58627::testing::runK58627;
using k58627::testing::Scripts;

TEST(Grader, EachFileOnAFreshSetUpRightOrWrongAndWhatCannotBeGraded) {
  Scripts scripts;
  const std::string untouched = scripts.file("untouched.docx"), right = scripts.file("right.docx");
  // Files as the learner could bring them: the working document untouched, and one with track changes on.
  ASSERT_EQ(runK58627("convert " + std::string(K58627_SOURCE_DIR) + "/course/05862708.doc " + untouched).status, 0);
  const std::string make = scripts.write("make.session",
                                         "folder\ndeliver 708\nInitQuestion 708\n"
                                         "ActiveDocument.TrackRevisions = True\n"
                                         "ActiveDocument.SaveAs FileName:=\"" +
                                             right + "\"\nFermer\n");
  ASSERT_EQ(runK58627("run " + make).status, 0);

  const std::string before = contentOf(right);
  HostSetup setup = defaultHostSetup();
  setup.language = Language::English;
  Grader grader(setup);
  // The wrong file first: the right one after it, on the same grader, is
  // graded right, on a set-up of its own.
  GradeResult wrong = grader.grade(708, untouched, std::nullopt);
  ASSERT_TRUE(wrong.graded()) << wrong.problem;
  EXPECT_EQ(wrong.verdict->cause, "A");
  EXPECT_FALSE(wrong.verdict->general);
  GradeResult good = grader.grade(708, right, std::nullopt);
  ASSERT_TRUE(good.graded()) << good.problem;
  EXPECT_EQ(good.verdict->cause, "");
  EXPECT_EQ(good.verdict->message, "Right!");

  GradeResult absent = grader.grade(708, scripts.file("absent.docx"), std::nullopt);
  EXPECT_FALSE(absent.graded());
  EXPECT_EQ(absent.file, scripts.file("absent.docx"));
  EXPECT_EQ(absent.problem, "no such file");
  // An exercise whose check reads no file is refused, with its reason.
  GradeResult refused = grader.grade(714, right, std::nullopt);
  EXPECT_FALSE(refused.graded());
  EXPECT_EQ(refused.problem, *refusalReason(714));
  // The learner's files are never changed.
  EXPECT_EQ(contentOf(right), before);
}
