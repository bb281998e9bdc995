#include <gtest/gtest.h>

#include "player/Parser.h"
#include "player/ScriptError.h"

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
  EXPECT_EQ(st[0].text, "folder WorkDir & \"sous-dossier\"");
  EXPECT_EQ(st[2].extra->literal.toString(), "Réponses.doc");
  EXPECT_EQ(st[3].kind, Statement::Kind::HostCall);
  EXPECT_EQ(st[3].keyword, "InitQuestion");
  EXPECT_EQ(st[4].kind, Statement::Kind::Assign);
  EXPECT_EQ(st[4].target->name, "Value");
  EXPECT_EQ(st[4].target->object->object->text, "Documents(\"Réponses.doc\").FormFields(2)");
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
      {"expect file \"a.doc\" present", 1, "expected exists or missing", "present"},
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
