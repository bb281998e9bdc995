// A package that is not a sound WordprocessingML document is refused with the
// file's name and the problem; what other word processors write is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlFile.h"
#include "standin/word/model/ooxml/OoxmlXml.h"
#include "standin/word/model/ooxml/ZipPackage.h"
#include "support/TempFolder.h"

using namespace k58627::standin::word;

namespace {

const char* kTypes =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
const char* kRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/></Relationships>)";

std::string document(const std::string& body) {
  return R"(<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)" +
         body + "</w:body></w:document>";
}

std::string package(const std::string& mainXml, const std::string& types = kTypes, const std::string& rels = kRels) {
  std::vector<PackagePart> parts{{"[Content_Types].xml", types}};
  if (!rels.empty()) parts.push_back({"_rels/.rels", rels});
  if (!mainXml.empty()) parts.push_back({"word/document.xml", mainXml});
  return writeZipPackage(parts);
}

// The package's bytes with one text replaced by another of the same length
// (small parts are stored, so their XML appears as it is).
std::string altered(std::string bytes, const std::string& from, const std::string& to) {
  const auto at = bytes.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// The package's bytes with the inflated size its central directory states for
// part set to size, the part's data unchanged.
std::string withStatedSize(std::string bytes, const std::string& part, std::uint32_t size) {
  // A central directory header: "PK\1\2", the inflated size at 24, the name's length at 28, the name at 46.
  for (auto at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
    const std::size_t nameLength = static_cast<unsigned char>(bytes[at + 28]) |
                                   static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 29])) << 8;
    if (bytes.compare(at + 46, nameLength, part) != 0) continue;
    for (int i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return bytes;
  }
  ADD_FAILURE() << "no part " << part;
  return bytes;
}

// Every occurrence of one text replaced by another of the same length.
std::string alteredEverywhere(std::string bytes, const std::string& from, const std::string& to) {
  for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

// The problem a read of bytes is refused for (options: the main part streamed or not).
std::string problemOf(const std::string& bytes, const std::optional<OoxmlReadOptions>& options = std::nullopt) {
  try {
    if (options) {
      parseOoxmlDocument(bytes, "/cours/05862701.doc", nullptr, *options);
    } else {
      parseDocumentInAnyFormat(bytes, "/cours/05862701.doc");
    }
  } catch (const DocumentFileError& error) {
    EXPECT_EQ(error.file(), "/cours/05862701.doc");
    EXPECT_EQ(error.kind(), FileProblem::Malformed);
    EXPECT_EQ(std::string(error.what()), "/cours/05862701.doc: " + error.problem());
    return error.problem();
  }
  ADD_FAILURE() << "the package was read";
  return {};
}

}  // namespace

