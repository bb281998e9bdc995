// The document file: what a save writes is what an open reads back, and a bad
// file is refused with its name and the problem, leaving the disk as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <optional>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/io/ScratchWrites.h"
#include "standin/word/model/json/JsonDocument.h"
#include "support/TempFolder.h"

using k58627::testing::TempFolder;

using namespace k58627::standin::word;

namespace {

// A document with one or more of every element the format holds.
Document everyElement() {
  Document d;
  d.insertText(0, "Réponses\rCase : ; liste : ; nom : .\rLien ici.\rPassage suivi.\r");
  d.addBookmark("e01", {0, 8});
  d.addBookmark("s01", {9, 9});
  d.addFormField({16, 16}, FormFieldKind::CheckBox);
  d.setCheckBox(d.formFields()[0].id, true);
  d.addFormField({27, 27}, FormFieldKind::DropDown);
  const ItemId list = d.formFields()[1].id;
  d.setFormFieldName(list, "Choix");
  d.addDropDownEntry(list, "oui");
  d.addDropDownEntry(list, "non");
  d.selectDropDownEntry(list, 1);
  d.addFormField({35, 35}, FormFieldKind::Text);
  d.setFormFieldText(d.formFields()[2].id, "Ana");
  d.addField({9, 9}, " EMBED Excel.Sheet.8  ");
  d.addField({10, 10}, " LINK Excel.Sheet.8 \"/t/Bureau.xls\" ", {}, LinkSource{"Bureau.xls", "/t"});
  d.addHyperlink({d.length() - 21, d.length() - 17}, "", "_Croissance_constatée");
  d.addHyperlink({d.length() - 16, d.length() - 16}, "http://example.org/", "");
  d.deleteText({d.length() - 8, d.length() - 2}, std::string("Simon"));
  d.insertText(d.length() - 1, " et vu", std::string("Marie"));
  d.properties().kind = DocumentKind::Template;
  d.properties().trackRevisions = true;
  d.properties().attachedTemplate = "/modèles/Formulaire.dot";
  d.properties().mailMergeMainDocumentType = 0;
  d.properties().themeDisplayName = "Coin";
  d.properties().versions = {{"Première", "Marie", "2026-12-01T09:30:00Z"}, {"", "Simon", ""}};
  d.protect(ProtectionKind::Forms, "verrou");
  d.setPassword("ouvrir");
  return d;
}

void expectSameContent(const Document& a, const Document& b) {
  EXPECT_EQ(a.text(), b.text());
  ASSERT_EQ(a.bookmarks().size(), b.bookmarks().size());
  for (std::size_t i = 0; i < a.bookmarks().size(); ++i) {
    EXPECT_EQ(a.bookmarks()[i].name, b.bookmarks()[i].name);
    EXPECT_EQ(a.bookmarks()[i].span, b.bookmarks()[i].span);
  }
  ASSERT_EQ(a.fields().size(), b.fields().size());
  for (std::size_t i = 0; i < a.fields().size(); ++i) {
    EXPECT_EQ(a.fields()[i].code, b.fields()[i].code);
    EXPECT_EQ(a.fields()[i].span, b.fields()[i].span);
    EXPECT_EQ(a.fields()[i].link, b.fields()[i].link);
  }
  ASSERT_EQ(a.formFields().size(), b.formFields().size());
  for (std::size_t i = 0; i < a.formFields().size(); ++i) {
    const auto &x = a.formFields()[i], &y = b.formFields()[i];
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.span, y.span);
    EXPECT_EQ(x.checked, y.checked);
    EXPECT_EQ(x.entries, y.entries);
    EXPECT_EQ(x.selectedEntry, y.selectedEntry);
  }
  ASSERT_EQ(a.hyperlinks().size(), b.hyperlinks().size());
  for (std::size_t i = 0; i < a.hyperlinks().size(); ++i) {
    EXPECT_EQ(a.hyperlinks()[i].address, b.hyperlinks()[i].address);
    EXPECT_EQ(a.hyperlinks()[i].subAddress, b.hyperlinks()[i].subAddress);
    EXPECT_EQ(a.hyperlinks()[i].span, b.hyperlinks()[i].span);
  }
  ASSERT_EQ(a.revisions().size(), b.revisions().size());
  for (std::size_t i = 0; i < a.revisions().size(); ++i) {
    EXPECT_EQ(a.revisions()[i].kind, b.revisions()[i].kind);
    EXPECT_EQ(a.revisions()[i].author, b.revisions()[i].author);
    EXPECT_EQ(a.revisions()[i].span, b.revisions()[i].span);
    EXPECT_EQ(a.revisions()[i].date, b.revisions()[i].date);
  }
  EXPECT_EQ(a.properties().kind, b.properties().kind);
  EXPECT_EQ(a.properties().trackRevisions, b.properties().trackRevisions);
  EXPECT_EQ(a.properties().attachedTemplate, b.properties().attachedTemplate);
  EXPECT_EQ(a.properties().mailMergeMainDocumentType, b.properties().mailMergeMainDocumentType);
  EXPECT_EQ(a.properties().themeDisplayName, b.properties().themeDisplayName);
  EXPECT_EQ(a.properties().versions, b.properties().versions);
  EXPECT_EQ(a.protection(), b.protection());
  EXPECT_EQ(a.protectionPasswordHash(), b.protectionPasswordHash());
  EXPECT_EQ(a.passwordHash(), b.passwordHash());
  EXPECT_EQ(a.isFramesPage(), b.isFramesPage());
  ASSERT_EQ(a.frames().size(), b.frames().size());
  for (std::size_t i = 0; i < a.frames().size(); ++i) {
    EXPECT_EQ(a.frames()[i].name, b.frames()[i].name);
    EXPECT_EQ(a.frames()[i].tableOfContents, b.frames()[i].tableOfContents);
    expectSameContent(*a.frames()[i].document, *b.frames()[i].document);
  }
}

