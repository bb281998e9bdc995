// WordprocessingML packages: every course document and a document holding every
// mapped element come back identical after JSON -> OOXML -> JSON, and the
// package says what other word processors read in it.
#include <gtest/gtest.h>

#include <filesystem>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/PasswordHash.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlFile.h"
#include "standin/word/model/ooxml/ZipPackage.h"
#include "standin/word/model/text/ByteText.h"
#include "support/TempFolder.h"

using namespace k58627::standin::word;
using k58627::testing::TempFolder;

namespace {

// Read back both ways: the main part parsed whole and streamed give the same document.
Document throughOoxml(const Document& document) {
  const std::string package = serializeOoxmlDocument(document);
  Document whole = parseOoxmlDocument(package, "aller-retour.docx");
  const Document streamed = parseOoxmlDocument(package, "aller-retour.docx", nullptr, OoxmlReadOptions{0});
  EXPECT_EQ(serializeDocument(streamed), serializeDocument(whole)) << "the streamed read differs";
  return whole;
}

std::string partOf(const std::string& package, const std::string& part) { return ZipPackageReader(package).read(part); }

// The package with one part's content replaced (the parts a plain document has).
std::string withPart(const std::string& package, const std::string& name, const std::string& content) {
  const ZipPackageReader reader(package);
  std::vector<PackagePart> parts;
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                           "word/settings.xml", "word/_rels/settings.xml.rels", "k58627/document.xml"}) {
    if (reader.has(part)) parts.push_back({part, part == name ? content : reader.read(part)});
  }
  return writeZipPackage(parts);
}

// Every element the mapping covers, several of them at one place.
const char* kRichDocument = R"({
  "format": "k58627-document", "version": 1, "kind": "template",
  "text": ["Réponses\tdes bénévoles\r",
           "Case \uFFFC, case \uFFFC ; liste \uFFFC ; vide \uFFFC ; nom Ana.\r",
           "Objet \uFFFC lié \uFFFC et date 18/12/2026 en \uFFFC.\r",
           "Lien ici, là-bas et ailleurs.\r",
           "Sur deux\rparagraphes liés\r",
           "Texte supprimé et ajouté \uFFFC.\r",
           "  blancs  \u000B fin\f\u001E\u001F\r"],
  "bookmarks": [
    { "name": "debut", "start": 0, "end": 0 },
    { "name": "t01", "find": "Réponses" },
    { "name": "s01", "before": "Case" },
    { "name": "Case1", "find": "\uFFFC" },
    { "name": "dans", "find": "18/12" },
    { "name": "para", "find": "Lien ici, là-bas et ailleurs.\r" },
    { "name": "biffé", "find": "prim" },
    { "name": "fin", "after": "\u001F\r" }
  ],
  "fields": [
    { "code": " EMBED Excel.Sheet.8  ", "find": "\uFFFC", "occurrence": 5,
      "object": { "format": "k58627-workbook", "version": 1,
                  "sheets": [ { "name": "Feuil1", "cells": { "A1": "Bureau", "B1": 1200.5 } } ] } },
    { "code": " LINK Excel.Sheet.8 \"/t/Bureau.xls\" \"Feuil1!L1C1:L4C3\" \\a \\p ", "find": "\uFFFC", "occurrence": 6,
      "link": { "sourceName": "Bureau.xls", "sourcePath": "/t" } },
    { "code": " QUOTE \"18/12/2026\" ", "find": "18/12/2026 en \uFFFC" },
    { "code": " EMBED MSGraph.Chart.8 \\s", "find": "\uFFFC", "occurrence": 7 },
    { "code": " TOC \\o \"1-3\" ", "find": "Sur deux\rparagraphes" },
    { "code": " EMBED Paint.Picture ", "find": "\uFFFC", "occurrence": 8 },
    { "code": " HYPERLINK \"http://example.org/\" ", "find": "Texte" }
  ],
  "formFields": [
    { "type": "checkBox", "name": "Case1", "find": "\uFFFC", "checked": true },
    { "type": "checkBox", "find": "\uFFFC", "occurrence": 2 },
    { "type": "dropDown", "name": "Choix", "find": "\uFFFC", "occurrence": 3, "entries": ["oui", "non", "peut-être"], "selected": 2 },
    { "type": "dropDown", "name": "Vide", "find": "\uFFFC", "occurrence": 4 },
    { "type": "text", "name": "Nom", "find": "Ana" }
  ],
  "hyperlinks": [
    { "subAddress": "_Croissance_constatée", "find": "ici" },
    { "address": "http://www.example.org/?a=1&b=2", "find": "là-bas" },
    { "address": "Bureau.xls", "subAddress": "Feuil1", "find": "ailleurs" },
    { "address": "http://example.org/deux", "find": "deux\rparagraphes" },
    { "subAddress": "t01", "find": "supprimé" }
  ],
  "revisions": [
    { "type": "deletion", "author": "Simon", "find": "supprimé " },
    { "type": "insertion", "author": "Marie", "date": "2026-12-18T10:00:00Z", "find": "ajouté \uFFFC" },
    { "type": "deletion", "author": "Marie", "date": "2026-12-18T10:05:00Z", "find": ".\r  bl" }
  ],
  "trackRevisions": true,
  "attachedTemplate": "/modèles/Tavo Modèles/Formulaire.dot",
  "mailMergeMainDocumentType": 3,
  "theme": "Coin",
  "versions": [ { "comment": "Première relecture", "author": "Marie", "date": "2026-12-01T09:30:00Z" },
                { "comment": "", "author": "Simon" } ]
})";

