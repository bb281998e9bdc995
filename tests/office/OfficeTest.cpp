// A real word processor checks the packages the stand-in writes: LibreOffice
// opens every course document written as OOXML and finds its text; the
// learners' results come back through LibreOffice's own export with their
// bookmarks, form fields, hyperlinks, revisions and protection, LibreOffice's
// known losses listed below as expected differences; and documents LibreOffice
// made are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "LibreOffice.h"
#include "player/CommandLine.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/text/Utf8.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace k58627::testing {
namespace {

namespace fs = std::filesystem;
using namespace standin::word;
using Json = nlohmann::ordered_json;

// The text LibreOffice exports for a story: a line per paragraph, a line break
// as a line end, nothing for an object without visible text.
std::string expectedPlainText(const std::string& story) {
  std::string text;
  for (const char32_t c : decodeUtf8(story)) {
    if (c == U'\r' || c == U'\v') {
      text += '\n';
    } else if (c != kObjectPlaceholder) {
      text += encodeUtf8(std::u32string(1, c));
    }
  }
  return text;
}

// The notes of a read without those naming the parts of formatting and
// properties that LibreOffice writes and the stand-in does not keep.
std::vector<std::string> storyNotes(const std::vector<std::string>& notes) {
  std::vector<std::string> kept;
  for (const auto& note : notes) {
    if (note.find("part(s) of formatting and properties") == std::string::npos) kept.push_back(note);
  }
  return kept;
}

std::string withoutByteOrderMark(std::string text) {
  return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

// "path: A became B" for every leaf that differs; LibreOffice's fieldmark
// names (numbered anew on each export) are shown as "__Fieldmark__…".
void differences(const Json& a, const Json& b, const std::string& path, std::vector<std::string>& out) {
  const auto shown = [](const Json& value) {
    std::string text = value.dump();
    return std::regex_replace(text, std::regex("__Fieldmark__[0-9_]+"), "__Fieldmark__…");
  };
  if (a.is_object() && b.is_object()) {
    for (const auto& [key, value] : a.items()) {
      differences(value, b.contains(key) ? b[key] : Json(), path + "." + key, out);
    }
    return;
  }
  if (a.is_array() && b.is_array() && path != ".text" && path != ".entries") {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      differences(i < a.size() ? a[i] : Json(), i < b.size() ? b[i] : Json(), path + "[" + std::to_string(i) + "]",
                  out);
    }
    return;
  }
  if (a != b) out.push_back(path + ": " + shown(a) + " became " + shown(b));
}

std::vector<std::string> differences(const Document& original, const Document& back) {
  std::vector<std::string> found;
  differences(Json::parse(serializeDocument(original)), Json::parse(serializeDocument(back)), "", found);
  return found;
}

// The learner's right answer of each exercise, saved as a package at the end.
struct LearnerResult {
  const char* exercise;
  const char* document;  // the object to save, as the session writes it
  const char* extension;
  int fileFormat;
  std::vector<std::string> expectedDifferences;  // LibreOffice's known losses
};

const std::vector<LearnerResult> kLearnerResults = {
    {"701",
     "Documents(\"Réponses.doc\")",
     "docx",
     12,
     {// LibreOffice loses check-box names and the attached template.
      ".formFields[0].name: \"Case1\" became \"\"", ".formFields[1].name: \"Case2\" became \"\"",
      ".formFields[2].name: \"Case3\" became \"\"", ".formFields[3].name: \"Case4\" became \"\"",
      ".attachedTemplate: \"Normal.dot\" became \"\""}},
    {"704",
     "ActiveDocument",
     "docx",
     12,
     {// A bookmark over two paragraphs comes back shorter.
      ".bookmarks[2].end: 294 became 273", ".attachedTemplate: \"Normal.dot\" became \"\""}},
    {"708", "ActiveDocument", "docx", 12, {".attachedTemplate: \"Normal.dot\" became \"\""}},
    {"709",
     "ActiveDocument",
     "docx",
     12,
     {".formFields[0].name: \"Case1\" became \"\"", ".formFields[1].name: \"Case2\" became \"\"",
      ".attachedTemplate: \"Normal.dot\" became \"\""}},
    {"710", "ActiveDocument", "docx", 12, {".attachedTemplate: \"Normal.dot\" became \"\""}},
    {"711", "ActiveDocument", "docx", 12, {".attachedTemplate: \"Normal.dot\" became \"\""}},
    {"715",
     "ActiveDocument",
     "docx",
     12,
     {// The bookmark that is a text form field's own (Texte1, the field's name)
      // is renamed "Texte1_Copy_1", since the field keeps that name; each pair
      // of bookmarks over one form field comes back in the other order.
      ".bookmarks[1].name: \"s01\" became \"Texte1_Copy_1\"", ".bookmarks[2].name: \"Texte1\" became \"s01\"",
      ".bookmarks[3].name: \"s02\" became \"CaseACocher1\"", ".bookmarks[4].name: \"CaseACocher1\" became \"s02\"",
      ".bookmarks[5].name: \"s03\" became \"ListeDéroulante1\"",
      ".bookmarks[6].name: \"ListeDéroulante1\" became \"s03\"",
      // Check-box names are lost; a drop-down takes its fieldmark's name.
      ".formFields[5].name: \"WeekEnd\" became \"\"", ".formFields[6].name: \"AnPasse\" became \"\"",
      ".formFields[7].name: \"Mission\" became \"__Fieldmark__…\"", ".formFields[9].name: \"CaseACocher1\" became \"\"",
      ".formFields[10].name: \"ListeDéroulante1\" became \"__Fieldmark__…\""}},
    {"716",
     "ActiveDocument",
     "dotx",
     14,
     {// Its bookmarks come back whole; check-box names are lost.
      ".formFields[5].name: \"WeekEnd\" became \"\"", ".formFields[6].name: \"AnPasse\" became \"\"",
      ".formFields[7].name: \"Mission\" became \"__Fieldmark__…\"", ".formFields[9].name: \"Permis\" became \"\"",
      ".formFields[10].name: \"Rappel\" became \"__Fieldmark__…\""}},
};

std::string rightCase(const std::string& exercise) {
  const std::string session = contentOf(std::string(K58627_SOURCE_DIR) + "/examples/exercise-" + exercise + ".session");
  const auto start = session.find("case right\n");
  const auto end = session.find("\nFermer", start);
  return session.substr(start + 11, end - start - 11) + "\n";
}

std::string untouchedCase(const std::string& exercise) {
  const std::string session = contentOf(std::string(K58627_SOURCE_DIR) + "/examples/exercise-" + exercise + ".session");
  const auto start = session.find("case untouched\n");
  const auto end = session.find("\nFermer", start);
  return session.substr(start, end - start) + "\nFermer\n\n";
}

// Runs the right answers of the exercises and saves each result as a package in folder.
void saveLearnerResults(const std::string& folder) {
  std::string script;
  for (const auto& r : kLearnerResults) {
    script += std::string("case right") + r.exercise + "\n" + rightCase(r.exercise) + r.document +
              ".SaveAs FileName:=\"" + folder + "/" + r.exercise + "." + r.extension +
              "\", FileFormat:=" + std::to_string(r.fileFormat) + "\nFermer\n\n";
  }
  // 713's result has a password to open: an encrypted package (PasswordsTest.cpp opens it in LibreOffice).
  script += "case right713\n" + rightCase("713") + "ActiveDocument.SaveAs FileName:=\"" + folder +
            "/713.docx\", FileFormat:=12\nFermer\n";
  std::ofstream(folder + "/learners.session") << script;
  std::ostringstream out, err;
  ASSERT_EQ(player::runCommandLine({"run", folder + "/learners.session"}, player::defaultHostSetup(), out, err), 0)
      << out.str() << err.str();
  ASSERT_TRUE(isEncryptedPackage(contentOf(folder + "/713.docx")));
}

}  // namespace