TEST(OoxmlMalformed, EachProblemIsNamed) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"not a zip", std::string("PK\x03\x04", 4) + " pas une archive",
       "this is not a readable zip archive (Not a zip archive)"},
      {"no package relationships", package(document(""), kTypes, ""), "the package names no main document part"},
      {"no main part", package(""), "the package has no main document part word/document.xml"},
      {"bad XML", package(document("<w:p><w:r><w:t>ouvert</w:r></w:p>")),
       "the part word/document.xml is not well-formed XML: mismatched tag at byte 213"},
      {"not a document",
       package(document(""), std::string(kTypes).replace(std::string(kTypes).find("document.main"), 13, "styles"),
               kRels),
       "the main part word/document.xml is not a WordprocessingML document (its content type is "
       "\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\")"},
      {"part over 100 MB", withStatedSize(package(document("")), "word/document.xml", 101u * 1024 * 1024),
       "the part word/document.xml is larger than 100 MB once inflated"},
      {"zip bomb", withStatedSize(package(document("")), "word/document.xml", 20u * 1024 * 1024),
       "the part word/document.xml states it inflates more than 1100 times its stored size (a zip bomb)"},
      {"package over 256 MB",
       withStatedSize(withStatedSize(withStatedSize(writeZipPackage({{"[Content_Types].xml", kTypes},
                                                                     {"_rels/.rels", kRels},
                                                                     {"word/document.xml", document("")},
                                                                     {"a.bin", "a"},
                                                                     {"b.bin", "b"},
                                                                     {"c.bin", "c"}}),
                                                    "a.bin", 90u * 1024 * 1024),
                                     "b.bin", 90u * 1024 * 1024),
                      "c.bin", 90u * 1024 * 1024),
       "the package is larger than 256 MB once inflated"},
      {"two names differing in case",
       writeZipPackage({{"[Content_Types].xml", kTypes},
                        {"_rels/.rels", kRels},
                        {"word/document.xml", document("")},
                        {"WORD/DOCUMENT.XML", document("<w:p><w:r><w:t>autre</w:t></w:r></w:p>")}}),
       "the package has two parts named \"word/document.xml\" and \"WORD/DOCUMENT.XML\" (part names ignore case)"},
      {"one name twice",
       alteredEverywhere(writeZipPackage({{"[Content_Types].xml", kTypes},
                                          {"_rels/.rels", kRels},
                                          {"word/document.xml", document("")},
                                          {"word/documenX.xml", document("")}}),
                         "word/documenX.xml", "word/document.xml"),
       "the package has two parts named \"word/document.xml\" and \"word/document.xml\" (part names ignore case)"},
      {"altered part", altered(package(document("<w:p><w:r><w:t>Bonjour</w:t></w:r></w:p>")), "Bonjour", "Bonsoir"),
       "the part word/document.xml cannot be inflated: CRC error"},
      {"a compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + " ancien",
       "this is a binary word-processor document (Word 97-2003), which the stand-in cannot read: open it in a word "
       "processor and save it as .docx, then use that file"},
      {"bad item",
       package(document(R"(<w:p><w:bookmarkStart w:id="1" w:name="a"/><w:bookmarkEnd w:id="1"/></w:p>)"
                        R"(<w:p><w:bookmarkStart w:id="2" w:name="A"/><w:bookmarkEnd w:id="2"/></w:p>)")),
       ""},  // a second bookmark of one name is dropped, not refused: see below
  };
  for (const auto& c : cases) {
    if (c.problem.empty()) continue;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(problemOf(c.bytes), c.problem);
  }
}

// What a legitimate writer produces is read: a thousandfold deflate is no
// bomb. What the reader would refuse is never written.
TEST(OoxmlMalformed, PackagesWithinTheBoundsAreReadAndNoneBeyondAreWritten) {
  const std::string letters(1024 * 1024, 'a');
  const Document one = parseDocument(
      R"({"format": "k58627-document", "version": 1, "kind": "document", "text": [")" + letters + R"(\r"]})", "a.doc");
  EXPECT_EQ(parseOoxmlDocument(serializeOoxmlDocument(one), "a.docx").text(), one.text());

  const std::string zeros(20u * 1024 * 1024, '\0');
  const std::string bytes = writeZipPackage({{"zeros.bin", zeros}});
  const ZipPackageReader zip(bytes);
  EXPECT_EQ(zip.read("zeros.bin").size(), zeros.size());

  try {
    writeZipPackage({{"word/document.xml", std::string(kMaximumPartSize + 1, 'a')}});
    ADD_FAILURE() << "written";
  } catch (const ModelError& error) {
    EXPECT_STREQ(error.what(),
                 "the package cannot be written: its part word/document.xml would be larger than 100 MB, more than a "
                 "package may hold");
  }
}

