#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fakes.h"
#include "ScriptRun.h"
#include "player/Parser.h"
#include "player/ScriptError.h"
#include "player/Session.h"

using namespace k58627;
using namespace k58627::player;
using k58627::testing::FakeModule;
using k58627::testing::FakeStage;
using k58627::testing::ScriptRun;

TEST(Session, LearnerStatementsActOnTheWordProcessorThroughAutomation) {
  ScriptRun r;
  Outcome o = r.run(
      "Items(2).Value = True\n"
      "item = Items(3)\n"
      "item.Value = \"d'accord\"\n"
      "GoTo What:=-1, Name:=\"t01\"\n"
      "Options = Word\n"
      "Options.DefaultFilePath(3) = WorkDir & \"Éléments pour le groupe\"\n"
      "expect Items(2).Value = True\n"
      "expect item = \"d'accord\"\n"
      "expect Items(1).Value <> True\n"
      "expect Not Items(1).Value\n"
      "print \"nom :\", Name, 12\n");
  EXPECT_TRUE(o.ok()) << o.message;
  EXPECT_EQ(r.module->word->items[1]->value.toBool(), true);
  EXPECT_EQ(r.module->word->items[2]->value.toString(), "d'accord");
  EXPECT_EQ(r.module->word->lastGoTo, "-1|Missing|\"t01\"");
  EXPECT_EQ(r.module->word->paths[3], r.workFolder + "Éléments pour le groupe");
  EXPECT_EQ(r.out.str(), "nom : Microsoft Word 12\n");
}

TEST(Session, AGeneralErrorIsReadWithTheGeneralCodesMessage) {
  ScriptRun r;
  r.module->cause = "%AL";
  r.module->general = true;
  Outcome o = r.run(
      "expect HostHandle = -1\n"
      "expect HostApplication = Nothing\n"
      "x = CauseErreur\n"
      "expect error 91\n"
      "InitQuestion 705\n"
      "TestePoint\n"
      "expect ErreurGenerale\n");
  ASSERT_TRUE(o.ok()) << o.message;
  ASSERT_EQ(r.verdicts.size(), 1u);
  EXPECT_TRUE(r.verdicts[0].general);
  EXPECT_EQ(r.verdicts[0].message,
            "Une boîte de dialogue est ouverte dans Word, ou Word ne répond pas : fermez-la et recommencez.");
}

TEST(Session, InitQuestionTestePointAndQuitterAsTheHostMakesThem) {
  ScriptRun r;
  r.module->cause = "B";
  Outcome o = r.run(
      "HostHandle = 77\n"
      "InitQuestion 709\n"
      "expect HostHandle = 42\n"
      "expect HostApplication = Word\n"
      "TestePoint\n"
      "expect CauseErreur = \"B\"\n"
      "expect ErreurGenerale = False\n"
      "Fermer\n"
      "InitQuestion 701, WorkDir & \"autre/\", \"modèles/\"\n");
  ASSERT_TRUE(o.ok()) << o.message;
  ASSERT_EQ(r.module->calls.size(), 5u);
  EXPECT_EQ(r.module->calls[0], "InitQuestion 709 " + r.workFolder + " app=Nothing handle=77 models=Missing");
  EXPECT_EQ(r.module->calls[1], "TestePoint");
  EXPECT_EQ(r.module->calls[2], "Fermer");
  EXPECT_EQ(r.module->calls[3],
            "InitQuestion 701 " + r.workFolder + "autre/ app=<Application> handle=42 models=\"modèles/\"");
  // The host leaves at the end of the session with its own variables.
  EXPECT_EQ(r.module->calls[4], "Quitter app=<Application> handle=42");
  ASSERT_EQ(r.verdicts.size(), 1u);
  EXPECT_EQ(r.verdicts[0].question, 709);
  EXPECT_EQ(r.verdicts[0].cause, "B");
  EXPECT_EQ(r.verdicts[0].message, "La première case ne doit pas être cochée.");
}

TEST(Session, AFailureIsKeptForTheExpectErrorThatFollowsIt) {
  ScriptRun r;
  Outcome o = r.run(
      "InitQuestion 700\n"
      "expect error 91, \"DLL K58627 - CLASSE Module\"\n"
      "Fail\n"
      "expect error 438, Description:=\"Object doesn't support this property or method\"\n"
      "Items(4).Value = 1\n"
      "expect error 5941\n");
  EXPECT_TRUE(o.ok()) << o.message;
}

