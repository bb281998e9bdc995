// Documents as Office Open XML packages: found by content whatever the name,
// saved in the format they came in, SaveAs choosing the format by FileFormat or
// extension; a bad package or a password that a package cannot keep refused
// with nothing changed on disk.
#include "WordFixture.h"

#include <filesystem>

#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::testing {
namespace {

using standin::word::detectDocumentFormat;
using standin::word::DocumentFileFormat;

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

TEST_F(PackageTest, APasswordToOpenIsNotSavedInAPlainPackage) {
  Auto document = open(writeDocument("Secret.doc", R"("text": "Bonjour\r")"));
  document.put("Password", "ouvrir");
  const auto before = workingFiles();
  for (const int32_t format : {12, 13, 14, 15}) {
    AutomationError error =
        failureOf([&] {
          document.call("SaveAs", named("FileName", session.working("Secret.docx")), named("FileFormat", format));
        }).value();
    EXPECT_EQ(error.number(), 4605);
    EXPECT_EQ(error.description(),
              "This feature is not available: a document with a password to open cannot be saved as an Office Open "
              "XML document, which would open without the password. (" +
                  session.working("Secret.docx") + ")");
  }
  EXPECT_EQ(errorOf([&] { document.call("SaveAs", session.working("Secret.dotx")); }), 4605);
  EXPECT_EQ(workingFiles(), before);
  EXPECT_EQ(document.get("Name").str(), "Secret.doc");
  EXPECT_EQ(document.get("Type").toInt(), 0);

  // A password given with the refused SaveAs does not stay either.
  Auto plain = open(writeDocument("Clair.doc", R"("text": "Bonjour\r")"));
  EXPECT_EQ(errorOf([&] {
              plain.call("SaveAs", named("FileName", session.working("Clair.docx")), named("FileFormat", 12),
                         named("Password", "ouvrir"));
            }),
            4605);
  plain.call("SaveAs", named("FileName", session.working("Clair.docx")), named("FileFormat", 12));
  EXPECT_FALSE(standin::word::readDocumentFile(session.working("Clair.docx")).hasPassword());

  // Nor does Save of a package that was given a password meanwhile write it.
  Auto package = open(writePackage("Paquet.docx", "Paquet\r"));
  const std::string bytes = StandInSession::readFile(session.working("Paquet.docx"));
  package.put("Password", "ouvrir");
  EXPECT_EQ(errorOf([&] { package.call("Save"); }), 4605);
  EXPECT_EQ(StandInSession::readFile(session.working("Paquet.docx")), bytes);
}

}  // namespace
}  // namespace k58627::testing