// A file of a format the stand-in does not read says what it is and what to do.
TEST(OoxmlMalformed, OtherFormatsAreNamed) {
  const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  std::string encryptedName;
  for (const char c : std::string("EncryptedPackage")) encryptedName += {c, '\0'};
  const std::string saveAs = ": open it in a word processor and save it as .docx, then use that file";
  struct Case {
    const char* what;
    std::string content;
    ForeignFormat format;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"OpenDocument text",
       writeZipPackage({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<a/>"}}),
       ForeignFormat::OpenDocument, "this is an OpenDocument text (.odt), which the stand-in cannot read" + saveAs},
      {"OpenDocument spreadsheet", writeZipPackage({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
       ForeignFormat::OpenDocument,
       "this is an OpenDocument file of another kind (application/vnd.oasis.opendocument.spreadsheet), not a "
       "word-processor document"},
      {"RTF", "{\\rtf1\\ansi Bonjour}", ForeignFormat::Rtf,
       "this is an RTF document, which the stand-in cannot read" + saveAs},
      {"HTML", "\xEF\xBB\xBF\n<!DOCTYPE html><html><body>Bonjour</body></html>", ForeignFormat::Html,
       "this is an HTML page, which the stand-in cannot read as a document" + saveAs},
      {"XHTML", "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"/>", ForeignFormat::Html,
       "this is an HTML page, which the stand-in cannot read as a document" + saveAs},
      {"plain text", "Bonjour,\r\nvoici le texte.\n", ForeignFormat::PlainText,
       "this is plain text, not a document" + saveAs},
      {"binary document", compound + std::string(500, '\0') + "W\0o\0r\0d\0", ForeignFormat::BinaryDocument,
       "this is a binary word-processor document (Word 97-2003), which the stand-in cannot read" + saveAs},
      {"encrypted package", compound + std::string(500, '\0') + encryptedName, ForeignFormat::EncryptedPackage,
       "this is an encrypted package (a document with a password to open), which cannot be read without its "
       "password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(foreignFormatOf(c.content), c.format);
    EXPECT_EQ(problemOf(c.content), c.problem);
  }
  // Still JSON (or a package) to the readers, whose errors say what is wrong.
  for (const std::string& content : {std::string(), std::string("[1, 2]"), std::string("{\"format\":"),
                                     std::string("\x3f\x12 binaire"), package(document(""))}) {
    EXPECT_EQ(foreignFormatOf(content), ForeignFormat::None);
  }
}

TEST(OoxmlMalformed, TheFormatIsFoundByContent) {
  EXPECT_EQ(detectDocumentFormat(package(document(""))), DocumentFileFormat::Ooxml);
  EXPECT_EQ(detectDocumentFormat("{\"format\": \"k58627-document\"}"), DocumentFileFormat::Json);
  EXPECT_EQ(detectDocumentFormat("PK"), DocumentFileFormat::Json);
  const DocumentRead read =
      parseDocumentInAnyFormat(package(document("<w:p><w:r><w:t>Bonjour</w:t></w:r></w:p>")), "a.doc");
  EXPECT_EQ(read.format, DocumentFileFormat::Ooxml);
  EXPECT_EQ(read.document.text(), "Bonjour\r");
}

// What other word processors write: HYPERLINK and simple fields, bookmarks left
// open or given twice, revisions in pieces, another prefix for the namespace.
TEST(OoxmlForeign, OtherWordProcessorsPackagesAreRead) {
  const std::string body =
      R"(<w:p><w:bookmarkStart w:id="0" w:name="__Fieldmark__0_1"/><w:r><w:fldChar w:fldCharType="begin">)"
      R"(<w:ffData><w:name w:val=""/><w:enabled/><w:checkBox><w:sizeAuto/><w:checked/></w:checkBox></w:ffData>)"
      R"(</w:fldChar></w:r><w:r><w:instrText>FORMCHECKBOX</w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)"
      R"(<w:r><w:t xml:space="preserve"> voir </w:t></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> HYPERLINK "http://example.org/" \l "haut" </w:instrText></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>ici</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)"
      R"(<w:fldSimple w:instr=" DATE "><w:r><w:t>18/12/2026</w:t></w:r></w:fldSimple>)"
      R"(<w:bookmarkStart w:id="3" w:name="deux"/><w:bookmarkEnd w:id="3"/><w:bookmarkStart w:id="4" w:name="DEUX"/><w:bookmarkEnd w:id="4"/>)"
      R"(</w:p><w:p><w:ins w:id="7" w:author="Marie"><w:r><w:t>un</w:t></w:r></w:ins><w:ins w:id="8" w:author="Marie"><w:r><w:t>deux</w:t></w:r></w:ins></w:p>)";
  std::vector<std::string> notes;
  const Document d = parseOoxmlDocument(package(document(body)), "lo.docx", &notes);
  EXPECT_EQ(d.text(), "\xEF\xBF\xBC voir ici18/12/2026\rundeux\r");
  ASSERT_EQ(d.formFields().size(), 1u);
  EXPECT_EQ(d.formFields()[0].kind, FormFieldKind::CheckBox);
  EXPECT_TRUE(d.formFields()[0].checked);
  ASSERT_EQ(d.hyperlinks().size(), 1u);
  EXPECT_EQ(d.hyperlinks()[0].address, "http://example.org/");
  EXPECT_EQ(d.hyperlinks()[0].subAddress, "haut");
  EXPECT_EQ(d.hyperlinks()[0].span, (Span{7, 10}));
  ASSERT_EQ(d.fields().size(), 2u) << "the HYPERLINK field is a field with its hyperlink";
  EXPECT_EQ(d.fields()[0].code, " HYPERLINK \"http://example.org/\" \\l \"haut\" ");
  EXPECT_EQ(d.hyperlinks()[0].field, d.fields()[0].id);
  EXPECT_EQ(d.fields()[1].code, " DATE ");
  EXPECT_EQ(d.fields()[1].span, (Span{10, 20}));
  ASSERT_EQ(d.bookmarks().size(), 1u);
  EXPECT_EQ(d.bookmarks()[0].name, "deux");
  ASSERT_EQ(d.revisions().size(), 1u) << "adjacent pieces of one author are one revision";
  EXPECT_EQ(d.revisions()[0].span, (Span{21, 27}));
  EXPECT_EQ(notes, (std::vector<std::string>{"LibreOffice's mark \"__Fieldmark__0_1\" of a form field was dropped",
                                             "a second bookmark named \"DEUX\" was dropped"}));
}

// Bookmarks as real word processors write them: paired by w:id before names
// are compared, and one that starts or ends inside a field's code taken to the
// field's beginning or end, so that the field lies inside it. Every bookmark
// dropped gets a note.
TEST(OoxmlForeign, BookmarksArePairedByIdAndFieldCodesLieInsideThem) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::pair<std::string, Span>> bookmarks;
    std::vector<std::string> notes;
  };
  const std::string field =  // a DATE field whose result is "18/12"
      R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>%1<w:r><w:instrText> DATE </w:instrText></w:r>%2)"
      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>18/12</w:t></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
  const auto withField = [&](const std::string& inCode, const std::string& afterCode) {
    std::string xml = field;
    xml.replace(xml.find("%1"), 2, inCode);
    xml.replace(xml.find("%2"), 2, afterCode);
    return xml;
  };
  const std::string start = R"(<w:bookmarkStart w:id="5" w:name="t01"/>)";
  const std::string end = R"(<w:bookmarkEnd w:id="5"/>)";
  const std::vector<Case> cases = {
      {"a start inside the code begins at the field",
       "<w:p><w:r><w:t>Le </w:t></w:r>" + withField(start, "") + end + "<w:r><w:t> fin</w:t></w:r></w:p>",
       {{"t01", {3, 8}}},
       {}},
      {"an end inside the code ends at the field's end",
       "<w:p><w:r><w:t>Le </w:t></w:r>" + start + withField("", end) + "<w:r><w:t> fin</w:t></w:r></w:p>",
       {{"t01", {3, 8}}},
       {}},
      {"both inside the code: the field itself",
       "<w:p><w:r><w:t>Le </w:t></w:r>" + withField(start + end, "") + "</w:p>",
       {{"t01", {3, 8}}},
       {}},
      {"a point in an empty paragraph as LibreOffice writes it",
       R"(<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:bookmarkStart w:id="1" w:name="t02"/>)"
       R"(<w:bookmarkStart w:id="2" w:name="t02"/><w:bookmarkEnd w:id="2"/></w:p>)",
       {{"t02", {2, 2}}},
       {"bookmark \"t02\" has no end and was dropped"}},
      {"the same w:id started twice",
       R"(<w:p><w:bookmarkStart w:id="1" w:name="a"/><w:r><w:t>xy</w:t></w:r><w:bookmarkStart w:id="1" w:name="b"/>)"
       R"(<w:bookmarkEnd w:id="1"/></w:p>)",
       {{"a", {0, 2}}},
       {"bookmark \"b\" starts again with the w:id of an open one and was dropped"}},
      {"no name",
       R"(<w:p><w:bookmarkStart w:id="1"/><w:r><w:t>x</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)",
       {},
       {"a bookmark without a name was dropped"}},
      {"a field that never ends takes its bookmark along",
       R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> DATE </w:instrText></w:r>)" + start +
           end + "</w:p>",
       {},
       {"1 field(s) without an end were dropped", "bookmark \"t01\" has no end and was dropped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> notes;
    const Document d = parseOoxmlDocument(package(document(c.body)), "lo.docx", &notes);
    std::vector<std::pair<std::string, Span>> bookmarks;
    for (const auto& b : d.bookmarks()) bookmarks.emplace_back(b.name, b.span);
    EXPECT_EQ(bookmarks, c.bookmarks);
    EXPECT_EQ(notes, c.notes);
  }
}

// A line feed or carriage return in w:t is a blank, as word processors show
// it, never a paragraph mark; a tab stays a tab.
TEST(OoxmlForeign, LineEndsInsideTextAreBlanks) {
  const std::string body = "<w:p><w:r><w:t xml:space=\"preserve\">a\nb&#13;c&#10;d\te&#9;f\r\ng</w:t></w:r></w:p>";
  for (const std::size_t streamAbove : {kMainPartStreamedAbove, std::size_t{0}}) {
    const Document d = parseOoxmlDocument(package(document(body)), "a.docx", nullptr, OoxmlReadOptions{streamAbove});
    EXPECT_EQ(d.text(), "a b c d\te\tf g\r");
  }
}

// What XML 1.0 cannot hold is never written: the save is refused, naming the
// character, instead of a package that no reader accepts.
TEST(OoxmlWriting, CharactersXmlCannotHoldAreRefused) {
  for (const std::string text : {"a\\u0001b", "a\\u001Bb", "\\uFFFE", "x\\uFFFF"}) {
    SCOPED_TRACE(text);
    const Document d = parseDocument(
        R"({"format": "k58627-document", "version": 1, "kind": "document", "text": [")" + text + R"(\r"]})", "a.doc");
    try {
      serializeOoxmlDocument(d);
      ADD_FAILURE() << "written";
    } catch (const ModelError& error) {
      EXPECT_NE(std::string(error.what()).find("which XML cannot hold"), std::string::npos) << error.what();
    }
  }
  const Document fine = parseDocument(
      R"({"format": "k58627-document", "version": 1, "kind": "document", "text": ["a\tb\u000Bc\r"]})", "a.doc");
  EXPECT_EQ(parseOoxmlDocument(serializeOoxmlDocument(fine), "a.docx").text(), fine.text());

  // A save refused so fails before anything is written: the old file stays.
  const k58627::testing::TempFolder folder;
  const std::string path = folder.file("a.docx");
  writeDocumentFileAs(fine, path, DocumentFileFormat::Ooxml);
  const std::string before = folder.read("a.docx");
  const Document control = parseDocument(
      R"({"format": "k58627-document", "version": 1, "kind": "document", "text": ["a\u0001b\r"]})", "a.doc");
  try {
    writeDocumentFileAs(control, path, DocumentFileFormat::Ooxml);
    ADD_FAILURE() << "written";
  } catch (const DocumentFileError& error) {
    EXPECT_EQ(error.kind(), FileProblem::WriteFailed);
    EXPECT_EQ(error.problem(),
              "the part word/document.xml would hold the character U+0001, which XML cannot hold: the document "
              "cannot be saved as a package");
  }
  EXPECT_EQ(folder.read("a.docx"), before);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.docx"});
}

// Parts the stand-in does not model are not kept, and each is named.
TEST(OoxmlForeign, PartsNotModelledAreNamedInTheNotes) {
  std::string types = kTypes;
  types.insert(types.find("</Types>"),
               R"(<Default Extension="png" ContentType="image/png"/>)"
               R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)"
               R"(<Override PartName="/word/header1.xml" )"
               R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)");
  const std::string bytes = writeZipPackage({{"[Content_Types].xml", types},
                                             {"_rels/.rels", kRels},
                                             {"word/document.xml", document("<w:p><w:r><w:t>a</w:t></w:r></w:p>")},
                                             {"word/vbaProject.bin", "macros"},
                                             {"customXml/item1.xml", "<a/>"},
                                             {"word/media/image1.png", "png"},
                                             {"word/header1.xml", "<w:hdr/>"},
                                             {"word/_rels/header1.xml.rels", "<Relationships/>"},
                                             {"word/styles.xml", "<w:styles/>"},
                                             {"docProps/app.xml", "<Properties/>"}});
  std::vector<std::string> notes;
  EXPECT_EQ(parseOoxmlDocument(bytes, "a.docm", &notes).text(), "a\r");
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "the macro project part word/vbaProject.bin was not kept: the stand-in has no macros",
                       "the custom XML part customXml/item1.xml was not kept",
                       "the image word/media/image1.png was not kept: a picture is read as an object without its "
                       "content",
                       "the header part word/header1.xml was not kept: only the main story is read",
                       "2 part(s) of formatting and properties, which the stand-in does not model, were not kept: "
                       "word/styles.xml, docProps/app.xml"}));
  // The stand-in's own packages hold only what it reads.
  notes.clear();
  parseOoxmlDocument(serializeOoxmlDocument(parseOoxmlDocument(bytes, "a.docm")), "b.docx", &notes);
  EXPECT_EQ(notes, std::vector<std::string>{});
}

