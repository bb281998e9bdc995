#include <gtest/gtest.h>

#include "player/Parser.h"
#include "player/ScriptError.h"
#include "support/Repeated.h"

using namespace k58627;
using namespace k58627::player;

namespace {

ScriptError errorOf(const std::string& source) {
  try {
    parseScript(source, "s.session");
  } catch (const ScriptError& e) {
    return e;
  }
  ADD_FAILURE() << "no error for: " << source;
  return ScriptError("none");
}

}  // namespace

TEST(Parser, ReadsEachKindOfStatement) {
  Script script = parseScript(
      "# a session\n"
      "folder WorkDir & \"sous-dossier\"   ' comment\n"
      "deliver 701\n"
      "deliver \"05862701.doc\" as \"Réponses.doc\"\n"
      "InitQuestion 701\n"
      "Documents(\"Réponses.doc\").FormFields(2).CheckBox.Value = True\n"
      "Selection.GoTo What:=-1, Name:=\"t01\"\n"
      "Set doc = Documents.Open(WorkDir & \"Association.doc\")\n"
      "\n"
      "expect CauseErreur = \"A\"\n"
      "expect error 53, \"source\", Description:=\"File not found\"\n"
      "expect file \"Association.mht\" missing\n"
      "start excel with \"Bureau.xls\"\n",
      "s.session");
  const auto& st = script.statements;
  ASSERT_EQ(st.size(), 11u);
  EXPECT_EQ(st[0].keyword, "folder");
  EXPECT_EQ(st[0].line, 2);
  EXPECT_EQ(st[0].text(), "folder WorkDir & \"sous-dossier\"");
  EXPECT_EQ(st[2].extra->literal.toString(), "Réponses.doc");
  EXPECT_EQ(st[3].kind, Statement::Kind::HostCall);
  EXPECT_EQ(st[3].keyword, "InitQuestion");
  EXPECT_EQ(st[4].kind, Statement::Kind::Assign);
  EXPECT_EQ(st[4].target->name, "Value");
  EXPECT_EQ(st[4].target->object->object->text(), "Documents(\"Réponses.doc\").FormFields(2)");
  EXPECT_EQ(st[5].kind, Statement::Kind::Call);
  ASSERT_EQ(st[5].args.size(), 2u);
  EXPECT_EQ(st[5].args[0].name, "What");
  EXPECT_EQ(st[5].args[0].value->kind, Expr::Kind::Negate);
  EXPECT_EQ(st[6].kind, Statement::Kind::Assign);
  EXPECT_EQ(st[6].target->name, "doc");
  EXPECT_EQ(st[7].args[0].value->kind, Expr::Kind::Compare);
  EXPECT_EQ(st[8].word, "error");
  EXPECT_EQ(st[8].args[2].name, "Description");
  EXPECT_EQ(st[9].trailing, "missing");
  EXPECT_EQ(st[10].word, "excel");
  EXPECT_EQ(st[10].line, 13);
}

TEST(Parser, StringsKeepQuotesCommentMarksAndAccents) {
  Statement s = parseStatement("x = \"d'abord \"\"cité\"\" # pas un commentaire\"");
  EXPECT_EQ(s.value->literal.toString(), "d'abord \"cité\" # pas un commentaire");
  Statement getObject = parseStatement("xl = GetObject(, \"Excel.application.11\")");
  ASSERT_EQ(getObject.value->args.size(), 2u);
  EXPECT_EQ(getObject.value->args[0].value, nullptr);  // omitted
  Statement number = parseStatement("x = 2.5");
  EXPECT_EQ(number.value->literal.kind(), Variant::Kind::Double);
}

TEST(Parser, NamesThatLookLikeDirectivesInAChainAreMembers) {
  // "print" and "case" as the start of a member chain or an assignment are not directives.
  EXPECT_EQ(parseStatement("print = 3").kind, Statement::Kind::Assign);
  EXPECT_EQ(parseStatement("Start.Value = 3").kind, Statement::Kind::Assign);
  // Directives are written in lower case only.
  EXPECT_EQ(parseStatement("Folder.Name = 1").kind, Statement::Kind::Assign);
}

