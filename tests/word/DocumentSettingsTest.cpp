// What a document keeps besides its text: versions, a password to open,
// protection of a template, its form fields, its attached template and its
// mail-merge type; the application's add-ins.
#include "WordFixture.h"

#include <filesystem>

namespace k58627::testing {
namespace {

// Checks which settings survive a round trip through a file. The usual path is to write a file
// with writeDocument, open it, change a setting through automation, close it and open it again,
// because only a second opening proves that the setting was stored and not just held in memory.
// The content given to writeDocument is the inside of a JSON object without its braces; writeFile,
// used for the add-in, needs the whole object with format and version.
constexpr const char* kText = R"("text": "Bonjour\r")";

TEST_F(WordTest, SavedVersionsAreCountedAndKeptInTheFile) {
  Auto document = open(writeDocument("Bénévoles.doc", kText));
  EXPECT_EQ(document.get("Versions").get("Count").toInt(), 0);
  // The name is set before the versions are saved, because each version records who saved it and
  // SavedBy is compared with it below.
  wordObject->setUserName("Marie");
  document.get("Versions").call("Save", named("Comment", "Première"));
  document.get("Versions").call("Save", "Seconde");
  EXPECT_EQ(document.get("Versions").get("Count").toInt(), 2);
  EXPECT_EQ(document.get("Versions").get("Item", 2).get("Comment").str(), "Seconde");
  EXPECT_EQ(document.get("Versions", 1).get("SavedBy").str(), "Marie");
  EXPECT_TRUE(document.get("Saved").toBool());  // a version is saved with the document
  document.call("Close");
  // Close was told nothing about saving, yet both versions are in the file: Versions.Save had
  // already written them.
  EXPECT_EQ(open(session.working("Bénévoles.doc")).get("Versions").get("Count").toInt(), 2);
}

TEST_F(WordTest, APasswordToOpenIsNeverWrittenAndIsAskedForWhenOpening) {
  std::string path = writeDocument("Bénévoles.doc", kText);
  Auto document = open(path);
  EXPECT_FALSE(document.get("HasPassword").toBool());
  // Setting the password only changes the open document, so Saved turns false and the file is
  // written by the Close with SaveChanges -1.
  document.put("Password", "Tr3sS3cret");
  EXPECT_TRUE(document.get("HasPassword").toBool());
  EXPECT_FALSE(document.get("Saved").toBool());
  document.call("Close", named("SaveChanges", -1));
  // The raw bytes of the file are searched, so the password may not appear in clear anywhere in
  // it.
  EXPECT_EQ(StandInSession::readFile(path).find("Tr3sS3cret"), std::string::npos);

  // A missing password and a wrong one fail with the same number.
  EXPECT_EQ(errorOf([&] { open(path); }), 5408);
  EXPECT_EQ(errorOf([&] { word.get("Documents").call("Open", path, named("PasswordDocument", "faux")); }), 5408);
  Auto reopened = word.get("Documents").call("Open", named("FileName", path), named("PasswordDocument", "Tr3sS3cret"));
  EXPECT_TRUE(reopened.get("HasPassword").toBool());
  reopened.put("Password", "");
  reopened.call("Close", named("SaveChanges", -1));
  EXPECT_FALSE(open(path).get("HasPassword").toBool());
}

TEST_F(WordTest, APasswordToModifyReservesWritingAndIsNoPasswordToOpen) {
  std::string path = writeDocument("Bénévoles.doc", kText);
  Auto document = open(path);
  EXPECT_FALSE(document.get("WriteReserved").toBool());
  document.put("WritePassword", "M0difier");
  EXPECT_TRUE(document.get("WriteReserved").toBool());
  EXPECT_FALSE(document.get("HasPassword").toBool());
  EXPECT_FALSE(document.get("Saved").toBool());
  // Error 438 is the usual automation answer for a property the object does not support, here for
  // reading one that can only be set.
  EXPECT_EQ(errorOf([&] { document.get("WritePassword"); }), 438);  // write-only, like Password
  document.call("Close", named("SaveChanges", -1));
  EXPECT_EQ(StandInSession::readFile(path).find("M0difier"), std::string::npos);

  Auto reopened = open(path);  // no password to open is asked for
  EXPECT_TRUE(reopened.get("WriteReserved").toBool());
  EXPECT_FALSE(reopened.get("HasPassword").toBool());
  reopened.call("SaveAs", named("FileName", session.working("Copie.doc")), named("WritePassword", ""));
  EXPECT_FALSE(reopened.get("WriteReserved").toBool());
  reopened.call("SaveAs", named("FileName", session.working("Copie2.doc")), named("WritePassword", "autre"));
  reopened.call("Close");
  EXPECT_TRUE(open(session.working("Copie2.doc")).get("WriteReserved").toBool());
  // Copie.doc was written before the later SaveAs set a password, so it keeps the state it had
  // when it was saved.
  EXPECT_FALSE(open(session.working("Copie.doc")).get("WriteReserved").toBool());
}

TEST_F(WordTest, ATemplateProtectedForFormsIsReadBackAsSuch) {
  std::string path = writeDocument("Formulaire.dot", R"("kind": "template", "text": "Nom : \r")");
  Auto model = open(path);
  EXPECT_EQ(model.get("Type").toInt(), 1);
  EXPECT_EQ(model.get("ProtectionType").toInt(), -1);
  model.call("Protect", named("Type", 2));
  // A second Protect is refused while protection stands, even when it asks for another type; type
  // 2 is what gets saved.
  EXPECT_EQ(errorOf([&] { model.call("Protect", 1); }), 5484);
  model.call("Close", named("SaveChanges", -1));
  Auto reopened = open(path);
  EXPECT_EQ(reopened.get("Type").toInt(), 1);
  EXPECT_EQ(reopened.get("ProtectionType").toInt(), 2);
  reopened.call("Unprotect");
  EXPECT_EQ(reopened.get("ProtectionType").toInt(), -1);
  EXPECT_NE(errorOf([&] { reopened.call("Unprotect"); }), 0);
}

TEST_F(WordTest, ThreeKindsOfFormFieldsAtThreeBookmarks) {
  Auto document =
      open(writeDocument("Formulaire.dot", R"("kind": "template", "text": "Nom : \rBénévole : \rDisponible : \r",
    "bookmarks": [{"name": "s01", "after": "Nom : "}, {"name": "s02", "after": "Bénévole : "},
                  {"name": "s03", "after": "Disponible : "}])"));
  auto at = [&](const char* name) { return document.get("Bookmarks").get("Item", name).get("Range"); };
  document.get("FormFields").call("Add", at("s01"), 70);
  document.get("FormFields").call("Add", at("s02"), 71);
  Auto list = document.get("FormFields").call("Add", named("Range", at("s03")), named("Type", 83));
  list.get("DropDown").get("ListEntries").call("Add", "oui");
  list.get("DropDown").get("ListEntries").call("Add", named("Name", "non"));
  document.call("Close", named("SaveChanges", -1));

  document = open(session.working("Formulaire.dot"));
  EXPECT_EQ(document.get("FormFields").get("Count").toInt(), 3);
  EXPECT_EQ(at("s01").get("FormFields").get("Item", int16_t(1)).get("Type").toInt(), 70);
  EXPECT_EQ(at("s02").get("FormFields").get("Item", int16_t(1)).get("Type").toInt(), 71);
  Auto drop = at("s03").get("FormFields").get("Item", int16_t(1));
  EXPECT_EQ(drop.get("Type").toInt(), 83);
  Auto entries = drop.get("DropDown").get("ListEntries");
  EXPECT_EQ(entries.get("Count").toInt(), 2);
  EXPECT_EQ(entries.get("Item", 1).get("Name").str(), "oui");
  EXPECT_EQ(entries.get("Item", 2).get("Name").str(), "non");
  EXPECT_EQ(at("s01").get("FormFields").get("Count").toInt(), 1);
  EXPECT_EQ(errorOf([&] { drop.get("CheckBox").get("Value"); }), 4605);
}

TEST_F(WordTest, ATemplateIsAttachedDetachedAndLoadedAsAnAddIn) {
  std::string templates = word.get("Options").get("DefaultFilePath", 2).str();
  std::string model = templates + "/Formulaire.dot";
  StandInSession::writeFile(model, R"({"format": "k58627-document", "version": 1, "kind": "template", "text": ""})");
  Auto document = open(writeDocument("a.doc", kText));
  // Read as a string, the template object gives its name without the folder; FullName gives the
  // whole path.
  EXPECT_EQ(document.get("AttachedTemplate").str(), "Normal.dot");
  document.put("AttachedTemplate", model);
  EXPECT_EQ(document.get("AttachedTemplate").str(), "Formulaire.dot");
  EXPECT_EQ(document.get("AttachedTemplate").get("FullName").str(), model);
  document.put("AttachedTemplate", "");
  EXPECT_EQ(document.get("AttachedTemplate").get("Name").str(), "Normal.dot");
  EXPECT_EQ(errorOf([&] { document.put("AttachedTemplate", templates + "/Absent.dot"); }), 5174);

  Auto addIns = word.get("AddIns");
  Auto added = addIns.call("Add", model, true);
  EXPECT_EQ(addIns.get("Count").toInt(), 1);
  EXPECT_EQ(addIns.get("Item", 1).get("Name").str(), "Formulaire.dot");
  // An add-in is found by name without regard to case, and the lookup gives the same object that
  // Add returned.
  EXPECT_TRUE(same(addIns.get("Item", "formulaire.dot"), added));
  added.call("Delete");
  EXPECT_EQ(addIns.get("Count").toInt(), 0);
  // The variable still refers to the deleted add-in, and its members now fail instead of giving
  // old values.
  EXPECT_NE(errorOf([&] { added.get("Name"); }), 0);
  EXPECT_EQ(errorOf([&] { addIns.call("Add", templates + "/Absent.dot"); }), 5174);
}

TEST_F(WordTest, MailMergeTypeIsKeptAndAddingFromATemplateAttachesIt) {
  Auto document = open(writeDocument("a.doc", kText));
  Auto merge = document.get("MailMerge");
  EXPECT_EQ(merge.get("MainDocumentType").toInt(), -1);
  // Zero is a type of its own, distinct from the -1 of a document without one, so saving must not
  // treat it as unset.
  merge.put("MainDocumentType", 0);
  document.call("Close", named("SaveChanges", -1));
  EXPECT_EQ(open(session.working("a.doc")).get("MailMerge").get("MainDocumentType").toInt(), 0);

  std::string model = writeDocument("Modèle.dot", R"("kind": "template", "text": "Texte du modèle\r")");
  Auto fresh = word.get("Documents").call("Add", model);
  // The template is of type 1, but what is made from it is an ordinary document of type 0 that
  // takes over its text.
  EXPECT_EQ(fresh.get("Type").toInt(), 0);
  EXPECT_EQ(fresh.get("Content").get("Text").str(), "Texte du modèle\r");
  EXPECT_EQ(fresh.get("AttachedTemplate").str(), "Modèle.dot");
}

}  // namespace
}  // namespace k58627::testing