Document richDocument() {
  Document d = parseDocument(kRichDocument, "riche.dot");
  d.protect(ProtectionKind::Forms, "verrou");
  d.setWritePassword("modifier");
  return d;
}

}  // namespace

TEST(OoxmlRoundTrip, EveryMappedElementComesBackIdentical) {
  const Document original = richDocument();
  ASSERT_EQ(original.fields().size(), 7u);
  ASSERT_EQ(original.revisions().size(), 3u);
  const Document back = throughOoxml(original);
  EXPECT_EQ(serializeDocument(back), serializeDocument(original));
  Document unprotecting = back;
  EXPECT_FALSE(unprotecting.unprotect("Verrou"));
  EXPECT_TRUE(unprotecting.unprotect("verrou"));
  EXPECT_TRUE(back.checkWritePassword("modifier"));
}

TEST(OoxmlRoundTrip, WhatOnlyTheStandInKnowsComesBackToo) {
  Document d = parseDocument(R"({"format": "k58627-document", "version": 1, "kind": "webPage",
      "text": "Sans marque finale", "mailMergeMainDocumentType": 7,
      "bookmarks": [{"name": "bout", "after": "finale"}]})",
                             "page.mht");
  d.restoreProtection(ProtectionKind::ReadOnly, hashPassword("lecture"));
  const Document back = throughOoxml(d);
  EXPECT_EQ(serializeDocument(back), serializeDocument(d));
  const Document empty = throughOoxml(Document{});
  EXPECT_EQ(serializeDocument(empty), serializeDocument(Document{}));
}

TEST(OoxmlRoundTrip, PackageHoldsTheStandardElements) {
  const std::string package = serializeOoxmlDocument(richDocument());
  const std::string body = partOf(package, "word/document.xml");
  EXPECT_NE(body.find("<w:instrText xml:space=\"preserve\"> EMBED Excel.Sheet.8  </w:instrText>"), std::string::npos);
  EXPECT_NE(body.find("<w:bookmarkStart w:id=\"0\" w:name=\"t01\"/>"), std::string::npos);
  EXPECT_NE(body.find("<w:checkBox><w:sizeAuto/><w:default w:val=\"0\"/><w:checked w:val=\"1\"/></w:checkBox>"),
            std::string::npos);
  EXPECT_NE(body.find("<w:listEntry w:val=\"peut-être\"/>"), std::string::npos);
  EXPECT_NE(body.find("<w:hyperlink w:anchor=\"_Croissance_constatée\" w:history=\"1\">"), std::string::npos);
  EXPECT_NE(body.find("<w:del w:id=\"8\" w:author=\"Simon\">"), std::string::npos);
  EXPECT_NE(body.find("<w:delText xml:space=\"preserve\">sup</w:delText>"), std::string::npos);
  EXPECT_NE(body.find("<w:pPr><w:rPr><w:del w:id=\"10\" w:author=\"Marie\" w:date=\"2026-12-18T10:05:00Z\"/>"),
            std::string::npos);
  const std::string settings = partOf(package, "word/settings.xml");
  EXPECT_NE(settings.find("<w:mailMerge><w:mainDocumentType w:val=\"catalog\"/>"), std::string::npos);
  EXPECT_NE(settings.find("<w:trackRevisions/>"), std::string::npos);
  EXPECT_NE(settings.find("<w:documentProtection w:edit=\"forms\" w:enforcement=\"1\" w:cryptProviderType=\"rsaAES\" "
                          "w:cryptAlgorithmClass=\"hash\" w:cryptAlgorithmType=\"typeAny\" w:cryptAlgorithmSid=\"14\" "
                          "w:cryptSpinCount=\"100000\" w:hash=\""),
            std::string::npos)
      << settings;
  EXPECT_EQ(settings.find("verrou"), std::string::npos);
  const std::string types = partOf(package, "[Content_Types].xml");
  EXPECT_NE(types.find("wordprocessingml.template.main+xml"), std::string::npos);
  EXPECT_NE(partOf(package, "word/_rels/document.xml.rels")
                .find("Target=\"http://www.example.org/?a=1&amp;b=2\" "
                      "TargetMode=\"External\""),
            std::string::npos);
  const std::string own = partOf(package, "k58627/document.xml");
  EXPECT_NE(own.find("<k:theme name=\"Coin\"/>"), std::string::npos);
  EXPECT_NE(own.find("<k:hyperlink start="), std::string::npos);
  EXPECT_NE(own.find("sourceName=\"Bureau.xls\""), std::string::npos);
  EXPECT_NE(own.find("<k:objectContent field=\"0\">"), std::string::npos);
  EXPECT_NE(partOf(package, "word/settings.xml").find("<w:writeProtection w:cryptProviderType=\"rsaAES\""),
            std::string::npos);
}