TEST(OoxmlForeign, AnotherNamespacePrefixIsRead) {
  const std::string xml =
      R"(<?xml version="1.0"?><x:document xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<x:body><x:p><x:r><x:t>Préfixe</x:t><x:tab/></x:r></x:p></x:body></x:document>)";
  EXPECT_EQ(parseOoxmlDocument(package(xml), "x.docx").text(), "Préfixe\t\r");
}

// A large main part is parsed as it is inflated instead of inflated whole
// first: the same problems are refused in the same words.
TEST(OoxmlStreamed, TheSameProblemsAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string whole;
    std::string streamed;
  };
  const std::string doctype = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY e \"eee\">]>" +
                              document("<w:p><w:r><w:t>&e;</w:t></w:r></w:p>").substr(21);
  const std::vector<Case> cases = {
      {"bad XML", package(document("<w:p><w:r><w:t>ouvert</w:r></w:p>")),
       "the part word/document.xml is not well-formed XML: mismatched tag at byte 213",
       "the part word/document.xml is not well-formed XML: mismatched tag at byte 213"},
      {"a document type", package(doctype),
       "the part word/document.xml has a document type declaration, which packages may not have",
       "the part word/document.xml has a document type declaration, which packages may not have"},
      {"another root", package(R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)"),
       "the main part word/document.xml is not a w:document", "the main part word/document.xml is not a w:document"},
      {"altered part", altered(package(document("<w:p><w:r><w:t>Bonjour</w:t></w:r></w:p>")), "Bonjour", "Bonsoir"),
       "the part word/document.xml cannot be inflated: CRC error",
       "the part word/document.xml cannot be inflated: CRC error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(problemOf(c.bytes), c.whole);
    EXPECT_EQ(problemOf(c.bytes, OoxmlReadOptions{0}), c.streamed);
  }
}

