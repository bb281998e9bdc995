// Exercise 714: the workgroup templates location set to the folder
// "Éléments pour le groupe" of the working folder.

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

constexpr int32_t kGroupe = 3;  // DefaultFilePath kind of the workgroup templates

class WorkgroupTemplates714 : public ExerciseTest {
 protected:
  void SetUp() override { start(714); }
  std::string groupe() const { return word().get("Options").get("DefaultFilePath", kGroupe).str(); }
  void setGroupe(const std::string& folder) const { word().get("Options").put("DefaultFilePath", kGroupe, folder); }
  std::string expected() const { return session.workingFolder + "Éléments pour le groupe"; }
  // The exercise set up again, the user having a location of their own before it.
  void restartWithUserLocation(const std::string& folder) {
    host.fermer();
    setGroupe(folder);
    start(714);
  }
};

TEST_F(WorkgroupTemplates714, SetUpMakesTheFolderOpensTheTemplateAndClearsTheLocation) {
  EXPECT_TRUE(std::filesystem::is_directory(expected()));
  EXPECT_EQ(activeDocument().get("Name").str(), "Formulaire.dot");
  EXPECT_EQ(activeDocument().get("FullName").str(), modelsFolder() + "Formulaire.dot");
  EXPECT_EQ(activeDocument().get("Type").toInt(), 1);
  EXPECT_EQ(groupe(), "");
  EXPECT_TRUE(gradedAs("A"));
}

struct Location {
  const char* name;
  std::string (*folder)(const std::string& expected);
  const char* letter;
};

class WorkgroupTemplates714Locations : public WorkgroupTemplates714, public ::testing::WithParamInterface<Location> {};

TEST_P(WorkgroupTemplates714Locations, OnlyTheFolderItselfIsRightIgnoringCase) {
  setGroupe(GetParam().folder(expected()));
  EXPECT_TRUE(gradedAs(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WorkgroupTemplates714Locations,
    ::testing::Values(
        Location{"TheFolder", [](const std::string& f) { return f; }, ""},
        Location{"WithAFinalSeparator", [](const std::string& f) { return f + "/"; }, "A"},
        Location{"TheWorkingFolder", [](const std::string& f) { return f.substr(0, f.rfind('/')); }, "A"},
        Location{"AnotherWrittenForm",
                 [](const std::string& f) { return f.substr(0, f.rfind('/')) + "/./Éléments pour le groupe"; }, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkgroupTemplates714, TheFolderTypedInCapitalsIsRight) {
  std::string capitals = expected();
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "É" is already a capital; "é" becomes "É" as the learner would type it.
  const std::string e = "é", E = "É";
  for (size_t at = capitals.find(e); at != std::string::npos; at = capitals.find(e)) capitals.replace(at, e.size(), E);
  ASSERT_NE(capitals, expected());
  setGroupe(capitals);
  EXPECT_TRUE(gradedAs(""));
}

TEST_F(WorkgroupTemplates714, FermerPutsTheUsersEarlierLocationBack) {
  restartWithUserLocation("/srv/partage/Modèles du groupe");
  EXPECT_EQ(groupe(), "");
  setGroupe(expected());
  EXPECT_TRUE(gradedAs(""));
  host.fermer();
  EXPECT_EQ(groupe(), "/srv/partage/Modèles du groupe");
}

TEST_F(WorkgroupTemplates714, TheNextExercisePutsTheLocationBackToo) {
  restartWithUserLocation("/srv/partage/Modèles du groupe");
  setGroupe(expected());
  session.deliverCourseFiles(713);
  host.initQuestion(713, session.workingFolder);
  EXPECT_EQ(groupe(), "/srv/partage/Modèles du groupe");
}

TEST(WorkgroupTemplates714Question, AnExistingFolderDoesNotStopPrepare) {
  StandInSession session;
  std::filesystem::create_directories(session.workingFolder + "Éléments pour le groupe");
  DirectQuestion q(session, 714);
  q.word().get("Options").put("DefaultFilePath", kGroupe, "/srv/groupe");
  q.prepare();
  EXPECT_EQ(q.activeDocument().get("Name").str(), "Formulaire.dot");
  EXPECT_EQ(q.word().get("Options").get("DefaultFilePath", kGroupe).str(), "");
  q.question->Fermer();
  EXPECT_EQ(q.word().get("Options").get("DefaultFilePath", kGroupe).str(), "/srv/groupe");
}

TEST(WorkgroupTemplates714Question, AFailedPrepareLeavesTheLocationAloneAndFermerWritesNothing) {
  StandInSession session;
  DirectQuestion q(session, 714);
  q.word().get("Options").put("DefaultFilePath", kGroupe, "/srv/groupe");
  DispatchPtr app = q.application;
  // No template in the models folder: the open fails, the folder is made all the same.
  std::optional<AutomationError> failure =
      failureOf([&] { q.question->Prepare(app, session.workingFolder, Variant(q.modelsFolder)); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0714", "Prepare", ""), 0), 0u) << failure->source();
  EXPECT_TRUE(std::filesystem::is_directory(session.workingFolder + "Éléments pour le groupe"));
  q.word().get("Options").put("DefaultFilePath", kGroupe, "/srv/autre");
  q.question->Fermer();
  EXPECT_EQ(q.word().get("Options").get("DefaultFilePath", kGroupe).str(), "/srv/autre");
}

}  // namespace
}  // namespace k58627::testing
