// Documents as Office Open XML packages: found by content whatever the name,
// saved in the format they came in, SaveAs choosing the format by FileFormat or
// extension; a bad package or a password that a package cannot keep refused
// with nothing changed on disk.
#include "WordFixture.h"

#include <filesystem>

#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::testing {
namespace {

using standin::word::detectDocumentFormat;
using standin::word::DocumentFileFormat;
using standin::word::looksLikeZip;

class PackageTest : public WordTest {
 protected:
  // A document file holding a package, under any name.
  std::string writePackage(const std::string& name, const std::string& text) const {
    standin::word::Document content;
    content.insertText(0, text);
    const std::string path = session.working(name);
    standin::word::writeDocumentFileAs(content, path, DocumentFileFormat::Ooxml);
    return path;
  }
  static DocumentFileFormat formatOnDisk(const std::string& path) {
    return detectDocumentFormat(StandInSession::readFile(path));
  }
  std::vector<std::string> workingFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(session.workingFolder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PackageTest, APackageNamedDocIsReadAsOneAndSavedAsOne) {
  const std::string path = writePackage("05862701.doc", "Bonjour\r");
  Auto document = open(path);
  EXPECT_EQ(document.get("Content").get("Text").str(), "Bonjour\r");
  document.get("Content").call("InsertAfter", "plus");
  document.call("Save");
  EXPECT_EQ(formatOnDisk(path), DocumentFileFormat::Ooxml);
  EXPECT_EQ(standin::word::readDocumentFile(path).text(), "Bonjour\rplus");
}

TEST_F(PackageTest, SaveAsChoosesTheFormatByFileFormatOrExtension) {
  struct Case {
    const char* name;
    std::optional<int32_t> format;
    DocumentFileFormat written;
    int type;
  };
  const Case cases[] = {
      {"a.docx", std::nullopt, DocumentFileFormat::Ooxml, 0},
      {"b.dotx", std::nullopt, DocumentFileFormat::Ooxml, 1},
      {"c.docm", std::nullopt, DocumentFileFormat::Ooxml, 0},
      {"d.dotm", std::nullopt, DocumentFileFormat::Ooxml, 1},
      {"e.doc", 12, DocumentFileFormat::Ooxml, 0},
      {"f.doc", 13, DocumentFileFormat::Ooxml, 0},
      {"g.dot", 14, DocumentFileFormat::Ooxml, 1},
      {"h.dot", 15, DocumentFileFormat::Ooxml, 1},
      {"i.docx", 0, DocumentFileFormat::Json, 0},
      {"j.dotx", 1, DocumentFileFormat::Json, 1},
      {"k.doc", std::nullopt, DocumentFileFormat::Json, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Auto document = open(writeDocument(std::string("source-") + c.name, R"("text": "Bonjour\r")"));
    const std::string target = session.working(c.name);
    if (c.format) {
      document.call("SaveAs", named("FileName", target), named("FileFormat", *c.format));
    } else {
      document.call("SaveAs", target);
    }
    EXPECT_EQ(formatOnDisk(target), c.written);
    EXPECT_EQ(document.get("Type").toInt(), c.type);
    EXPECT_EQ(standin::word::readDocumentFile(target).text(), "Bonjour\r");
    document.call("Close");
  }
  // A package saved under a plain name without a FileFormat stays a package.
  Auto package = open(writePackage("l.docx", "Paquet\r"));
  package.call("SaveAs", session.working("l.doc"));
  EXPECT_EQ(formatOnDisk(session.working("l.doc")), DocumentFileFormat::Ooxml);
}

TEST_F(PackageTest, ABadPackageFailsOpenNamingTheFileAndTheProblemAndChangesNothing) {
  const std::string broken = std::string("PK\x03\x04", 4) + "cassé";
  const std::string path = session.working("05862701.doc");
  StandInSession::writeFile(path, broken);
  const auto before = workingFiles();
  AutomationError error = failureOf([&] { open(path); }).value();
  EXPECT_EQ(error.number(), 5792);
  EXPECT_EQ(error.source(), "Microsoft Word");
  EXPECT_EQ(error.description(), "Word was unable to read this document. It may be corrupt. (" + path +
                                     ": this is not a readable zip archive (Not a zip archive))");
  EXPECT_EQ(StandInSession::readFile(path), broken);
  EXPECT_EQ(workingFiles(), before);
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 0);
}

TEST_F(PackageTest, APasswordToOpenIsSavedAsAnEncryptedPackageThatOpensWithItOnly) {
  Auto document = open(writeDocument("Secret.doc", R"("text": "Bonjour\r")"));
  document.put("Password", "ouvrir");
  document.call("SaveAs", named("FileName", session.working("Secret.docx")), named("FileFormat", 12));
  const std::string saved = StandInSession::readFile(session.working("Secret.docx"));
  EXPECT_TRUE(standin::word::isEncryptedPackage(saved));
  EXPECT_EQ(saved.find("Bonjour"), std::string::npos);
  EXPECT_EQ(saved.find("ouvrir"), std::string::npos);
  EXPECT_TRUE(document.get("HasPassword").toBool());
  document.call("Close");

  // Opened again: only with the password, as often as asked (the read cache never skips the check).
  const auto before = workingFiles();
  const std::string path = session.working("Secret.docx");
  for (int attempt = 0; attempt < 2; ++attempt) {
    AutomationError error = failureOf([&] { open(path); }).value();
    EXPECT_EQ(error.number(), 5408);
    EXPECT_EQ(error.description(), "The password is incorrect. Word cannot open the document. (" + path + ")");
    EXPECT_EQ(errorOf([&] { word.get("Documents").call("Open", path, named("PasswordDocument", "faux")); }), 5408);
    Auto again = word.get("Documents").call("Open", path, named("PasswordDocument", "ouvrir"));
    EXPECT_EQ(again.get("Content").get("Text").str(), "Bonjour\r");
    EXPECT_TRUE(again.get("HasPassword").toBool());
    again.call("Close");
  }
  EXPECT_EQ(StandInSession::readFile(path), saved);
  EXPECT_EQ(workingFiles(), before);

  // Saved again in place, it stays encrypted with the same password.
  Auto reopened = word.get("Documents").call("Open", path, named("PasswordDocument", "ouvrir"));
  reopened.get("Content").call("InsertAfter", "plus");
  reopened.call("Save");
  reopened.call("Close");
  EXPECT_EQ(standin::word::readDocumentFile(path, "ouvrir").text(), "Bonjour\rplus");
  EXPECT_THROW(standin::word::readDocumentFile(path, "faux"), standin::word::PackagePasswordError);

  // A password given with a SaveAs that fails does not stay.
  Auto clair = open(writeDocument("Clair.doc", R"("text": "Bonjour\r")"));
  EXPECT_NE(errorOf([&] {
              clair.call("SaveAs", named("FileName", session.working("absent/Clair.docx")), named("FileFormat", 12),
                         named("Password", "ouvrir"));
            }),
            0);
  EXPECT_FALSE(clair.get("HasPassword").toBool());
  clair.call("SaveAs", named("FileName", session.working("Clair.docx")), named("FileFormat", 12),
             named("Password", "ouvrir"));
  EXPECT_TRUE(standin::word::isEncryptedPackage(StandInSession::readFile(session.working("Clair.docx"))));
  clair.call("Close");

  // A password removed: a plain package again.
  Auto plain = word.get("Documents").call("Open", path, named("PasswordDocument", "ouvrir"));
  plain.put("Password", "");
  plain.call("Save");
  EXPECT_TRUE(looksLikeZip(StandInSession::readFile(path)));
  EXPECT_FALSE(standin::word::readDocumentFile(path).hasPassword());
}

TEST_F(PackageTest, APasswordOfTheOlderKindIsNotSavedInAPlainPackage) {
  // A document whose password was hashed for the JSON file only (PBKDF2) has no package key.
  standin::word::Document content;
  content.insertText(0, "Bonjour\r");
  content.restorePasswordHash(standin::word::hashPassword("ouvrir"));
  const std::string path = session.working("Ancien.doc");
  standin::word::writeDocumentFileAs(content, path, DocumentFileFormat::Json);
  Auto document = word.get("Documents").call("Open", path, named("PasswordDocument", "ouvrir"));
  const auto before = workingFiles();
  AutomationError error =
      failureOf([&] {
        document.call("SaveAs", named("FileName", session.working("Ancien.docx")), named("FileFormat", 12));
      }).value();
  EXPECT_EQ(error.number(), 4605);
  EXPECT_EQ(error.description(),
            "This feature is not available: this document's password to open cannot be kept in an Office Open XML "
            "document here, which would open without the password. (" +
                session.working("Ancien.docx") + ")");
  EXPECT_EQ(workingFiles(), before);
  document.put("Password", "ouvrir");  // set again: a package key
  document.call("SaveAs", named("FileName", session.working("Ancien.docx")), named("FileFormat", 12));
  EXPECT_TRUE(standin::word::isEncryptedPackage(StandInSession::readFile(session.working("Ancien.docx"))));
}

TEST_F(PackageTest, AWrongPasswordToModifyFailsTheOpenAndNoneOpensTheDocument) {
  Auto document = open(writeDocument("Réservé.doc", R"("text": "Bonjour\r")"));
  document.put("WritePassword", "modifier");
  document.call("SaveAs", named("FileName", session.working("Réservé.docx")), named("FileFormat", 12));
  document.call("Close");
  const std::string path = session.working("Réservé.docx");
  EXPECT_EQ(errorOf([&] { word.get("Documents").call("Open", path, named("WritePasswordDocument", "faux")); }), 5408);
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 0);
  Auto right = word.get("Documents").call("Open", path, named("WritePasswordDocument", "modifier"));
  EXPECT_TRUE(right.get("WriteReserved").toBool());
  right.call("Close");
  Auto without = open(path);
  EXPECT_TRUE(without.get("WriteReserved").toBool());
  EXPECT_FALSE(without.get("HasPassword").toBool());
}

}  // namespace
}  // namespace k58627::testing