TEST(OoxmlRoundTrip, APasswordToModifyGoesToWriteProtectionAsTheHashOfThePasswordItself) {
  Document d;
  d.insertText(0, "Modifier\r");
  d.setWritePassword("modifier");
  const std::string package = serializeOoxmlDocument(d);
  const std::string settings = partOf(package, "word/settings.xml");
  const auto& hash = *d.writePasswordHash();
  EXPECT_EQ(hash.algorithm, "ooxml-sha512");
  // The standard's attributes and the transitional ones, one hash.
  const std::string salt = toBase64(*fromHex(hash.salt));
  const std::string value = toBase64(*fromHex(hash.hash));
  EXPECT_NE(settings.find("w:cryptAlgorithmSid=\"14\" w:cryptSpinCount=\"100000\" w:hash=\"" + value + "\" w:salt=\"" +
                          salt + "\""),
            std::string::npos)
      << settings;
  EXPECT_NE(settings.find("w:algorithmName=\"SHA-512\" w:hashValue=\"" + value + "\" w:saltValue=\"" + salt +
                          "\" w:spinCount=\"100000\""),
            std::string::npos);
  // The hash of the password itself (the iteration number after each hash), not of the legacy key.
  EXPECT_EQ(toHex(spunPasswordHash(Digest::Sha512, "modifier", *fromHex(hash.salt), 100000, SpinNumber::After)),
            hash.hash);
  const Document back = throughOoxml(d);
  EXPECT_EQ(back.writePasswordHash(), d.writePasswordHash());
  EXPECT_TRUE(back.checkWritePassword("modifier"));
  EXPECT_FALSE(back.checkWritePassword("Modifier"));

  // Either attribute set alone is read as the same password.
  for (const std::string& kept : {std::string("w:algorithmName"), std::string("w:cryptProviderType")}) {
    std::string one = settings;
    const std::size_t from = one.find("<w:writeProtection ") + 19;
    const std::size_t end = one.find("/>", from);
    std::string attributes = one.substr(from, end - from);
    attributes = kept == "w:algorithmName" ? attributes.substr(attributes.find(kept))
                                           : attributes.substr(0, attributes.find(" w:algorithmName"));
    one.replace(from, end - from, attributes);
    const Document read = parseOoxmlDocument(withPart(package, "word/settings.xml", one), "m.docx");
    EXPECT_TRUE(read.checkWritePassword("modifier")) << one;
    EXPECT_FALSE(read.checkWritePassword("faux"));
  }
}

TEST(OoxmlRoundTrip, SameDocumentGivesSameBytes) {
  const Document d = parseDocument(kRichDocument, "riche.dot");
  EXPECT_EQ(serializeOoxmlDocument(d), serializeOoxmlDocument(throughOoxml(d)));
}

TEST(OoxmlRoundTrip, AMacroEnabledPackageSaysSo) {
  Document d;
  d.insertText(0, "Macro\r");
  EXPECT_NE(partOf(serializeOoxmlDocument(d, {true}), "[Content_Types].xml").find("document.macroEnabled.main+xml"),
            std::string::npos);
  d.properties().kind = DocumentKind::Template;
  const std::string package = serializeOoxmlDocument(d, {true});
  EXPECT_NE(partOf(package, "[Content_Types].xml").find("template.macroEnabledTemplate.main+xml"), std::string::npos);
  EXPECT_EQ(parseOoxmlDocument(package, "m.dotm").properties().kind, DocumentKind::Template);
}

TEST(OoxmlRoundTrip, APasswordToOpenIsNeverWrittenInAPlainPackage) {
  Document d;
  d.insertText(0, "Secret\r");
  d.setPassword("ouvrir");
  EXPECT_TRUE(needsEncryptedPackage(d));
  EXPECT_THROW(serializeOoxmlDocument(d), ModelError);
  const std::string inner = serializeOoxmlDocument(d, {false, true});
  EXPECT_FALSE(parseOoxmlDocument(inner, "d.docx").hasPassword());  // the key stays outside, in the encryption
}

class CourseFileRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(CourseFileRoundTrip, ComesBackIdentical) {
  const Document original = readDocumentFile(std::string(K58627_SOURCE_DIR) + "/course/" + GetParam());
  const Document back = throughOoxml(original);
  EXPECT_EQ(serializeDocument(back), serializeDocument(original));
}

std::vector<std::string> courseDocuments() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(K58627_SOURCE_DIR) + "/course")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".xls") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Course, CourseFileRoundTrip, ::testing::ValuesIn(courseDocuments()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});