DocumentFileError readError(const std::string& path) {
  try {
    readDocumentFile(path);
  } catch (const DocumentFileError& error) {
    return error;
  }
  ADD_FAILURE() << "reading " << path << " did not fail";
  return DocumentFileError(path, FileProblem::Malformed, "");
}

}  // namespace

TEST(DocumentFile, SaveAndReopenKeepsEveryElement) {
  TempFolder folder;
  const Document original = everyElement();
  ASSERT_EQ(original.fields().size(), 2u);
  ASSERT_EQ(original.hyperlinks().size(), 2u);
  ASSERT_EQ(original.revisions().size(), 2u);
  writeDocumentFile(original, folder.file("Formulaire.dot"));
  const Document reopened = readDocumentFile(folder.file("Formulaire.dot"));
  expectSameContent(original, reopened);
  EXPECT_TRUE(reopened.checkPassword("ouvrir"));
  EXPECT_FALSE(reopened.checkPassword("Ouvrir"));
  Document unprotecting = reopened;
  EXPECT_FALSE(unprotecting.unprotect("mauvais"));
  EXPECT_TRUE(unprotecting.unprotect("verrou"));
  EXPECT_EQ(serializeDocument(reopened), folder.read("Formulaire.dot"));  // a second save writes the same bytes
}

TEST(DocumentFile, FormatAndVersionComeFirst) {
  const std::string content = serializeDocument(Document{});
  EXPECT_EQ(content.rfind("{\n  \"format\": \"k58627-document\",\n  \"version\": 1,\n", 0), 0u) << content;
}

TEST(DocumentFile, PasswordsNeverReachTheFile) {
  TempFolder folder;
  Document document;
  document.insertText(0, "Bénévoles");
  document.setPassword("Tr3sS3cret!");
  document.protect(ProtectionKind::Revisions, "MotDePasse");
  writeDocumentFile(document, folder.file("Bénévoles.doc"));
  const std::string bytes = folder.read("Bénévoles.doc");
  EXPECT_EQ(bytes.find("Tr3sS3cret"), std::string::npos);
  EXPECT_EQ(bytes.find("MotDePasse"), std::string::npos);
  // The password to open is kept as the key an encrypted package would use.
  EXPECT_NE(bytes.find("\"agile-sha512\""), std::string::npos);
  EXPECT_NE(bytes.find("\"salt\""), std::string::npos);
  EXPECT_NE(bytes.find("\"iterations\": " + std::to_string(kPackageKeySpinCount)), std::string::npos);
  const Document reopened = readDocumentFile(folder.file("Bénévoles.doc"));
  EXPECT_TRUE(reopened.hasPassword());
  EXPECT_TRUE(reopened.checkPassword("Tr3sS3cret!"));
  EXPECT_TRUE(reopened.hasProtectionPassword());
}