TEST(Parser, FaultsNameTheFileLineAndOffendingText) {
  struct Case {
    std::string source;
    int line;
    std::string message;
    std::string offending;
  };
  const std::vector<Case> cases = {
      {"deliver 701\nx = \"open", 2, "unterminated string", "\"open"},
      {"x = 12abc", 1, "malformed number", "12a"},
      {"\n\nSelection.GoTo What:=-1 Name:=\"t01\"", 3, "expected ',' or end of line", "Name:=\"t01\""},
      {"expect file \"a.doc\" present", 1, "expected exists or missing or read-only or writable", "present"},
      {"trace loud", 1, "expected on or off", "loud"},
      {"x = Documents(1", 1, "expected ',' or ')'", "x = Documents(1"},
      {"Selection.GoTo What:=-1, \"t01\"", 1, "a positional argument cannot follow a named one", "\"t01\""},
      {"x = 3 ; y", 1, "unexpected character", ";"},
      {"expect error Source:=\"x\"", 1, "expect error needs the error number first", "expect error Source:=\"x\""},
  };
  for (const auto& c : cases) {
    ScriptError e = errorOf(c.source);
    EXPECT_EQ(e.file(), "s.session") << c.source;
    EXPECT_EQ(e.line(), c.line) << c.source;
    EXPECT_EQ(e.message(), c.message) << c.source;
    EXPECT_EQ(e.offending(), c.offending) << c.source;
  }
  EXPECT_EQ(errorOf("\nx = (1").describe(), "s.session:2: expected ')': x = (1");
}

using k58627::testing::repeated;

TEST(Parser, RefusesNestingDeeperThanTheLimitWithALocatedError) {
  const int deep = 20000;
  const std::vector<std::string> sources = {
      "x = " + repeated("(", deep) + "1" + repeated(")", deep),
      "x = y" + repeated(".a", deep),
      "print " + repeated("-", deep) + "1",
      "print " + repeated("Not ", deep) + "True",
      "x = " + repeated("f(", deep) + "1" + repeated(")", deep),
      "expect 1 = " + repeated("(", deep) + "1" + repeated(")", deep),
  };
  for (const auto& source : sources) {
    ScriptError e = errorOf("print 1\n" + source);
    EXPECT_EQ(e.line(), 2) << source.substr(0, 20);
    EXPECT_EQ(e.message(), "nested too deeply") << source.substr(0, 20);
    // The offending text is cut short: the line may be very long.
    EXPECT_LT(e.offending().size(), 50u) << source.substr(0, 20);
    EXPECT_EQ(e.describe().rfind("s.session:2: nested too deeply: ", 0), 0u) << e.describe().substr(0, 60);
  }
  // Up to the limit, nesting is read.
  std::string nested = "x = " + repeated("(", kMaxNesting - 1) + "1" + repeated(")", kMaxNesting - 1);
  EXPECT_EQ(parseStatement(nested).kind, Statement::Kind::Assign);
  EXPECT_EQ(parseStatement("x = y" + repeated(".a", kMaxNesting - 1)).kind, Statement::Kind::Assign);
}

TEST(Parser, AnOperatorChainOfAnyLengthIsOneNodeReferringToOneCopyOfTheLine) {
  const int terms = 100000;
  std::string line = "print \"a\"" + repeated(" & \"a\"", terms - 1);
  Statement s = parseStatement(line);
  const Expr& joined = *s.args[0].value;
  ASSERT_EQ(joined.kind, Expr::Kind::Concat);
  ASSERT_EQ(joined.operands.size(), static_cast<size_t>(terms));
  // Every expression points into the statement's own text rather than keeping a copy.
  EXPECT_EQ(joined.source.get(), s.source.get());
  EXPECT_EQ(joined.operands.back()->source.get(), s.source.get());
  EXPECT_EQ(joined.operands.back()->text(), "\"a\"");
  EXPECT_EQ(joined.text(), line.substr(6));

  Statement sum = parseStatement("x = 1" + repeated(" + 1", terms - 1));
  ASSERT_EQ(sum.value->kind, Expr::Kind::Arithmetic);
  EXPECT_EQ(sum.value->operands.size(), static_cast<size_t>(terms));
}

