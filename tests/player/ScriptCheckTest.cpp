// Faults of a script found when it is read, before any line runs: unknown
// names (with what was meant), argument counts, and the byte-order mark.

#include <gtest/gtest.h>

#include "Executable.h"
#include "player/Parser.h"
#include "player/ScriptCheck.h"
#include "player/ScriptError.h"

using namespace k58627::player;
using k58627::testing::runK58627;
using k58627::testing::Scripts;

namespace {

// The fault checkScript finds in the source ("" when none).
std::string faultOf(const std::string& source) {
  try {
    checkScript(parseScript(source, "s.session"));
  } catch (const ScriptError& e) {
    return e.describe();
  }
  return {};
}

}  // namespace

TEST(ScriptCheck, UnknownNamesAreNamedWithWhatWasMeant) {
  struct Case {
    const char* source;
    const char* fault;
  } cases[] = {
      {"folder\ndelivr 709\n", "s.session:2: unknown name 'delivr' (did you mean deliver?): delivr 709"},
      {"TestPoint\n", "s.session:1: unknown name 'TestPoint' (did you mean TestePoint?): TestPoint"},
      {"ActiveDocumnt.Range.Text = \"x\"\n",
       "s.session:1: unknown name 'ActiveDocumnt' (did you mean ActiveDocument?): ActiveDocumnt.Range.Text = \"x\""},
      // In an expression too, and a variable used before it is assigned.
      {"expect Documents.Count = compte\ncompte = 1\n",
       "s.session:1: unknown name 'compte': expect Documents.Count = compte"},
      // A variable is offered when it is close.
      {"compteur = 1\nprint compteru\n",
       "s.session:2: unknown name 'compteru' (did you mean compteur?): print compteru"},
      // Nothing close: no guess.
      {"Zzyzx\n", "s.session:1: unknown name 'Zzyzx': Zzyzx"},
  };
  for (const auto& c : cases) EXPECT_EQ(faultOf(c.source), c.fault) << c.source;
}

TEST(ScriptCheck, KnownNamesPassWithoutRegardToCase) {
  const char* sources[] = {
      "documents(\"Réponses.doc\").FORMFIELDS(2).CheckBox.Value = true\n",
      "Set doc = Documents.Open(WorkDir & \"a.doc\")\ndoc.Close\nprint DOC\n",
      "print WorkDir & ModelsDir, HostApplication, HostHandle, vbCrLf, Nothing\n",
      "expect CauseErreur = \"\"\nexpect ErreurGenerale = False\nexpect Complement.Count = 0\n",
      "xl = GetObject(, \"Excel.application.11\")\nxl.Workbooks.Open \"x.xls\"\nprint Excel.Workbooks.Count\n",
      "HostApplication = CreateObject(\"Word.application.11\")\nHostHandle = 99999\n",
      "Selection.GoTo What:=-1, Name:=\"s01\"\nOptions.DefaultFilePath(3) = \"x\"\nWord.Visible = True\n",
      // Called on purpose: the statement before `expect error 438` is not checked.
      "ActiveDocument.Nonexistent\nexpect error 438\nNoSuchThing 1\nexpect error 438, \"Microsoft Word\"\n",
  };
  for (const char* source : sources) EXPECT_EQ(faultOf(source), "") << source;
}

TEST(ScriptCheck, HostCallsAndExpectErrorHaveTheirArgumentsCounted) {
  struct Case {
    const char* source;
    const char* fault;
  } cases[] = {
      {"InitQuestion\n", "s.session:1: InitQuestion takes 1 to 3 argument(s), not 0: InitQuestion"},
      {"InitQuestion 701, WorkDir, \"m\", 4\n",
       "s.session:1: InitQuestion takes 1 to 3 argument(s), not 4: InitQuestion 701, WorkDir, \"m\", 4"},
      {"TestePoint 1\n", "s.session:1: TestePoint takes 0 argument(s), not 1: TestePoint 1"},
      {"Fermer(1, 2)\n", "s.session:1: Fermer takes 0 argument(s), not 2: Fermer(1, 2)"},
      {"InitQuestion Question:=701\n", "s.session:1: InitQuestion takes positional arguments only: Question"},
      {"Quitter\nexpect error 5, \"a\", \"b\", \"c\"\n",
       "s.session:2: expect error takes a number, a Source and a Description: expect error 5, \"a\", \"b\", \"c\""},
  };
  for (const auto& c : cases) EXPECT_EQ(faultOf(c.source), c.fault) << c.source;
  EXPECT_EQ(faultOf("InitQuestion 701, WorkDir\nTestePoint\nFermer\nQuitter\n"), "");
}

TEST(ScriptCheck, RunStopsBeforeAnyLineRunsAndABomIsSkipped) {
  Scripts scripts;
  std::string typo = scripts.write("typo.session", "print \"ran\"\nfolder\ndelivr 709\n");
  auto result = runK58627("--lang en run " + typo);
  EXPECT_EQ(result.status, 2) << result.out;
  EXPECT_EQ(result.out.find("ran"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(typo + ":3: unknown name 'delivr' (did you mean deliver?): delivr 709"), std::string::npos)
      << result.out;

  std::string bom = scripts.write("bom.session", "\xEF\xBB\xBFprint \"début\"\nexpect 1 = 1\n");
  result = runK58627("run " + bom);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.out.find("début"), std::string::npos) << result.out;
}

TEST(ScriptCheck, AFailingQuitterAtTheEndIsToldWithTheScriptsLastLine) {
  Scripts scripts;
  std::string killed = scripts.write("killed.session", "folder\ndeliver 709\nInitQuestion 709\nkill\n# fin\n");
  auto result = runK58627("--lang en run " + killed);
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_NE(result.out.find("FAIL " + killed + ":4: the host's Quitter at the end failed: error 462"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("(after the script's last line)\n    kill"), std::string::npos) << result.out;
}