TEST(Office, EveryCourseDocumentWrittenAsOoxmlOpensWithItsText) {
  TempFolder folder;
  fs::create_directories(folder.file("paquets"));
  fs::create_directories(folder.file("texte"));
  std::map<std::string, std::string> expected;  // package -> its text
  for (const auto& entry : fs::directory_iterator(std::string(K58627_SOURCE_DIR) + "/course")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".doc" && extension != ".dot") continue;
    const Document document = readDocumentFile(entry.path().string());
    const std::string name = entry.path().stem().string() + (extension == ".dot" ? ".dotx" : ".docx");
    writeDocumentFileAs(document, folder.file("paquets/" + name), DocumentFileFormat::Ooxml);
    expected[name] = expectedPlainText(document.text());
  }
  ASSERT_EQ(expected.size(), 16u);
  std::vector<std::string> files;
  for (const auto& [name, text] : expected) files.push_back(folder.file("paquets/" + name));
  LibreOffice office(folder.path());
  ASSERT_TRUE(office.convert(files, "txt:Text (encoded):UTF8", folder.file("texte"))) << office.output();
  for (const auto& [name, text] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(withoutByteOrderMark(contentOf(folder.file("texte/" + fs::path(name).stem().string() + ".txt"))), text);
  }
}

TEST(Office, LearnerResultsComeBackThroughLibreOfficesExport) {
  TempFolder folder;
  saveLearnerResults(folder.path());
  fs::create_directories(folder.file("retour"));
  std::vector<std::string> documents, templates;
  for (const auto& r : kLearnerResults) {
    (std::string(r.extension) == "dotx" ? templates : documents)
        .push_back(folder.file(std::string(r.exercise) + "." + r.extension));
  }
  LibreOffice office(folder.path());
  ASSERT_TRUE(office.convert(documents, "docx:MS Word 2007 XML", folder.file("retour"))) << office.output();
  ASSERT_TRUE(office.convert(templates, "dotx:MS Word 2007 XML Template", folder.file("retour"))) << office.output();
  for (const auto& r : kLearnerResults) {
    SCOPED_TRACE(r.exercise);
    const std::string name = std::string(r.exercise) + "." + r.extension;
    const Document original = readDocumentFile(folder.file(name));
    const Document back = readDocumentFile(folder.file("retour/" + name));
    EXPECT_EQ(differences(original, back), r.expectedDifferences);
  }
}