TEST(Session, FailuresAndUnmetExpectationsSayWhereWhatWasExpectedAndWhatCame) {
  struct Case {
    std::string script;
    int line;
    std::string message;
    std::optional<std::string> expected, actual;
  };
  const std::vector<Case> cases = {
      {"Items(1).Value = 3\nexpect Items(1).Value = 4\nItems(1).Value = 5", 2, "Items(1).Value", "4", "3"},
      {"expect Name <> \"Microsoft Word\"", 1, "Name", "not \"Microsoft Word\"", "\"Microsoft Word\""},
      {"expect Items(1).Value", 1, "Items(1).Value", "True", "False"},
      {"Fail\nexpect error 5941", 2, "another error", "error 5941", "error 438"},
      {"Fail\nexpect error 438, \"Word\"", 2, "another error", "error 438, Source \"Word\"",
       "error 438, Source \"Microsoft Word\""},
      {"Name = \"x\"\nexpect error 438", 2, "the statement before did not fail", "error 438", "no error"},
      {"Name = \"x\"\n\nItems(9).Value = 1\nName = \"y\"", 3,
       "unexpected error 5941 from \"Microsoft Word\": The requested member of the collection does not exist.",
       std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    ScriptRun r;
    Outcome o = r.run(c.script);
    EXPECT_EQ(o.status, Outcome::Status::Failed) << c.script;
    EXPECT_EQ(o.file, "t.session") << c.script;
    EXPECT_EQ(o.line, c.line) << c.script;
    EXPECT_EQ(o.message, c.message) << c.script;
    EXPECT_EQ(o.expected, c.expected) << c.script;
    EXPECT_EQ(o.actual, c.actual) << c.script;
  }
  // Nothing runs after the failure.
  ScriptRun r;
  r.run("Items(1).Value = 3\nexpect Items(1).Value = 4\nItems(1).Value = 5");
  EXPECT_EQ(r.module->word->items[0]->value.toInt32(), 3);
}

TEST(Session, FaultsOfTheScriptFoundWhileRunningAreScriptFaults) {
  struct Case {
    std::string script;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"WorkDir = \"/tmp/\"", "WorkDir cannot be assigned: WorkDir"},
      {"True = 1", "a constant cannot be assigned: True"},
      {"HostHandle = \"x\"", "HostHandle takes a whole number: HostHandle"},
      {"InitQuestion \"701\"", "InitQuestion needs an exercise number"},
      {"deliver 712", "no course files for exercise 712 in /nonexistent: 712"},
      {"x = 3\nx.Value = 1", "not an object: 3: x"},
      {"balloon \"deux\"", "balloon takes a number of child windows"},
  };
  for (const auto& c : cases) {
    ScriptRun r;
    Outcome o = r.run(c.script, "/nonexistent");
    EXPECT_EQ(o.status, Outcome::Status::ScriptFault) << c.script;
    EXPECT_EQ(o.message, c.message) << c.script;
  }
}

TEST(Session, DeliverCopiesTheExerciseCourseFilesAndExpectFileSeesThem) {
  namespace fs = std::filesystem;
  ScriptRun r;
  std::string course = (fs::temp_directory_path() / ("k58627-course-" + std::to_string(::getpid()))).string();
  fs::create_directories(course);
  for (const char* name : {"05862710.doc", "15862710.doc", "05862711.doc", "notes.txt"})
    std::ofstream(course + "/" + name) << name;
  Outcome o = r.run(
      "deliver 710\n"
      "expect file \"05862710.doc\" exists\n"
      "expect file \"15862710.doc\" exists\n"
      "expect file \"05862711.doc\" missing\n"
      "deliver \"notes.txt\" as \"sous/Notes.txt\"\n"
      "expect file WorkDir & \"sous/Notes.txt\" exists\n"
      "readonly \"sous/Notes.txt\"\n"
      "expect file \"notes.txt\" exists\n",
      course);
  EXPECT_EQ(o.status, Outcome::Status::Failed);
  EXPECT_EQ(o.line, 8);
  EXPECT_EQ(o.expected, "exists");
  EXPECT_EQ(r.stage.actions, std::vector<std::string>{"readonly " + r.workFolder + "sous/Notes.txt"});
  // The temporary working folder is gone with the session.
  EXPECT_FALSE(fs::exists(r.workFolder));
  fs::remove_all(course);
}

TEST(Session, ValuesAreShownAsAScriptWouldWriteThem) {
  EXPECT_EQ(showValue(Variant("a \"b\"")), "\"a \"\"b\"\"\"");
  EXPECT_EQ(showValue(Variant("CLASSE Module\n\r - SERVICE")), "\"CLASSE Module\" & vbLf & vbCr & \" - SERVICE\"");
  EXPECT_EQ(showValue(Variant("")), "\"\"");
  EXPECT_EQ(showValue(Variant(true)), "True");
  EXPECT_EQ(showValue(Variant(int32_t(-1))), "-1");
  EXPECT_EQ(showValue(Variant::nothing()), "Nothing");
}

