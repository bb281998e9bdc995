// k58627 convert: a document between the JSON format and OOXML, one line for
// each thing the target keeps only in the stand-in's own part; exit 2 on bad input.
#include <gtest/gtest.h>

#include <algorithm>

#include <iostream>
#include <sstream>

#include "player/CommandLine.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "support/TempFolder.h"

namespace {

using namespace k58627;
using k58627::testing::TempFolder;
using standin::word::DocumentFileFormat;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome runPlayer(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = player::runCommandLine(args, player::defaultHostSetup(), out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::string course(const std::string& name) { return std::string(K58627_SOURCE_DIR) + "/course/" + name; }

}  // namespace

TEST(Convert, ACourseFileGoesToAPackageAndBackUnchanged) {
  TempFolder folder;
  const std::string package = folder.file("Formulaire.dotx");
  Outcome there = runPlayer({"convert", course("05862716.dot"), package});
  EXPECT_EQ(there.status, 0) << there.err;
  EXPECT_EQ(there.err, "");
  EXPECT_EQ(standin::word::detectDocumentFormat(folder.read("Formulaire.dotx")), DocumentFileFormat::Ooxml);

  Outcome back = runPlayer({"convert", package, folder.file("retour.txt"), "--to", "json"});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "");
  EXPECT_EQ(folder.read("retour.txt"),
            standin::word::serializeDocument(standin::word::readDocumentFile(course("05862716.dot"))));
}

TEST(Convert, WhatOnlyTheStandInKeepsIsListedOneLineEach) {
  TempFolder folder;
  folder.write("page.doc", R"({"format": "k58627-document", "version": 1, "kind": "webPage", "text": "Page\r",
    "theme": "Coin", "versions": [{"author": "Marie"}]})");
  Outcome r = runPlayer({"convert", "--lang", "en", folder.file("page.doc"), folder.file("page.docx")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string only = " kept in the stand-in's own part only: other word processors do not see it\n";
  const std::string out = folder.file("page.docx") + ": ";
  EXPECT_EQ(r.out,
            out + "the web-page kind" + only + out + "the theme \"Coin\"" + only + out + "1 saved version(s)" + only);
}

TEST(Convert, BadInputExitsWithTwoAndWritesNothing) {
  TempFolder folder;
  folder.write("secret.doc", "");
  {
    standin::word::Document secret;
    secret.insertText(0, "Secret\r");
    secret.setPassword("ouvrir");
    standin::word::writeDocumentFile(secret, folder.file("secret.doc"));
    standin::word::writeDocumentFileAs(secret, folder.file("secret.docx"), DocumentFileFormat::Ooxml);
  }
  folder.write("faux.txt", "faux\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"convert", folder.file("absent.doc"), folder.file("a.docx")},
       "k58627 convert: " + folder.file("absent.doc") + ": the file does not exist\n"},
      {{"convert", folder.file("secret.doc"), folder.file("a.xyz")},
       "k58627 convert: " + folder.file("a.xyz") +
           ": the target format does not follow from the extension; give --to ooxml or --to json\n"},
      {{"convert", folder.file("secret.docx"), folder.file("a.doc")},
       "k58627 convert: " + folder.file("secret.docx") +
           ": this is an encrypted package: it opens only with its password\n"},
      {{"convert", folder.file("secret.docx"), folder.file("a.doc"), "--password-file", folder.file("faux.txt")},
       "k58627 convert: " + folder.file("secret.docx") + ": the password is incorrect\n"},
      {{"convert", folder.file("secret.docx"), folder.file("a.doc"), "--password-file", folder.file("absent.txt")},
       "k58627 convert: " + folder.file("absent.txt") + ": the password file cannot be read or holds no line\n"},
      {{"convert", folder.file("secret.doc"), folder.file("a.docx"), "--password-file", "-", "--output-password-file",
        "-"},
       "k58627 convert: only one password can come from standard input\n"},
  };
  for (auto c : cases) {
    c.args.insert(c.args.begin() + 1, {"--lang", "en"});
    Outcome r = runPlayer(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(runPlayer({"convert", folder.file("secret.doc"), folder.file("a.docx"), "--to", "pdf"}).status, 2);
  auto entries = folder.entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"faux.txt", "secret.doc", "secret.docx"}));
}

TEST(Convert, PasswordsComeFromFilesAndTheOutputKeepsOrChangesIt) {
  TempFolder folder;
  {
    standin::word::Document secret;
    secret.insertText(0, "Secret\r");
    secret.setPassword("ouvrir");
    standin::word::writeDocumentFileAs(secret, folder.file("secret.docx"), DocumentFileFormat::Ooxml);
  }
  folder.write("ouvrir.txt", "ouvrir\r\nautre ligne\n");
  folder.write("nouveau.txt", "nouveau\n");
  folder.write("aucun.txt", "\n");
  // Read with its password; the JSON copy keeps it (as a key, never in the clear).
  EXPECT_EQ(runPlayer({"convert", folder.file("secret.docx"), folder.file("a.doc"), "--password-file",
                       folder.file("ouvrir.txt")})
                .status,
            0);
  EXPECT_EQ(folder.read("a.doc").find("ouvrir"), std::string::npos);
  EXPECT_TRUE(standin::word::readDocumentFile(folder.file("a.doc")).checkPassword("ouvrir"));
  // Another password for the output package.
  EXPECT_EQ(runPlayer({"convert", folder.file("secret.docx"), folder.file("b.docx"), "--password-file",
                       folder.file("ouvrir.txt"), "--output-password-file", folder.file("nouveau.txt")})
                .status,
            0);
  EXPECT_EQ(standin::word::readDocumentFile(folder.file("b.docx"), "nouveau").text(), "Secret\r");
  EXPECT_THROW(standin::word::readDocumentFile(folder.file("b.docx"), "ouvrir"), standin::word::PackagePasswordError);
  // From standard input.
  {
    std::istringstream input("ouvrir\n");
    std::streambuf* const previous = std::cin.rdbuf(input.rdbuf());
    const int status =
        runPlayer({"convert", folder.file("secret.docx"), folder.file("d.doc"), "--password-file", "-"}).status;
    std::cin.rdbuf(previous);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(standin::word::readDocumentFile(folder.file("d.doc")).checkPassword("ouvrir"));
  }
  // An empty line: no password, a plain package.
  EXPECT_EQ(runPlayer({"convert", folder.file("secret.docx"), folder.file("c.docx"), "--password-file",
                       folder.file("ouvrir.txt"), "--output-password-file", folder.file("aucun.txt")})
                .status,
            0);
  EXPECT_FALSE(standin::word::readDocumentFile(folder.file("c.docx")).hasPassword());
}
