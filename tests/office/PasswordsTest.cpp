// Both passwords as LibreOffice checks them: the encrypted package the stand-in
// writes for a password to open opens in LibreOffice with that password only,
// and one LibreOffice encrypts opens in the stand-in with its password only; a
// password to modify the stand-in wrote makes LibreOffice open the document
// read-only, editable with the right password only. LibreOffice is driven
// through python3-uno (passwords.py), each run with a profile of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "player/CommandLine.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace k58627::testing {
namespace {

namespace fs = std::filesystem;
using namespace standin::word;

// passwords.py's output for one command, the password given on its standard input.
std::string libreOffice(const TempFolder& folder, const std::string& command, const std::vector<std::string>& files,
                        const std::string& password) {
  static int run = 0;
  const std::string input = folder.file("password-" + std::to_string(++run));
  const std::string output = folder.file("output-" + std::to_string(run));
  std::ofstream(input) << password << "\n";
  std::string line = "/usr/bin/python3 '" + std::string(K58627_SOURCE_DIR) + "/tests/office/passwords.py' '" +
                     folder.file("profile-" + std::to_string(run)) + "' " + command;
  for (const auto& file : files) line += " '" + file + "'";
  line += " < '" + input + "' > '" + output + "' 2>&1";
  const int status = std::system(line.c_str());
  std::string text = contentOf(output);
  return status == 0 ? text : "failed: " + text;
}

void runSession(const TempFolder& folder, const std::string& script) {
  std::ofstream(folder.file("passwords.session")) << script;
  std::ostringstream out, err;
  ASSERT_EQ(player::runCommandLine({"run", folder.file("passwords.session")}, player::defaultHostSetup(), out, err), 0)
      << out.str() << err.str();
}

TEST(OfficePasswords, AnEncryptedPackageTheStandInWritesOpensInLibreOfficeWithItsPasswordOnly) {
  TempFolder folder;
  // 713's right result, saved as OOXML, as examples/linux/learner-713-encrypted-package.session does.
  runSession(folder,
             "case right\ndeliver 713\nInitQuestion 713\nActiveDocument.Password = \"bénévoles\"\n"
             "ActiveDocument.SaveAs FileName:=\"" +
                 folder.file("713.docx") + "\", FileFormat:=12\nFermer\n");
  ASSERT_TRUE(isEncryptedPackage(contentOf(folder.file("713.docx"))));
  const std::string opened = libreOffice(folder, "open", {folder.file("713.docx")}, "bénévoles");
  EXPECT_EQ(opened.rfind("opened\nLe mot des bénévoles\n", 0), 0u) << opened;
  EXPECT_EQ(libreOffice(folder, "open", {folder.file("713.docx")}, "Bénévoles"), "refused\n");
  EXPECT_EQ(libreOffice(folder, "open", {folder.file("713.docx")}, ""), "refused\n");
}

TEST(OfficePasswords, AStandardPackageLibreOfficeEncryptsOpensInTheStandInWithItsPasswordOnly) {
  TempFolder folder;
  writeDocumentFileAs(readDocumentFile(std::string(K58627_SOURCE_DIR) + "/course/05862713.doc"),
                      folder.file("clair.docx"), DocumentFileFormat::Ooxml);
  ASSERT_EQ(libreOffice(folder, "encrypt", {folder.file("clair.docx"), folder.file("chiffré.docx")}, "secret"),
            "stored\n");
  const std::string bytes = contentOf(folder.file("chiffré.docx"));
  ASSERT_TRUE(isEncryptedPackage(bytes));
  const DocumentRead read = parseDocumentInAnyFormat(bytes, "chiffré.docx", "secret");
  EXPECT_EQ(read.document.text().rfind("Le mot des bénévoles\r", 0), 0u);
  EXPECT_TRUE(read.document.hasPassword());
  EXPECT_THROW(parseDocumentInAnyFormat(bytes, "chiffré.docx", "Secret"), PackagePasswordError);
  EXPECT_THROW(parseDocumentInAnyFormat(bytes, "chiffré.docx", std::nullopt), PackagePasswordError);
}

TEST(OfficePasswords, APasswordToModifyTheStandInWritesIsLibreOfficesToo) {
  TempFolder folder;
  runSession(folder,
             "case wrong\ndeliver 713\nInitQuestion 713\nActiveDocument.WritePassword = \"modifier\"\n"
             "ActiveDocument.SaveAs FileName:=\"" +
                 folder.file("713.docx") + "\", FileFormat:=12\nFermer\n");
  EXPECT_EQ(libreOffice(folder, "modify", {folder.file("713.docx")}, "modifier"), "read-only\neditable\n");
  EXPECT_EQ(libreOffice(folder, "modify", {folder.file("713.docx")}, "Modifier"), "read-only\nread-only\n");
}

}  // namespace
}  // namespace k58627::testing
