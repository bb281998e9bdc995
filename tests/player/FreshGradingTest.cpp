// A learner's file graded on a set-up of its own, as if saved from another program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Executable.h"
#include "player/FreshGrading.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

using namespace k58627::player;
using k58627::testing::contentOf;
using k58627::testing::runK58627;
using k58627::testing::Scripts;

TEST(FreshGrading, EachFileOnAFreshSetUpRightOrWrongAndWhatCannotBeGraded) {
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
  // The wrong file first: the right one after it is graded right, on a set-up of its own.
  FreshGrade wrong = gradeOnFreshSetUp(setup, 708, untouched, "Bénévoles.doc");
  ASSERT_TRUE(wrong.verdict) << wrong.problem;
  EXPECT_EQ(wrong.verdict->cause, "A");
  EXPECT_FALSE(wrong.verdict->general);
  FreshGrade good = gradeOnFreshSetUp(setup, 708, right, "Bénévoles.doc");
  ASSERT_TRUE(good.verdict) << good.problem;
  EXPECT_EQ(good.verdict->cause, "");
  EXPECT_EQ(good.verdict->message, "Right!");

  FreshGrade absent = gradeOnFreshSetUp(setup, 708, scripts.file("absent.docx"), "Bénévoles.doc");
  EXPECT_FALSE(absent.verdict);
  EXPECT_NE(absent.problem.find("absent.docx"), std::string::npos) << absent.problem;
  FreshGrade notWorking = gradeOnFreshSetUp(setup, 708, right, "Autre.doc");
  EXPECT_FALSE(notWorking.verdict);
  // The learner's files are never changed.
  EXPECT_EQ(contentOf(right), before);
}