// What other word processors may write reads the same whole and streamed:
// blanks between elements, comments and processing instructions, CDATA,
// references, nesting, and a form field whose result goes on in the next
// paragraph (its data is kept after the first paragraph's tree is gone).
TEST(OoxmlStreamed, TheMainPartReadsTheSameWholeAndStreamed) {
  struct Case {
    const char* what;
    std::string body;
    std::string text;
  };
  const std::string dropDown =
      R"(<w:p><w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="choix"/><w:ddList><w:result w:val="1"/>)"
      R"(<w:listEntry w:val="un"/><w:listEntry w:val="deux"/></w:ddList></w:ffData></w:fldChar></w:r>)"
      R"(<w:r><w:instrText> FORMDROPDOWN </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
      R"(<w:r><w:t>de</w:t></w:r></w:p><w:p><w:r><w:t>ux</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
  const std::vector<Case> cases = {
      {"indented", "\n  <w:p>\n    <w:r>\n      <w:t>  </w:t>\n      <w:t>a b</w:t>\n    </w:r>\n  </w:p>\n",
       "  a b\r"},
      {"comments and instructions", "<w:p><!-- avant --><w:r><w:t>a<!-- x -->b</w:t><?pi y?><w:t>c</w:t></w:r></w:p>",
       "ac\r"},
      {"CDATA and references", "<w:p><w:r><w:t><![CDATA[x<y]]></w:t><w:t>&lt;&#233;&#x41;&amp;</w:t></w:r></w:p>",
       "x<y<éA&\r"},
      {"nesting",
       "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>case</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
       "<w:sdt><w:sdtContent><w:p><w:smartTag><w:r><w:t>tag</w:t></w:r></w:smartTag></w:p></w:sdtContent></w:sdt>",
       "case\rtag\r"},
      {"a drop-down over two paragraphs", dropDown, "de\rux\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = package(document(c.body));
    std::vector<std::string> wholeNotes, streamedNotes;
    const Document whole = parseOoxmlDocument(bytes, "a.docx", &wholeNotes);
    const Document streamed = parseOoxmlDocument(bytes, "a.docx", &streamedNotes, OoxmlReadOptions{0});
    EXPECT_EQ(whole.text(), c.text);
    EXPECT_EQ(serializeDocument(streamed), serializeDocument(whole));
    EXPECT_EQ(streamedNotes, wholeNotes);
  }
}

// Every part goes through one well-formedness check, whatever its size: what
// XML 1.0 forbids is refused in the main part (inflated whole or parsed as it
// is inflated) and in the other parts alike.
TEST(OoxmlStreamed, WhatXmlForbidsIsRefusedInEveryPartAtAnySize) {
  struct Case {
    const char* what;
    std::string body;  // inside a w:p
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"an undeclared entity", "<w:r><w:t>&nbsp;</w:t></w:r>", "undefined entity"},
      {"a duplicate attribute", R"(<w:bookmarkStart w:id="1" w:id="2" w:name="a"/>)", "duplicate attribute"},
      {"< in an attribute", R"(<w:bookmarkStart w:id="1" w:name="a<b"/>)", "not well-formed (invalid token)"},
      {"a raw control character", "<w:r><w:t>a\x01b</w:t></w:r>", "not well-formed (invalid token)"},
      {"a reference to character 0", "<w:r><w:t>before&#0;after</w:t></w:r>", "reference to invalid character number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = package(document("<w:p>" + c.body + "</w:p>"));
    const std::string prefix = "the part word/document.xml is not well-formed XML: " + c.problem + " at byte ";
    EXPECT_EQ(problemOf(bytes).rfind(prefix, 0), 0u) << problemOf(bytes);
    EXPECT_EQ(problemOf(bytes, OoxmlReadOptions{0}).rfind(prefix, 0), 0u) << problemOf(bytes, OoxmlReadOptions{0});
  }
  const std::string text = document("<w:p><w:r><w:t>a</w:t></w:r></w:p>");
  EXPECT_EQ(problemOf(package(text + "<junk/>")),
            "the part word/document.xml is not well-formed XML: junk after document element at byte " +
                std::to_string(text.size()));
  const std::string utf16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + text.substr(21);
  EXPECT_EQ(problemOf(package(utf16))
                .rfind("the part word/document.xml is not well-formed XML: encoding specified in "
                       "XML declaration is incorrect",
                       0),
            0u)
      << problemOf(package(utf16));
  // The other parts go through the same reading.
  EXPECT_EQ(problemOf(package(text, std::string(kTypes) + "<junk/>"))
                .rfind("the part [Content_Types].xml is not well-formed XML: junk after document element", 0),
            0u);
  const std::string rels = std::string(kRels).replace(std::string(kRels).find("Id=\"rId1\""), 9, "Id='a' Id='b'");
  EXPECT_EQ(problemOf(package(text, kTypes, rels))
                .rfind("the part _rels/.rels is not well-formed XML: duplicate attribute", 0),
            0u)
      << problemOf(package(text, kTypes, rels));
}

TEST(OoxmlStreamed, OnlyTheFirstBodyIsRead) {
  const std::string xml =
      R"(<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:background><w:p><w:r><w:t>fond</w:t></w:r></w:p></w:background>)"
      R"(<w:body><w:p><w:r><w:t>corps</w:t></w:r></w:p></w:body><w:body><w:p><w:r><w:t>second</w:t></w:r></w:p></w:body>)"
      R"(</w:document>)";
  EXPECT_EQ(parseOoxmlDocument(package(xml), "a.docx").text(), "corps\r");
  EXPECT_EQ(parseOoxmlDocument(package(xml), "a.docx", nullptr, OoxmlReadOptions{0}).text(), "corps\r");
}

TEST(OoxmlMalformed, RelationshipTargetsResolveDotSegmentsAgainstTheSourcesFolder) {
  struct Case {
    const char* source;
    const char* target;
    const char* part;
  };
  const Case cases[] = {
      {"", "word/document.xml", "word/document.xml"},
      {"word/document.xml", "settings.xml", "word/settings.xml"},
      {"word/document.xml", "../k58627/document.xml", "k58627/document.xml"},
      {"word/document.xml", "./a/./b/../c.xml", "word/a/c.xml"},
      {"word/document.xml", "../../../x.xml", "x.xml"},
      {"word/document.xml", "/word//media/p.png", "word/media/p.png"},
      {"", "a/b/..", "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ooxml::resolveTarget(c.source, c.target), c.part) << c.source << " + " << c.target;
  }
  // A target of a million segments resolves in one pass.
  std::string many;
  for (int i = 0; i < 1000000; ++i) many += "a/";
  EXPECT_EQ(ooxml::resolveTarget("", many + "../b.xml").size(), many.size() - 2 + 5);
}

TEST(OoxmlMalformed, AnObjectsContentNestedTooDeeplyInTheStandInsPartIsRefused) {
  Document document;
  document.insertText(0, "Feuille\r");
  document.addField({7, 7}, " EMBED Excel.Sheet.8  ", "", std::nullopt, R"({"format":"k58627-workbook"})");
  const std::string package = serializeOoxmlDocument(document);
  const ZipPackageReader reader(package);
  std::vector<PackagePart> parts;
  for (const char* name : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                           "word/settings.xml", "k58627/document.xml"}) {
    parts.push_back({name, reader.read(name)});
  }
  std::string& own = parts.back().content;
  const std::string small = R"({"format":"k58627-workbook"})";
  const auto at = own.find(small);
  ASSERT_NE(at, std::string::npos) << own;
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "{\"a\":";
  deep += "1" + std::string(50000, '}');
  own.replace(at, small.size(), deep);
  try {
    parseOoxmlDocument(writeZipPackage(parts), "profond.docx");
    ADD_FAILURE() << "read";
  } catch (const DocumentFileError& error) {
    EXPECT_EQ(error.kind(), FileProblem::Malformed);
    EXPECT_EQ(error.problem(),
              "the stand-in's part: an object's content is not valid JSON: arrays and objects nested more than 200 "
              "deep");
  }
  // Elements nested 50,000 deep in the part itself are read through without recursion.
  std::string elements;
  for (int i = 0; i < 50000; ++i) elements += "<k:x>";
  for (int i = 0; i < 50000; ++i) elements += "</k:x>";
  own = R"(<?xml version="1.0" encoding="UTF-8"?><k:standIn xmlns:k="urn:k58627:stand-in-document" version="1">)" +
        elements + "</k:standIn>";
  try {
    parseOoxmlDocument(writeZipPackage(parts), "profond.docx");
  } catch (const DocumentFileError& error) {
    EXPECT_EQ(error.kind(), FileProblem::Malformed) << error.what();
  }
}
