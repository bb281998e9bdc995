#include <gtest/gtest.h>

#include <functional>

#include "automation/Call.h"
#include "module/Module.h"
#include "questions/Question.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::errorOf;

namespace {

struct Registration {
  int32_t numero;
  std::vector<Fichier> fichiers;
};

}  // namespace

TEST(QuestionFramework, EveryNumberRegistersItsWorkingFilesInOrder) {
  const std::vector<Registration> table = {
      {701, {{"15862701.doc", "Association.doc", false}, {"05862701.doc", "Réponses.doc", false}}},
      {702, {{"05862702.doc", "Association.doc", false}, {"05862702.xls", "Bureau.xls", false}}},
      {703, {{"05862703.doc", "Association.doc", false}, {"05862703.xls", "Historique.xls", false}}},
      {704, {{"05862704.doc", "Association.doc", false}}},
      {705, {{"05862705.doc", "Association.doc", false}, {"", "Association.mht", false}}},
      {706, {{"05862706.mht", "Association.mht", false}}},
      {707, {{"05862707.mht", "Cadre.mht", false}}},
      {708, {{"05862708.doc", "Bénévoles.doc", false}}},
      {709, {{"05862709.doc", "Bénévoles.doc", false}}},
      {710, {{"05862710.doc", "Bénévoles.doc", false}, {"15862710.doc", "Bénévoles 2.doc", false}}},
      {711, {{"05862711.doc", "Bénévoles.doc", false}}},
      {712, {{"05862712.doc", "Bénévoles.doc", false}}},
      {713, {{"05862713.doc", "Bénévoles.doc", false}}},
      {714, {{"05862714.dot", "Formulaire.dot", true}}},
      {715, {{"05862715.dot", "Formulaire.dot", true}}},
      {716, {{"05862716.dot", "Formulaire.dot", true}}},
  };
  for (const Registration& r : table) {
    SCOPED_TRACE(r.numero);
    auto question = CreeQuestion(r.numero, nullptr);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->className(), "Question0" + std::to_string(r.numero));
    Auto fichiers = Auto(question).get("FichiersDeTravail");
    ASSERT_EQ(fichiers.call("count").toInt(), static_cast<int32_t>(r.fichiers.size()));
    for (size_t i = 0; i < r.fichiers.size(); ++i) {
      Auto item = fichiers.get("Item", int32_t(i + 1));
      EXPECT_EQ(item.field("NomSource").str(), r.fichiers[i].NomSource);
      EXPECT_EQ(item.field("NomDest").str(), r.fichiers[i].NomDest);
      EXPECT_EQ(item.field("Modele").toBool(), r.fichiers[i].Modele);
    }
  }
  EXPECT_EQ(CreeQuestion(700, nullptr), nullptr);
  EXPECT_EQ(CreeQuestion(717, nullptr), nullptr);
}

TEST(QuestionFramework, ANewQuestionHasAnEmptyVerdictAndFermerDropsItsLists) {
  Auto question(CreeQuestion(701, nullptr));
  EXPECT_EQ(question.get("CauseErreur").str(), "");
  EXPECT_FALSE(question.get("BravoNuance").toBool());
  EXPECT_TRUE(question.get("ComplementInfo").isNothing());
  EXPECT_EQ(question.get("PathDossierParDefaut").str(), "");
  question.call("Fermer");
  EXPECT_EQ(question.get("FichiersDeTravail").call("count").toInt(), 0);
  EXPECT_TRUE(question.get("ComplementInfo").isNothing());
}

TEST(ModuleVerdict, QuestionPropertiesFailWhileNoQuestionIsCurrent) {
  auto module = std::make_shared<Module>(nullptr);
  EXPECT_EQ(errorOf([&] { module->CauseErreur(); }), errc::ObjectVariableNotSet);
  EXPECT_EQ(errorOf([&] { module->BravoNuance(); }), errc::ObjectVariableNotSet);
  EXPECT_EQ(errorOf([&] { module->Complement(); }), errc::ObjectVariableNotSet);
  EXPECT_FALSE(module->ErreurGenerale());
  Auto byName(module);
  EXPECT_EQ(errorOf([&] { byName.get("CauseErreur"); }), errc::ObjectVariableNotSet);
  EXPECT_EQ(errorOf([&] { byName.get("Complement"); }), errc::ObjectVariableNotSet);
  EXPECT_FALSE(byName.get("ErreurGenerale").toBool());
}