TEST(DocumentFile, APasswordToModifyIsKeptHashedApartFromThePasswordToOpen) {
  TempFolder folder;
  Document document;
  document.insertText(0, "Bénévoles");
  document.setWritePassword("Modifier!");
  EXPECT_FALSE(document.hasPassword());
  writeDocumentFile(document, folder.file("Bénévoles.doc"));
  const std::string bytes = folder.read("Bénévoles.doc");
  EXPECT_EQ(bytes.find("Modifier!"), std::string::npos);
  EXPECT_NE(bytes.find("\"writePassword\": {"), std::string::npos);
  EXPECT_EQ(bytes.find("\"password\""), std::string::npos);

  Document reopened = readDocumentFile(folder.file("Bénévoles.doc"));
  EXPECT_TRUE(reopened.hasWritePassword());
  EXPECT_FALSE(reopened.hasPassword());
  EXPECT_TRUE(reopened.checkWritePassword("Modifier!"));
  EXPECT_FALSE(reopened.checkWritePassword("modifier!"));
  EXPECT_EQ(reopened.writePasswordHash(), document.writePasswordHash());
  reopened.setWritePassword("");
  EXPECT_FALSE(reopened.hasWritePassword());
  EXPECT_TRUE(reopened.checkWritePassword("anything"));
}

TEST(DocumentFile, AnEmbeddedObjectKeepsItsContentThroughSaving) {
  TempFolder folder;
  Document document;
  document.insertText(0, "Tableau : \r");
  const std::string workbook =
      R"({"format":"k58627-workbook","version":1,"sheets":[{"name":"Feuil1","cells":{"A1":"Bureau"}}]})";
  document.addField({9, 9}, " EMBED Excel.Sheet.8  ", {}, std::nullopt, workbook);
  EXPECT_THROW(document.addField({0, 0}, " EMBED Excel.Sheet.8  ", {}, std::nullopt, "[1]"), ModelError);
  writeDocumentFile(document, folder.file("Association.doc"));
  EXPECT_NE(folder.read("Association.doc").find("\"object\": {\n"),
            std::string::npos);  // written as JSON, not as a string
  const Document reopened = readDocumentFile(folder.file("Association.doc"));
  ASSERT_EQ(reopened.fields().size(), 1u);
  EXPECT_EQ(reopened.fields()[0].objectContent, workbook);
}