// A course author who only opens each course document and template in
// LibreOffice and saves it again: every exercise still sets up from them, with
// the verdict the course's own files give untouched.
TEST(Office, CourseDocumentsOnlyResavedByLibreOfficeSetUpUntouched) {
  TempFolder folder;
  const std::string course = std::string(K58627_SOURCE_DIR) + "/course";
  fs::copy(course, folder.file("cours"));
  fs::create_directories(folder.file("paquets"));
  fs::create_directories(folder.file("retour"));
  std::vector<std::string> documents, templates;
  std::map<std::string, std::string> courseNames;  // package saved again -> the course file it stands for
  for (const auto& entry : fs::directory_iterator(course)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".doc" && extension != ".dot") continue;
    const std::string name = entry.path().stem().string() + (extension == ".dot" ? ".dotx" : ".docx");
    writeDocumentFileAs(readDocumentFile(entry.path().string()), folder.file("paquets/" + name),
                        DocumentFileFormat::Ooxml);
    (extension == ".dot" ? templates : documents).push_back(folder.file("paquets/" + name));
    courseNames[name] = entry.path().filename().string();
  }
  LibreOffice office(folder.path());
  ASSERT_TRUE(office.convert(documents, "docx:MS Word 2007 XML", folder.file("retour"))) << office.output();
  ASSERT_TRUE(office.convert(templates, "dotx:MS Word 2007 XML Template", folder.file("retour"))) << office.output();
  for (const auto& [name, courseName] : courseNames) {
    fs::copy_file(folder.file("retour/" + name), folder.file("cours/" + courseName),
                  fs::copy_options::overwrite_existing);
  }
  std::string script;
  for (int exercise = 701; exercise <= 716; ++exercise) script += untouchedCase(std::to_string(exercise));
  std::ofstream(folder.file("intacts.session")) << script;
  std::ostringstream out, err;
  EXPECT_EQ(player::runCommandLine({"run", "--course", folder.file("cours"), folder.file("intacts.session")},
                                   player::defaultHostSetup(), out, err),
            0)
      << out.str() << err.str();
}

