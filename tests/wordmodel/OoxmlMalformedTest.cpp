// A package that is not a sound WordprocessingML document is refused with the
// file's name and the problem; what other word processors write is read.
#include <gtest/gtest.h>

#include "standin/word/model/DocumentFile.h"
#include "standin/word/model/DocumentFormat.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/OoxmlFile.h"
#include "standin/word/model/ZipPackage.h"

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

std::string problemOf(const std::string& bytes) {
  try {
    parseDocumentInAnyFormat(bytes, "/cours/05862701.doc");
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
  const std::string zeros(101u * 1024 * 1024, '\0');
  const std::vector<Case> cases = {
      {"not a zip", std::string("PK\x03\x04", 4) + " pas une archive",
       "this is not a readable zip archive (Not a zip archive)"},
      {"no package relationships", package(document(""), kTypes, ""), "the package names no main document part"},
      {"no main part", package(""), "the package has no main document part word/document.xml"},
      {"bad XML", package(document("<w:p><w:r><w:t>ouvert</w:r></w:p>")),
       "the part word/document.xml is not well-formed XML: Start-end tags mismatch at byte 213"},
      {"not a document", package(document(""), std::string(kTypes).replace(std::string(kTypes).find("document.main"), 13, "styles"), kRels),
       "the main part word/document.xml is not a WordprocessingML document (its content type is "
       "\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\")"},
      {"part over 100 MB", writeZipPackage({{"[Content_Types].xml", kTypes}, {"_rels/.rels", kRels}, {"word/document.xml", zeros}}),
       "the part word/document.xml is larger than 100 MB once inflated"},
      {"zip bomb", writeZipPackage({{"[Content_Types].xml", kTypes}, {"_rels/.rels", kRels},
                                    {"word/document.xml", zeros.substr(0, 20u * 1024 * 1024)}}),
       "the part word/document.xml inflates more than 200 times its stored size (a zip bomb)"},
      {"encrypted", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + " chiffré",
       "this is an encrypted package or a binary document, which the stand-in cannot read"},
      {"bad item", package(document(R"(<w:p><w:bookmarkStart w:id="1" w:name="a"/><w:bookmarkEnd w:id="1"/></w:p>)"
                                    R"(<w:p><w:bookmarkStart w:id="2" w:name="A"/><w:bookmarkEnd w:id="2"/></w:p>)")),
       ""},  // a second bookmark of one name is dropped, not refused: see below
  };
  for (const auto& c : cases) {
    if (c.problem.empty()) continue;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(problemOf(c.bytes), c.problem);
  }
}

TEST(OoxmlMalformed, TheFormatIsFoundByContent) {
  EXPECT_EQ(detectDocumentFormat(package(document(""))), DocumentFileFormat::Ooxml);
  EXPECT_EQ(detectDocumentFormat("{\"format\": \"k58627-document\"}"), DocumentFileFormat::Json);
  EXPECT_EQ(detectDocumentFormat("PK"), DocumentFileFormat::Json);
  const DocumentRead read = parseDocumentInAnyFormat(package(document("<w:p><w:r><w:t>Bonjour</w:t></w:r></w:p>")), "a.doc");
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
  EXPECT_EQ(notes, (std::vector<std::string>{"a second bookmark named \"DEUX\" was dropped",
                                             "bookmark \"__Fieldmark__0_1\" has no end and was dropped"}));
}

TEST(OoxmlForeign, AnotherNamespacePrefixIsRead) {
  const std::string xml =
      R"(<?xml version="1.0"?><x:document xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<x:body><x:p><x:r><x:t>Préfixe</x:t><x:tab/></x:r></x:p></x:body></x:document>)";
  EXPECT_EQ(parseOoxmlDocument(package(xml), "x.docx").text(), "Préfixe\t\r");
}
