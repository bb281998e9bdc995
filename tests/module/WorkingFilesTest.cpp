// The working files: the delivered copies renamed to their working names, the
// previous copies closed and deleted, templates moved to the models folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr int32_t kUserTemplatesPath = 2;

class WorkingFiles : public ::testing::Test {
 protected:
  // The models folder the module works out from the word processor's templates folder.
  std::string modelsFolder() {
    return host.word().get("Options").get("DefaultFilePath", kUserTemplatesPath).str() + "/Tavo Modèles/";
  }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(WorkingFiles, AReadOnlySourceStillGetsItsWorkingName) {
  session.deliverCourseFiles(701);
  std::filesystem::permissions(session.working("15862701.doc"), std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  host.initQuestion(701, session.workingFolder);
  EXPECT_TRUE(session.exists(session.working("Association.doc")));
  EXPECT_FALSE(session.exists(session.working("15862701.doc")));
}

TEST_F(WorkingFiles, AnOldReadOnlyCopyIsReplacedAndAMissingOneIsPassedOver) {
  session.deliverCourseFiles(701);
  StandInSession::writeFile(session.working("Réponses.doc"), "ancienne copie");
  std::filesystem::permissions(session.working("Réponses.doc"), std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  host.initQuestion(701, session.workingFolder);
  EXPECT_EQ(StandInSession::readFile(session.working("Réponses.doc")),
            StandInSession::readFile(StandInSession::courseFolder() + "05862701.doc"));
  EXPECT_TRUE(session.exists(session.working("Association.doc")));
}

TEST_F(WorkingFiles, ADocumentOpenUnderTheWorkingNameIsClosedWithoutSaving) {
  host.initQuestion(701, (session.deliverCourseFiles(701), session.workingFolder));
  host.fermer();
  // The learner's old copy, open and changed, under the working name.
  std::filesystem::copy_file(StandInSession::courseFolder() + "05862701.doc", session.working("association.DOC"));
  host.word().get("Documents").call("Open", session.working("association.DOC"));
  host.word().get("ActiveDocument").put("TrackRevisions", true);
  session.deliverCourseFiles(701);
  session.clearTrace();
  host.initQuestion(701, session.workingFolder);

  EXPECT_EQ(session.trace({"Close"}).front(), "Document.Close(False) -> ok");
  EXPECT_EQ(StandInSession::readFile(session.working("Association.doc")),
            StandInSession::readFile(StandInSession::courseFolder() + "15862701.doc"));
  EXPECT_FALSE(session.exists(session.working("association.DOC")));
}

TEST_F(WorkingFiles, AMissingSourceEndsInitQuestionUnderRenomme) {
  session.deliverCourseFiles(701);
  std::filesystem::remove(session.working("05862701.doc"));
  auto failure = failureOf([&] { host.initQuestion(701, session.workingFolder); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), errc::FileNotFound);
  EXPECT_EQ(failure->source().rfind("DLL K58627 - CLASSE Module\n\r - SERVICE Renomme - OBJET ", 0), 0u);
  // The entry before the failure keeps its working name.
  EXPECT_TRUE(session.exists(session.working("Association.doc")));
}

TEST_F(WorkingFiles, ANumberOutsideTheChapterEndsInitQuestionUnderNettoyage) {
  for (int32_t numero : {700, 717}) {
    SCOPED_TRACE(numero);
    auto failure = failureOf([&] { host.initQuestion(numero, session.workingFolder); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), errc::ObjectVariableNotSet);
    EXPECT_EQ(failure->source().rfind("DLL K58627 - CLASSE Module\n\r - SERVICE Nettoyage - OBJET ", 0), 0u);
    EXPECT_EQ(failureOf([&] { host.cause(); })->number(), errc::ObjectVariableNotSet);
  }
}

TEST_F(WorkingFiles, ACheckWithoutAQuestionIsAGeneralErrorAN) {
  for (int32_t numero : {700, 717}) {
    SCOPED_TRACE(numero);
    ASSERT_TRUE(failureOf([&] { host.initQuestion(numero, session.workingFolder); }));
    EXPECT_FALSE(failureOf([&] { host.testePoint(); }));
    EXPECT_TRUE(host.generale());
    EXPECT_EQ(host.cause(), "AN");
  }
}

TEST_F(WorkingFiles, ATemplateGoesToTheModelsFolderAndIsUnloadedAndDetachedAtTheEnd) {
  StandInSession::writeFile(
      session.working("05862714.dot"),
      R"({"format": "k58627-document", "version": 1, "kind": "template", "text": "Formulaire\r"})");
  host.initQuestion(714, session.workingFolder);
  const std::string models = modelsFolder();
  EXPECT_TRUE(session.exists(models + "Formulaire.dot"));
  EXPECT_FALSE(session.exists(session.working("05862714.dot")));
  EXPECT_FALSE(session.exists(session.working("Formulaire.dot")));

  // A document of the learner's based on the template, and the template loaded as an add-in.
  StandInSession::writeFile(session.working("Lettre.doc"),
                            R"({"format": "k58627-document", "version": 1, "text": "Lettre\r",
                                "attachedTemplate": "Formulaire.dot"})");
  host.word().get("Documents").call("Open", session.working("Lettre.doc"));
  host.word().get("AddIns").call("Add", models + "Formulaire.dot");
  host.fermer();

  EXPECT_FALSE(session.exists(models + "Formulaire.dot"));
  Auto addIns = host.word().get("AddIns");
  for (int32_t i = 1; i <= addIns.get("Count").toInt(); ++i) {
    EXPECT_NE(addIns.get("Item", i).get("Name").str(), "Formulaire.dot");
  }
  EXPECT_NE(host.word().get("Documents").get("Item", "Lettre.doc").get("AttachedTemplate").str(), "Formulaire.dot");
}

TEST_F(WorkingFiles, TheModelsFolderComesFromTheWordProcessorWhateverTheHostPasses) {
  session.deliverCourseFiles(701);
  host.initQuestion(701, session.workingFolder, Variant(session.root + "ailleurs/"));
  EXPECT_TRUE(std::filesystem::is_directory(modelsFolder()));
  EXPECT_FALSE(session.exists(session.root + "ailleurs"));
}