// What LibreOffice saves in formats the stand-in does not read is refused by
// convert, saying what the file is.
TEST(Office, ConvertNamesTheOtherFormatsLibreOfficeWrites) {
  TempFolder folder;
  folder.write("texte.fodt", R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
    xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
    office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text><text:p>Un texte.</text:p></office:text></office:body></office:document>)");
  const std::vector<std::pair<std::string, std::string>> formats = {
      {"odt:writer8", "an OpenDocument text (.odt)"},
      {"rtf:Rich Text Format", "an RTF document"},
      {"html:HTML (StarWriter)", "an HTML page"},
      {"doc:MS Word 97", "a binary word-processor document"},
      {"txt:Text (encoded):UTF8", "plain text"}};
  LibreOffice office(folder.path());
  for (const auto& [filter, what] : formats) {
    const std::string extension = filter.substr(0, filter.find(':'));
    SCOPED_TRACE(extension);
    ASSERT_TRUE(office.convert({folder.file("texte.fodt")}, filter, folder.path())) << office.output();
    std::ostringstream out, err;
    const std::string input = folder.file("texte." + extension);
    EXPECT_EQ(
        player::runCommandLine({"convert", input, folder.file("texte.docx")}, player::defaultHostSetup(), out, err), 2);
    EXPECT_NE(err.str().find(input + ": this is " + what), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(folder.file("texte.docx")));
  }
}

TEST(Office, DocumentsMadeByLibreOfficeAreRead) {
  // Check boxes as LibreOffice writes them: a fieldmark bookmark left open and a
  // point of the same name inside each, an empty result.
  std::vector<std::string> notes;
  const Document boxes = parseOoxmlDocument(contentOf(std::string(K58627_OFFICE_DATA) + "/checkboxes-libreoffice.docx"),
                                            "cases.docx", &notes);
  ASSERT_EQ(boxes.formFields().size(), 4u);
  EXPECT_EQ(boxes.formFields()[1].kind, FormFieldKind::CheckBox);
  EXPECT_TRUE(boxes.formFields()[1].checked);
  EXPECT_FALSE(boxes.formFields()[0].checked);
  EXPECT_EQ(boxes.text(boxes.formFields()[0].span), kObjectPlaceholderUtf8);
  EXPECT_EQ(boxes.protection(), ProtectionKind::Forms);
  EXPECT_FALSE(boxes.hasProtectionPassword());
  for (const auto& b : boxes.bookmarks()) EXPECT_EQ(b.name.rfind("__Fieldmark__", 0), std::string::npos) << b.name;
  EXPECT_EQ(storyNotes(notes).size(), 8u) << "each fieldmark's two bookmarks are dropped with a note";
}