TEST(DocumentFile, MalformedFilesAreRefusedNamingFileAndProblem) {
  const std::string head = R"({"format": "k58627-document", "version": 1, )";
  struct Case {
    std::string content;
    std::string problem;  // the exact problem, or its start when it ends with "..."
  };
  const std::vector<Case> cases = {
      {"", "not valid JSON: parse error at line 1, column 1: ..."},
      {"{\"format\": \"k58627-document\",\n \"version\": 1,\n \"text\": \"a\"",
       "not valid JSON: parse error at line 3, ..."},
      {"[1, 2]", "expected an object, found an array"},
      {R"({"format": "k58627-workbook", "version": 1, "text": ""})",
       "format: \"k58627-workbook\" is not the document format \"k58627-document\""},
      {R"({"format": "k58627-document", "version": 2, "text": ""})",
       "version: version 2 is not supported (this reader knows version 1)"},
      {R"({"version": 1, "text": ""})", "the member \"format\" is missing"},
      {head + "\"bookmarks\": []}", "the member \"text\" is missing"},
      {head + "\"text\": 5}", "text: expected a string or an array of strings, found a number"},
      {head + "\"text\": [\"a\", 5]}", "text[1]: expected a string, found a number"},
      {head + "\"text\": \"\", \"bookmark\": []}", "unknown member \"bookmark\""},
      {head + "\"text\": \"Texte\", \"bookmarks\": [{\"name\": \"t01\", \"start\": 2, \"end\": 99}]}",
       "bookmarks[0] (\"t01\"): end 99 is after the end of the text (5)"},
      {head + "\"text\": \"Texte\", \"bookmarks\": [{\"name\": \"t01\", \"start\": 4, \"end\": 2}]}",
       "bookmarks[0] (\"t01\"): end 2 is before start 4"},
      {head + "\"text\": \"Texte\", \"bookmarks\": [{\"name\": \"s01\", \"start\": 0, \"end\": 1}, "
              "{\"name\": \"S01\", \"start\": 2, \"end\": 3}]}",
       "bookmarks[1] (\"S01\"): the name is already used by bookmarks[0] (\"s01\")"},
      {head + "\"text\": \"Texte\", \"bookmarks\": [{\"name\": \"t01\", \"start\": \"0\", \"end\": 1}]}",
       "bookmarks[0].start: expected a whole number, found a string"},
      {head + "\"text\": \"Texte\", \"bookmarks\": [{\"name\": \"t01\", \"find\": \"absent\"}]}",
       "bookmarks[0].find: \"absent\" does not occur in the text"},
      {head + "\"text\": \"Texte\", \"fields\": [{\"code\": \" X \", \"start\": 1, \"end\": 1}]}",
       "fields[0]: it covers no text; it needs at least one character"},
      {head + "\"text\": \"Texte\", \"fields\": [{\"code\": \" X \", \"start\": 0, \"end\": 3}], "
              "\"formFields\": [{\"type\": \"text\", \"start\": 2, \"end\": 5}]}",
       "formFields[0] overlaps fields[0] without lying inside it"},
      {head + "\"text\": \"Texte\", \"revisions\": [{\"type\": \"deletion\", \"author\": \"A\", \"start\": 0, \"end\": "
              "3}, "
              "{\"type\": \"insertion\", \"author\": \"B\", \"start\": 2, \"end\": 4}]}",
       "revisions[1] overlaps revisions[0]"},
      {head +
           "\"text\": \"Texte\", \"revisions\": [{\"type\": \"change\", \"author\": \"A\", \"start\": 0, \"end\": 3}]}",
       "revisions[0].type: \"change\" is not one of \"insertion\", \"deletion\""},
      {head +
           "\"text\": \"Texte\", \"formFields\": [{\"type\": \"text\", \"start\": 0, \"end\": 1, \"checked\": true}]}",
       "formFields[0].checked: only a check box is checked"},
      {head + "\"text\": \"Texte\", \"formFields\": [{\"type\": \"dropDown\", \"start\": 0, \"end\": 1, "
              "\"entries\": [\"oui\"], \"selected\": 1}]}",
       "formFields[0]: selected entry 1 is not in its list of 1"},
      {head + "\"text\": \"\", \"protection\": {\"type\": \"total\"}}",
       "protection.type: \"total\" is not one of \"none\", \"revisions\", \"comments\", \"forms\", \"readOnly\""},
      {head + "\"text\": \"\", \"password\": {\"algorithm\": \"pbkdf2-sha256\", \"iterations\": 10, "
              "\"salt\": \"00112233445566778899aabbccddeeff\", \"hash\": \"zz\"}}",
       "password.hash: expected 64 lower-case hex digits"},
      {head + "\"text\": \"\", \"frames\": [{\"name\": \"A\", \"document\": {\"text\": \"\"}}]}",
       "frames[0]: only a frames page (\"framesPage\": true) has frames"},
      {head + "\"text\": \"\", \"framesPage\": true, \"frames\": [{\"name\": \"A\", \"document\": "
              "{\"text\": \"ab\", \"bookmarks\": [{\"name\": \"x\", \"start\": 0, \"end\": 3}]}}]}",
       "frames[0].document.bookmarks[0] (\"x\"): end 3 is after the end of the text (2)"},
      {head + "\"text\": \"\", \"trackRevisions\": \"yes\"}", "trackRevisions: expected true or false, found a string"},
      {head + "\"text\": \"X\", \"fields\": [{\"code\": \" EMBED Excel.Sheet.8  \", \"start\": 0, \"end\": 1, "
              "\"object\": \"Feuil1\"}]}",
       "fields[0].object: expected an object, found a string"},
      {head + "\"text\": \"\", \"writePassword\": {\"algorithm\": \"md5\", \"iterations\": 1, "
              "\"salt\": \"00112233445566778899aabbccddeeff\", \"hash\": \"00\"}}",
       "writePassword.algorithm: \"md5\" is not one of \"pbkdf2-sha256\", \"agile-sha512\", \"ooxml-sha512\", "
       "\"word-sha512\" (or the sha384, sha256 and sha1 of the last three)"},
  };
  TempFolder folder;
  const std::string path = folder.file("Association.doc");
  for (const auto& c : cases) {
    folder.write("Association.doc", c.content);
    const DocumentFileError error = readError(path);
    EXPECT_EQ(error.file(), path);
    EXPECT_EQ(error.kind(), FileProblem::Malformed) << error.what();
    const bool prefix = c.problem.ends_with("...");
    const std::string expected = prefix ? c.problem.substr(0, c.problem.size() - 3) : c.problem;
    if (prefix) {
      EXPECT_EQ(error.problem().rfind(expected, 0), 0u) << error.problem();
    } else {
      EXPECT_EQ(error.problem(), expected);
    }
    EXPECT_EQ(std::string(error.what()), path + ": " + error.problem());
    EXPECT_EQ(folder.read("Association.doc"), c.content);  // untouched
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Association.doc"});
  }
}

