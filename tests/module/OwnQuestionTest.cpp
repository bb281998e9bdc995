// The module with question classes of the test's own, for the set-ups that no
// exercise of the chapter produces: no working file at all, and a Prepare that
// leaves no document open.

#include <gtest/gtest.h>

#include <algorithm>

#include "questions/Question.h"
#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

// A question that registers the files given and opens nothing.
class QuestionSansDocument : public Question {
 public:
  QuestionSansDocument(const std::vector<Fichier>& fichiers, std::shared_ptr<Platform> platform)
      : Question("Question0799", fichiers, std::move(platform)) {}
};

Module::FabriqueQuestion fabrique(std::vector<Fichier> fichiers) {
  return [fichiers](int32_t, std::shared_ptr<Platform> platform) -> DispatchPtr {
    return std::make_shared<QuestionSansDocument>(fichiers, std::move(platform));
  };
}

}  // namespace

TEST(OwnQuestion, AnEmptyFileListTouchesNeitherTheWordProcessorNorTheDisk) {
  StandInSession session;
  HostCalls host(session.desktop, fabrique({}));
  StandInSession::writeFile(session.working("Association.doc"), "kept");
  host.initQuestion(701, session.workingFolder);

  // Nothing happens between the models folder being worked out and the file-open folder
  // being set: no document looked at, closed or deleted, no add-in touched.
  const auto calls = session.trace(
      {"DefaultFilePath", "ChangeFileOpenDirectory", "Count", "Item", "Name", "Close", "Delete", "AttachedTemplate"});
  auto change = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
    return c.rfind("Application.ChangeFileOpenDirectory(", 0) == 0;
  });
  ASSERT_NE(change, calls.begin());
  ASSERT_NE(change, calls.end());
  EXPECT_EQ(*(change - 1), "Options.DefaultFilePath(2) -> ok");
  EXPECT_EQ(StandInSession::readFile(session.working("Association.doc")), "kept");

  host.fermer();
  EXPECT_EQ(StandInSession::readFile(session.working("Association.doc")), "kept");
}

TEST(OwnQuestion, WithNoDocumentLeftOpenABlankOneIsAddedAndTheTaskPaneShown) {
  StandInSession session;
  HostCalls host(session.desktop, fabrique({{"", "Rien.doc", false}}));
  host.initQuestion(701, session.workingFolder);
  Auto documents = host.word().get("Documents");
  EXPECT_EQ(documents.get("Count").toInt(), 1);
  EXPECT_EQ(documents.get("Item", 1).get("Path").str(), "");
  Auto taskPane = host.word().get("CommandBars").get("Item", "Task Pane");
  EXPECT_TRUE(taskPane.get("Enabled").toBool());
  EXPECT_TRUE(taskPane.get("Visible").toBool());
  EXPECT_EQ(host.word().get("ActiveWindow").get("WindowState").toInt(), 1);
}
