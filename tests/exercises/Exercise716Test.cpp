// Exercise 716: the template "Formulaire.dot" protected for form filling; its
// Fermer closes every document and deletes the template.

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

constexpr int32_t kFormulaires = 2;

class ProtectedTemplate716 : public ExerciseTest {
 protected:
  void SetUp() override { start(716); }
  Auto formulaire() const { return document("Formulaire.dot"); }
};

TEST_F(ProtectedTemplate716, AsDeliveredTheTemplateIsNotProtected) {
  EXPECT_EQ(activeDocument().get("FullName").str(), modelsFolder() + "Formulaire.dot");
  EXPECT_EQ(activeDocument().get("Type").toInt(), 1);
  EXPECT_EQ(activeDocument().get("ProtectionType").toInt(), -1);
  EXPECT_TRUE(gradedAs("B"));
}

TEST_F(ProtectedTemplate716, TheTemplateProtectedForFormsIsRight) {
  formulaire().call("Protect", kFormulaires);
  EXPECT_TRUE(gradedAs(""));
}

class ProtectedTemplate716Kinds : public ProtectedTemplate716, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ProtectedTemplate716Kinds, AnotherProtectionIsB) {
  formulaire().call("Protect", GetParam());
  EXPECT_TRUE(gradedAs("B"));
}

INSTANTIATE_TEST_SUITE_P(RevisionsOrComments, ProtectedTemplate716Kinds, ::testing::Values(0, 1));

TEST_F(ProtectedTemplate716, AProtectedDocumentSavedUnderTheTemplatesNameIsA) {
  formulaire().call("SaveAs", named("FileName", modelsFolder() + "Formulaire.dot"), named("FileFormat", int32_t(0)));
  ASSERT_EQ(activeDocument().get("Name").str(), "Formulaire.dot");
  ASSERT_EQ(activeDocument().get("Type").toInt(), 0);
  formulaire().call("Protect", kFormulaires);
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(ProtectedTemplate716, FermerLeavesNoDocumentOpenAndNoTemplate) {
  formulaire().call("Protect", kFormulaires);
  Auto lettre = word().get("Documents").call("Add");
  lettre.call("SaveAs", named("FileName", session.working("Lettre.doc")));
  host.fermer();
  EXPECT_EQ(word().get("Documents").get("Count").toInt(), 0) << "the saved letter is not reopened";
  EXPECT_FALSE(StandInSession::exists(modelsFolder() + "Formulaire.dot"));
  EXPECT_TRUE(StandInSession::exists(session.working("Lettre.doc")));
}

class ProtectedTemplate716Question : public ::testing::Test {
 protected:
  void SetUp() override { q.prepare(); }
  std::string modele() const { return q.modelsFolder + "Formulaire.dot"; }
  StandInSession session;
  DirectQuestion q{session, 716};
};

TEST_F(ProtectedTemplate716Question, NoDocumentOpenIsAWithoutRaising) {
  q.word().get("Documents").get("Item", int32_t(1)).call("Close", false);
  ASSERT_EQ(q.word().get("Documents").get("Count").toInt(), 0);
  EXPECT_FALSE(failureOf([&] { q.testePoint(); }));
  EXPECT_EQ(q.cause(), "A");
}

TEST_F(ProtectedTemplate716Question, AProtectedDocumentThatIsNoTemplateIsA) {
  Auto document = q.word().get("Documents").call("Add");
  document.call("Protect", kFormulaires);
  q.testePoint();
  EXPECT_EQ(q.cause(), "A");
}

TEST_F(ProtectedTemplate716Question, FermerClosesEveryDocumentThenDeletesTheTemplate) {
  q.word().get("Documents").call("Add");
  q.word().get("Documents").call("Add");
  q.question->Fermer();
  EXPECT_EQ(q.word().get("Documents").get("Count").toInt(), 0);
  EXPECT_FALSE(StandInSession::exists(modele()));
  EXPECT_EQ(q.question->GetFichiersDeTravail()->count(), 0) << "released, then made anew and empty";
}

TEST_F(ProtectedTemplate716Question, FermerWithNoDocumentOpenStillDeletesTheTemplate) {
  q.word().get("Documents").get("Item", int32_t(1)).call("Close", false);
  q.question->Fermer();
  EXPECT_FALSE(StandInSession::exists(modele()));
}

TEST_F(ProtectedTemplate716Question, AFailureWhileClosingStopsTheClosingButNotTheDeletion) {
  // The template itself is closed, so that its file is not held open.
  q.word().get("Documents").get("Item", int32_t(1)).call("Close", false);
  q.word().get("Documents").call("Add");
  q.word().get("Documents").call("Add");
  session.desktop->monitor()->failAlways("Close", AutomationError(4198, "Microsoft Word", "La commande a échoué"));
  q.question->Fermer();
  session.desktop->monitor()->clearFaults();
  EXPECT_EQ(q.word().get("Documents").get("Count").toInt(), 2);
  EXPECT_FALSE(StandInSession::exists(modele()));
}

TEST_F(ProtectedTemplate716Question, ATemplateLeftOpenByAFailedCloseCannotBeDeletedAndTheFailureIsRaised) {
  session.desktop->monitor()->failAlways("Close", AutomationError(4198, "Microsoft Word", "La commande a échoué"));
  std::optional<AutomationError> failure = failureOf([&] { q.question->Fermer(); });
  session.desktop->monitor()->clearFaults();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), errc::PathFileAccess);
  EXPECT_EQ(q.word().get("Documents").get("Count").toInt(), 1);
  EXPECT_TRUE(StandInSession::exists(modele()));
}

TEST_F(ProtectedTemplate716Question, FermerWithTheTemplateAlreadyDeletedRaisesTheDeletionsFailureUnchanged) {
  q.word().get("Documents").get("Item", int32_t(1)).call("Close", false);
  std::filesystem::remove(modele());
  std::optional<AutomationError> expected = failureOf([&] { session.desktop->Kill(modele()); });
  ASSERT_TRUE(expected);
  std::optional<AutomationError> failure = failureOf([&] { q.question->Fermer(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), expected->number());
  EXPECT_EQ(failure->source(), expected->source());
  EXPECT_EQ(failure->description(), expected->description());
  EXPECT_EQ(q.question->GetFichiersDeTravail()->count(), 1) << "the objects stay held";
}

}  // namespace
}  // namespace k58627::testing