TEST(Parser, ANumberNoDoubleHoldsIsAFaultOfTheScript) {
  std::string digits = repeated("9", 400);
  ScriptError e = errorOf("x = 1\nprint " + digits);
  EXPECT_EQ(e.line(), 2);
  EXPECT_EQ(e.message(), "number out of range");
  EXPECT_EQ(e.offending(), digits);
  EXPECT_EQ(errorOf("x = 0." + repeated("0", 400) + "1").message(), "number out of range");
  // Whole numbers beyond 32 bits are doubles.
  EXPECT_EQ(parseStatement("x = 3000000000").value->literal.kind(), Variant::Kind::Double);
  EXPECT_EQ(parseStatement("x = 2147483647").value->literal.kind(), Variant::Kind::Int32);
}

TEST(Parser, OperatorsBindAsInMacrosAndCaseNamesTakeHyphens) {
  Statement s = parseStatement("expect a & b + c * d <= e");
  const Expr& compare = *s.args[0].value;
  ASSERT_EQ(compare.kind, Expr::Kind::Compare);
  EXPECT_EQ(compare.comparison, Comparison::LessOrEqual);
  ASSERT_EQ(compare.object->kind, Expr::Kind::Concat);
  const Expr& sum = *compare.object->operands[1];
  ASSERT_EQ(sum.kind, Expr::Kind::Arithmetic);
  EXPECT_EQ(sum.text(), "b + c * d");
  EXPECT_EQ(sum.operands[1]->text(), "c * d");
  EXPECT_EQ(sum.operands[1]->operators[0], ArithmeticOperator::Multiply);

  struct Case {
    std::string source;
    std::string word;
  };
  for (const Case& c : std::vector<Case>{
           {"case done-right", "done-right"}, {"case step-2-b", "step-2-b"}, {"case untouched", "untouched"}})
    EXPECT_EQ(parseStatement(c.source).word, c.word) << c.source;
  EXPECT_EQ(errorOf("case done - right").message(), "expected end of line");
  EXPECT_EQ(errorOf("case -right").message(), "expected a case name");
}

TEST(Parser, ReadsTheDesktopDirectives) {
  Statement escape = parseStatement("escape");
  EXPECT_EQ(escape.keyword, "escape");
  Statement close = parseStatement("close window \"bosa_sdm\" \"Ouv\" & \"rir\"");
  EXPECT_EQ(close.word, "window");
  ASSERT_EQ(close.args.size(), 2u);
  EXPECT_EQ(close.args[1].value->text(), "\"Ouv\" & \"rir\"");
  Statement byClass = parseStatement("expect window \"OPUSAPP\" visible");
  EXPECT_EQ(byClass.word, "window");
  EXPECT_EQ(byClass.args.size(), 1u);
  EXPECT_EQ(byClass.trailing, "visible");
  Statement byCaption = parseStatement("expect window \"\" caption missing");
  EXPECT_EQ(byCaption.args.size(), 2u);
  EXPECT_EQ(byCaption.trailing, "missing");
  EXPECT_EQ(parseStatement("expect file WorkDir & \"a.doc\" read-only").trailing, "read-only");
  EXPECT_EQ(parseStatement("expect file \"a.doc\" writable").trailing, "writable");
  EXPECT_EQ(errorOf("expect window \"OPUSAPP\"").message(), "expected exists or missing or visible or hidden");
  EXPECT_EQ(errorOf("close \"OPUSAPP\"").message(), "expected window");
}