TEST(Session, AVeryLongLineRunsThroughAndJoinsEveryTerm) {
  const int terms = 100000;
  std::string line = "print \"a\"";
  for (int i = 1; i < terms; ++i) line += " & \"a\"";
  std::string sum = "expect 0";
  for (int i = 0; i < terms; ++i) sum += " + 1";
  ScriptRun r;
  Outcome o = r.run(line + "\n" + sum + " = " + std::to_string(terms) + "\n");
  EXPECT_TRUE(o.ok()) << o.message.substr(0, 200);
  EXPECT_EQ(r.out.str(), std::string(terms, 'a') + "\n");
}

TEST(Session, WholeNumberArithmeticAndOrderingComparisons) {
  ScriptRun r;
  Outcome o = r.run(
      "before = 3\n"
      "after = before + 2 * 4 - 1\n"
      "expect after = 10\n"
      "expect 7 \\ 2 = 3\n"
      "expect -7 \\ 2 = -3\n"
      "expect after > before\n"
      "expect after >= 10\n"
      "expect before < after\n"
      "expect before <= 3\n"
      "expect \"abc\" < \"abd\"\n"
      "expect 9 = (1 + 2) * 3\n"
      "expect True + 1 = 0\n"
      "print 2 + 3 & \"!\", 2147483647 + 0, 3000000000 - 1000000000\n");
  EXPECT_TRUE(o.ok()) << o.message << " at " << o.line;
  EXPECT_EQ(r.out.str(), "5! 2147483647 2000000000\n");

  struct Case {
    std::string script;
    Outcome::Status status;
    std::string message;
    std::optional<std::string> expected, actual;
  };
  const std::vector<Case> cases = {
      {"expect 2 + 2 < 3", Outcome::Status::Failed, "2 + 2", "< 3", "4"},
      {"expect 1 >= 2", Outcome::Status::Failed, "1", ">= 2", "1"},
      {"x = 1 \\ 0", Outcome::Status::ScriptFault, "division by zero: 1 \\ 0", {}, {}},
      {"x = 2147483647 + 1", Outcome::Status::ScriptFault, "number out of range: 2147483647 + 1", {}, {}},
      {"x = 900000000000000000 * 900000000000000000",
       Outcome::Status::ScriptFault,
       "number out of range: 900000000000000000 * 900000000000000000",
       {},
       {}},
      {"x = 2.5 + 1", Outcome::Status::ScriptFault, "arithmetic takes whole numbers, not 2.5: 2.5", {}, {}},
      {"x = \"a\" + 1", Outcome::Status::ScriptFault, "arithmetic takes whole numbers, not \"a\": \"a\"", {}, {}},
      {"expect \"a\" < 1", Outcome::Status::ScriptFault, "cannot order \"a\" and 1 with <", {}, {}},
  };
  for (const auto& c : cases) {
    ScriptRun failing;
    Outcome f = failing.run(c.script);
    EXPECT_EQ(f.status, c.status) << c.script;
    EXPECT_EQ(f.message, c.message) << c.script;
    EXPECT_EQ(f.expected, c.expected) << c.script;
    EXPECT_EQ(f.actual, c.actual) << c.script;
  }
}

TEST(Session, TheEvaluatorRefusesATreeNestedDeeperThanTheLimit) {
  // A tree made by hand, deeper than the parser would ever make.
  auto source = std::make_shared<const std::string>("x");
  std::shared_ptr<Expr> leaf = std::make_shared<Expr>();
  leaf->literal = Variant(int32_t(1));
  leaf->source = source;
  leaf->end = 1;
  ExprPtr tree = leaf;
  for (int i = 0; i < kMaxNesting + 5; ++i) {
    auto negate = std::make_shared<Expr>();
    negate->kind = Expr::Kind::Negate;
    negate->object = tree;
    negate->source = source;
    negate->end = 1;
    tree = negate;
  }
  struct NoNames : Scope {
    Variant name(const std::string& name, std::vector<Arg>&, bool, CallKind) override { throw ScriptError(name); }
    void assign(const std::string&, Variant) override {}
  } scope;
  Evaluator evaluator(scope);
  try {
    evaluator.evaluate(*tree);
    ADD_FAILURE() << "evaluated";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "nested too deeply");
  }
  // The count of levels is back to nothing after the refusal.
  EXPECT_EQ(evaluator.evaluate(*leaf).toInt32(), 1);
}