// Bookmarks as LibreOffice writes them (the files were made by LibreOffice
// 7.4 and kept): around a field it keeps as a field mark (FORMTEXT, ADDIN,
// EMBED, QUOTE) the bookmark starts between the field's begin and separate;
// a point bookmark in an empty paragraph is two starts of one name and one
// end, as in course document 702 only opened and saved again.
TEST(Office, BookmarksAsLibreOfficeWritesThemAreRead) {
  std::vector<std::string> notes;
  const Document fields = parseOoxmlDocument(
      contentOf(std::string(K58627_OFFICE_DATA) + "/bookmarks-at-fields-libreoffice.docx"), "champs.docx", &notes);
  EXPECT_EQ(storyNotes(notes), std::vector<std::string>{});
  ASSERT_EQ(fields.bookmarks().size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    const Bookmark& b = fields.bookmarks()[i];
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.name, "b" + std::to_string(i));
    const bool form = i == 3;
    const Span field = form ? fields.formFields()[0].span : fields.fields()[i < 3 ? i : i - 1].span;
    EXPECT_EQ(b.span, field) << "the field lies inside the bookmark";
  }

  notes.clear();
  const Document resaved = parseOoxmlDocument(
      contentOf(std::string(K58627_OFFICE_DATA) + "/702-resaved-libreoffice.docx"), "702.docx", &notes);
  const Document course = readDocumentFile(std::string(K58627_SOURCE_DIR) + "/course/05862702.doc");
  ASSERT_EQ(resaved.bookmarks().size(), course.bookmarks().size());
  for (std::size_t i = 0; i < course.bookmarks().size(); ++i) {
    EXPECT_EQ(resaved.bookmarks()[i].name, course.bookmarks()[i].name);
    EXPECT_EQ(resaved.bookmarks()[i].span, course.bookmarks()[i].span);
  }
  EXPECT_EQ(storyNotes(notes), std::vector<std::string>{"bookmark \"s01\" has no end and was dropped"});
}

TEST(Office, HyperlinkFieldsAndBookmarksOverParagraphMarksFromLibreOfficeAreRead) {
  TempFolder folder;
  folder.write("liens.fodt", R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
    xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:xlink="http://www.w3.org/1999/xlink"
    office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p><text:bookmark-start text:name="haut"/>Premier paragraphe.</text:p>
  <text:p><text:bookmark-end text:name="haut"/>Voir <text:a xlink:type="simple" xlink:href="#haut">le haut</text:a>
   et <text:a xlink:type="simple" xlink:href="http://example.org/page#ancre">la page</text:a>.</text:p>
  <text:p>Deux <text:bookmark-start text:name="large"/>paragraphes</text:p>
  <text:p>liés<text:bookmark-end text:name="large"/> ici.</text:p>
 </office:text></office:body></office:document>)");
  LibreOffice office(folder.path());
  ASSERT_TRUE(office.convert({folder.file("liens.fodt")}, "docx:MS Word 2007 XML", folder.path())) << office.output();
  std::vector<std::string> notes;
  const Document d = parseOoxmlDocument(folder.read("liens.docx"), "liens.docx", &notes);
  EXPECT_EQ(d.text(), "Premier paragraphe.\rVoir le haut et la page.\rDeux paragraphes\rliés ici.\r");
  // LibreOffice writes the link into the document as w:hyperlink, the outside one as a HYPERLINK field,
  // which is a field and its hyperlink.
  ASSERT_EQ(d.hyperlinks().size(), 2u);
  EXPECT_EQ(d.hyperlinks()[0].subAddress, "haut");
  EXPECT_EQ(d.text(d.hyperlinks()[0].span), "le haut");
  EXPECT_EQ(d.hyperlinks()[1].address, "http://example.org/page");
  EXPECT_EQ(d.hyperlinks()[1].subAddress, "ancre");
  EXPECT_EQ(d.text(d.hyperlinks()[1].span), "la page");
  ASSERT_EQ(d.fields().size(), 1u);
  EXPECT_EQ(d.hyperlinks()[1].field, d.fields()[0].id);
  // A bookmark ending just after a paragraph mark comes back as two points of
  // one name: the first is kept. One over two paragraphs keeps its span.
  ASSERT_EQ(d.bookmarks().size(), 2u);
  EXPECT_EQ(d.bookmarks()[0].name, "haut");
  EXPECT_EQ(d.bookmarks()[0].span, (Span{0, 0}));
  EXPECT_EQ(d.text(d.bookmarks()[1].span), "paragraphes\rliés");
  EXPECT_EQ(storyNotes(notes), std::vector<std::string>{"a second bookmark named \"haut\" was dropped"});
}

}  // namespace k58627::testing