TEST(DocumentFile, AMissingFileOrAFolderIsRefused) {
  TempFolder folder;
  const DocumentFileError missing = readError(folder.file("absent.doc"));
  EXPECT_EQ(missing.kind(), FileProblem::NotFound);
  EXPECT_EQ(std::string(missing.what()), folder.file("absent.doc") + ": the file does not exist");
  ::mkdir(folder.file("dossier.doc").c_str(), 0755);
  EXPECT_EQ(readError(folder.file("dossier.doc")).kind(), FileProblem::Unreadable);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"dossier.doc"});
}

// The same with writes flushed to disk and with scratch writes, which only skip the flush.
TEST(DocumentFile, SavesAreAtomicAndLeaveNoTemporaryFile) {
  for (const bool scratchWrites : {false, true}) {
    SCOPED_TRACE(scratchWrites ? "scratch writes" : "flushed writes");
    std::optional<ScratchWrites> scratch;
    if (scratchWrites) scratch.emplace();
    EXPECT_EQ(writesFlushed(), !scratchWrites);
    TempFolder folder;
    Document document;
    document.insertText(0, "première version");
    writeDocumentFile(document, folder.file("a.doc"));
    document.insertText(0, "seconde, ");
    writeDocumentFile(document, folder.file("a.doc"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.doc"});
    EXPECT_EQ(readDocumentFile(folder.file("a.doc")).text(), "seconde, première version");

    ::mkdir(folder.file("occupé.doc").c_str(), 0755);  // a folder cannot be replaced by a file
    try {
      writeDocumentFile(document, folder.file("occupé.doc"));
      ADD_FAILURE() << "saving over a folder succeeded";
    } catch (const DocumentFileError& error) {
      EXPECT_EQ(error.kind(), FileProblem::WriteFailed);
      EXPECT_EQ(error.file(), folder.file("occupé.doc"));
    }
    auto entries = folder.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"a.doc", "occupé.doc"}));
    EXPECT_THROW(writeDocumentFile(document, folder.file("absent/a.doc")), DocumentFileError);
  }
  EXPECT_TRUE(writesFlushed());
}

#ifndef _WIN32
// A save replaces the name it is given: over a symbolic link, the link (the
// file it pointed to keeps its content); over one name of a file that has two,
// that name (the other keeps the old content). With writes flushed and with
// scratch writes, which move the old file aside instead of renaming over it.
TEST(DocumentFile, ASaveReplacesTheNameItIsGiven) {
  for (const bool scratchWrites : {false, true}) {
    SCOPED_TRACE(scratchWrites ? "scratch writes" : "flushed writes");
    std::optional<ScratchWrites> scratch;
    if (scratchWrites) scratch.emplace();
    TempFolder folder;
    Document old;
    old.insertText(0, "ancienne");
    writeDocumentFile(old, folder.file("cible.doc"));
    ASSERT_EQ(::symlink("cible.doc", folder.file("lien.doc").c_str()), 0);
    ASSERT_EQ(::link(folder.file("cible.doc").c_str(), folder.file("second.doc").c_str()), 0);
    Document fresh;
    fresh.insertText(0, "nouvelle");
    writeDocumentFile(fresh, folder.file("lien.doc"));
    writeDocumentFile(fresh, folder.file("second.doc"));
    struct stat link {};
    ASSERT_EQ(::lstat(folder.file("lien.doc").c_str(), &link), 0);
    EXPECT_TRUE(S_ISREG(link.st_mode));
    EXPECT_EQ(readDocumentFile(folder.file("lien.doc")).text(), "nouvelle");
    EXPECT_EQ(readDocumentFile(folder.file("second.doc")).text(), "nouvelle");
    EXPECT_EQ(readDocumentFile(folder.file("cible.doc")).text(), "ancienne");
    auto entries = folder.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"cible.doc", "lien.doc", "second.doc"}));
  }
}
#endif

