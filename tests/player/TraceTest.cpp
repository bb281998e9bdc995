// What --trace shows: every automation call on the stand-in's objects and the
// desktop's own actions between them, in the order they happened, never a
// password in the clear.
#include <gtest/gtest.h>

#include <string>

#include "Executable.h"

using k58627::testing::runK58627;
using k58627::testing::Scripts;

namespace {

size_t lineWith(const std::string& out, const std::string& text) {
  size_t at = out.find(text);
  return at == std::string::npos ? std::string::npos : out.rfind('\n', at) + 1;
}

}  // namespace

TEST(Trace, PasswordsAreShownAsStars) {
  Scripts scripts;
  std::string script = scripts.write("p.session",
                                     "deliver 712\n"
                                     "InitQuestion 712\n"
                                     "ActiveDocument.SaveAs WorkDir & \"a.doc\", 0, False, \"ouvrir1\"\n"
                                     "ActiveDocument.SaveAs FileName:=WorkDir & \"b.doc\", Password:=\"ouvrir2\", "
                                     "WritePassword:=\"modifier3\"\n"
                                     "ActiveDocument.Protect 2, Password:=\"proteger4\"\n"
                                     "ActiveDocument.Unprotect \"proteger4\"\n"
                                     "ActiveDocument.Password = \"affecter5\"\n");
  auto r = runK58627("run --trace " + script);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* secret : {"ouvrir1", "ouvrir2", "modifier3", "proteger4", "affecter5"})
    EXPECT_EQ(r.out.find(secret), std::string::npos) << secret << "\n" << r.out;
  EXPECT_NE(r.out.find("Document.SaveAs(\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", 0, False, \"***\") -> ok"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Password:=\"***\", WritePassword:=\"***\") -> ok"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Document.Protect(2, Password:=\"***\") -> ok"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Document.Password =(\"***\") -> ok"), std::string::npos) << r.out;
}

TEST(Trace, TheDesktopsActionsComeBetweenTheCallsInTheOrderTheyHappened) {
  Scripts scripts;
  std::string script = scripts.write("d.session",
                                     "deliver 701\n"
                                     "InitQuestion 701\n"
                                     "x = ActiveDocument.Name\n"
                                     "dialog \"Ouvrir\"\n"
                                     "escape\n"
                                     "y = ActiveDocument.Name\n"
                                     "Fermer\n");
  auto r = runK58627("run --trace " + script);
  EXPECT_EQ(r.status, 0) << r.out;
  size_t firstName = lineWith(r.out, "Document.Name() -> ok");
  size_t escape = lineWith(r.out, "desktop: Keystroke");
  size_t closed = lineWith(r.out, "desktop: CloseRequest");
  size_t secondName = r.out.find("Document.Name() -> ok", escape);
  ASSERT_NE(escape, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{ESC}", escape), std::string::npos);
  EXPECT_LT(firstName, escape) << r.out;
  EXPECT_LT(escape, closed) << r.out;
  EXPECT_LT(closed, secondName) << r.out;
  // The module's own set-up locks the drawing in the word processor's window and releases it.
  size_t lock = lineWith(r.out, "desktop: Lock ");
  size_t unlock = lineWith(r.out, "desktop: Unlock ");
  EXPECT_LT(lock, unlock) << r.out;
  EXPECT_LT(unlock, firstName) << r.out;
  // The close-down's files deleted and renamed, and its pauses, are in the trace too.
  EXPECT_NE(r.out.find("desktop: FileDeleted "), std::string::npos) << r.out;
}
