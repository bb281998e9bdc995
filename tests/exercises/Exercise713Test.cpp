// Exercise 713: a password to open.

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

class Password713 : public ExerciseTest {
 protected:
  void SetUp() override { start(713); }
};

TEST_F(Password713, WithoutAPasswordItIsWrong) { EXPECT_TRUE(gradedAs("A")); }

TEST_F(Password713, APasswordToOpenIsRightAndOnlyItsTruthIsRead) {
  document("Bénévoles.doc").put("Password", "Bénévolat2026");
  ASSERT_TRUE(activeDocument().get("HasPassword").toBool());
  session.clearTrace();
  EXPECT_TRUE(gradedAs(""));
  EXPECT_EQ(session.trace({"HasPassword"}).size(), 1u);
  EXPECT_TRUE(session.trace({"Password"}).empty()) << "the password text is never read";
}

TEST(Password713Question, TheActiveDocumentIsTheOneTested) {
  StandInSession session;
  DirectQuestion q(session, 713);
  q.prepare();
  q.activeDocument().put("Password", "secret");
  q.testePoint();
  EXPECT_EQ(q.cause(), "");
  q.word().get("Documents").call("Add");
  q.testePoint();
  EXPECT_EQ(q.cause(), "A") << "a new document without a password is active";
}

}  // namespace
}  // namespace k58627::testing