TEST(DocumentFile, FramesPagesRoundTrip) {
  TempFolder folder;
  Document page;
  page.properties().kind = DocumentKind::WebPage;
  page.setFramesPage(true);
  auto contents = std::make_shared<Document>();
  contents->insertText(0, "Sommaire\r");
  contents->properties().themeDisplayName = "Coin";
  auto main = std::make_shared<Document>();
  main->insertText(0, "Cadre\rLe texte.\r");
  main->addBookmark("haut", {0, 0});
  main->properties().kind = DocumentKind::WebPage;
  page.frames().push_back({"Sommaire", true, contents});
  page.frames().push_back({"Cadre principal", false, main});
  writeDocumentFile(page, folder.file("Cadre.mht"));
  const Document reopened = readDocumentFile(folder.file("Cadre.mht"));
  ASSERT_TRUE(reopened.isFramesPage());
  ASSERT_EQ(reopened.frames().size(), 2u);
  EXPECT_TRUE(reopened.frames()[0].tableOfContents);
  EXPECT_EQ(reopened.frames()[0].document->properties().themeDisplayName, "Coin");
  EXPECT_EQ(reopened.frames()[1].document->findBookmark("haut")->span, (Span{0, 0}));
  expectSameContent(page, reopened);
}

TEST(DocumentFile, HandWrittenPlacesByTextAreResolved) {
  const std::string content = R"({
    "format": "k58627-document", "version": 1, "kind": "webPage",
    "text": ["Le vélo et le vélo.\r", "Fin"],
    "bookmarks": [
      {"name": "premier", "find": "vélo"},
      {"name": "second", "find": "vélo", "occurrence": 2},
      {"name": "avant", "before": "Fin"},
      {"name": "après", "after": "et"}
    ],
    "hyperlinks": [{"subAddress": "_Croissance_constatée", "find": "le"}]
  })";
  const Document document = parseDocument(content, "page.mht");
  EXPECT_EQ(document.properties().kind, DocumentKind::WebPage);
  EXPECT_EQ(document.text(), "Le vélo et le vélo.\rFin");
  EXPECT_EQ(document.findBookmark("premier")->span, (Span{3, 7}));
  EXPECT_EQ(document.findBookmark("second")->span, (Span{14, 18}));
  EXPECT_EQ(document.findBookmark("avant")->span, (Span{20, 20}));
  EXPECT_EQ(document.findBookmark("après")->span, (Span{10, 10}));
  EXPECT_EQ(document.text(document.hyperlinks()[0].span), "le");
  EXPECT_EQ(document.hyperlinks()[0].address, "");
}

// Read whole, the fields' links come out as linking them one by one in
// document order makes them: a HYPERLINK field replaces a link of its own that
// it overlaps, and of two nested HYPERLINK fields the inner one's link is kept.
TEST(DocumentFile, HyperlinkFieldsReadWholeLinkAsOneByOneInDocumentOrder) {
  const Document read = parseDocument(R"({"format":"k58627-document","version":1,
    "text": "un deux trois quatre cinq\r",
    "hyperlinks": [{"address":"http://seul.fr/","start":0,"end":2},{"address":"http://garde.fr/","start":20,"end":25}],
    "fields": [{"code":" HYPERLINK \"http://a.fr/\" ","start":0,"end":7},
               {"code":" HYPERLINK \"http://b.fr/\" ","start":8,"end":19},
               {"code":" HYPERLINK \"http://c.fr/\" ","start":14,"end":19},
               {"code":" DATE ","start":3,"end":7}]})",
                                      "liens.doc");
  struct Expected {
    const char* address;
    Span span;
    int field;  // the index of the field the link is made of, -1 for none
  };
  const Expected expected[] = {
      {"http://a.fr/", {0, 7}, 0}, {"http://c.fr/", {14, 19}, 3}, {"http://garde.fr/", {20, 25}, -1}};
  ASSERT_EQ(read.hyperlinks().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const Hyperlink& h = read.hyperlinks()[i];
    EXPECT_EQ(h.address, expected[i].address);
    EXPECT_EQ(h.span, expected[i].span);
    EXPECT_EQ(h.field, expected[i].field < 0 ? 0 : read.fields()[static_cast<std::size_t>(expected[i].field)].id);
  }
}
