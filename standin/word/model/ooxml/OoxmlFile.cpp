// The package as a whole: which parts there are, how they refer to one another,
// and the order in which the document is put together from them.
#include "standin/word/model/ooxml/OoxmlFile.h"

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlNames.h"
#include "standin/word/model/ooxml/OoxmlParts.h"
#include "standin/word/model/ooxml/ZipPackage.h"
#include "standin/word/model/text/JsonReading.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

using namespace ooxml;

// ---- writing

std::string contentTypes(const char* mainType) {
  pugi::xml_document doc;
  pugi::xml_node types = doc.append_child("Types");
  types.append_attribute("xmlns") = kContentTypesNamespace;
  const auto byDefault = [&](const char* extension, const char* type) {
    pugi::xml_node node = types.append_child("Default");
    node.append_attribute("Extension") = extension;
    node.append_attribute("ContentType") = type;
  };
  const auto overriding = [&](const char* part, const char* type) {
    pugi::xml_node node = types.append_child("Override");
    node.append_attribute("PartName") = (std::string("/") + part).c_str();
    node.append_attribute("ContentType") = type;
  };
  byDefault("rels", kRelationshipsType);
  byDefault("xml", kXmlType);
  overriding(kMainPart, mainType);
  overriding(kSettingsPart, kSettingsType);
  return xmlText(doc);
}

const char* mainContentType(const Document& document, const OoxmlWriteOptions& options) {
  const bool isTemplate = document.properties().kind == DocumentKind::Template;
  if (options.macroEnabled) return isTemplate ? kMacroTemplateMainType : kMacroDocumentMainType;
  return isTemplate ? kTemplateMainType : kDocumentMainType;
}

std::string mainPart(const Document& document, Relationships& relationships, StandInExtras& extras) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("w:document");
  root.append_attribute("xmlns:w") = kWordNamespace;
  root.append_attribute("xmlns:r") = kRelationshipsNamespace;
  pugi::xml_node body = root.append_child("w:body");
  writeBody(document, body, relationships, extras);
  // An A4 page with 2.5 cm margins, so that other word processors lay it out sensibly.
  pugi::xml_node section = body.append_child("w:sectPr");
  pugi::xml_node size = section.append_child("w:pgSz");
  size.append_attribute("w:w") = 11906;
  size.append_attribute("w:h") = 16838;
  pugi::xml_node margins = section.append_child("w:pgMar");
  for (const char* side : {"w:top", "w:right", "w:bottom", "w:left"}) margins.append_attribute(side) = 1417;
  for (const char* other : {"w:header", "w:footer"}) margins.append_attribute(other) = 708;
  margins.append_attribute("w:gutter") = 0;
  return xmlText(doc);
}

void noteExtras(const StandInExtras& extras, std::vector<std::string>& notes) {
  const std::string only = " kept in the stand-in's own part only: other word processors do not see it";
  if (extras.webPage) notes.push_back("the web-page kind" + only);
  if (!extras.finalParagraphMark) notes.push_back("a story that does not end with a paragraph mark" + only);
  if (!extras.theme.empty()) notes.push_back("the theme \"" + extras.theme + "\"" + only);
  if (!extras.author.empty()) notes.push_back("the author \"" + extras.author + "\"" + only);
  if (!extras.versions.empty()) notes.push_back(std::to_string(extras.versions.size()) + " saved version(s)" + only);
  if (extras.mailMergeType)
    notes.push_back("the mail-merge main document type " + std::to_string(*extras.mailMergeType) + only);
  if (extras.protectionPassword) notes.push_back("the protection password (a hash of the stand-in's own kind)" + only);
  if (extras.writePassword) notes.push_back("the password to modify (a hash of the stand-in's own kind)" + only);
  if (!extras.fieldLinks.empty())
    notes.push_back(std::to_string(extras.fieldLinks.size()) + " link source(s) of link fields" + only);
  if (!extras.objectContents.empty()) {
    notes.push_back(std::to_string(extras.objectContents.size()) + " embedded object(s)' own copy of their file" +
                    only);
  }
  if (!extras.paragraphSpanningHyperlinks.empty()) {
    notes.push_back(std::to_string(extras.paragraphSpanningHyperlinks.size()) +
                    " hyperlink(s) across a paragraph mark" + only);
  }
  if (extras.framesPage)
    notes.push_back("the frames page and its " + std::to_string(extras.frames.size()) + " frame(s)" + only);
}

// ---- reading

// The package being read, which remembers the parts it read so that the others can be named.
struct Package {
  const ZipPackageReader& zip;
  std::set<std::string> readParts;  // lowered names
  pugi::xml_document types;

  std::string read(const std::string& part) {
    markRead(part);
    return zip.read(part);
  }
  void markRead(const std::string& part) { readParts.insert(lowerText(part)); }
  Relationships relationshipsOf(const std::string& part) {
    const std::string name = relationshipsPartOf(part);
    return zip.has(name) ? Relationships::parse(read(name), name) : Relationships();
  }
};

DocumentKind kindOfMainPart(Package& package, const std::string& mainName) {
  parseXml(package.types, package.read(kContentTypesPart), kContentTypesPart);
  const std::string type = contentTypeOf(package.types, mainName);
  if (type == kTemplateMainType || type == kMacroTemplateMainType) return DocumentKind::Template;
  if (type == kDocumentMainType || type == kMacroDocumentMainType) return DocumentKind::Document;
  throw ModelError("the main part " + mainName + " is not a WordprocessingML document (its content type is \"" + type +
                   "\")");
}

// An embedded object's own copy is a JSON object, within the JSON reader's
// nesting limit, as in the stand-in's JSON files.
void checkObjectContent(const std::string& content) {
  try {
    if (json::parse(content).is_object()) return;
  } catch (const ModelError& error) {
    throw ModelError(std::string("the stand-in's part: an object's content is ") + error.what());
  }
  throw ModelError("the stand-in's part: an object's content is not a JSON object");
}

void applyExtras(Document& document, StandInExtras& extras, StoryContent& story) {
  if (!extras.finalParagraphMark && !story.text.empty() && story.text.back() == U'\r') story.text.pop_back();
  for (auto& h : extras.paragraphSpanningHyperlinks) story.hyperlinks.push_back(std::move(h));
  for (const auto& [index, link] : extras.fieldLinks) {
    if (index >= story.fields.size())
      throw ModelError("the stand-in's part: a field link names a field that is not there");
    story.fields[index].link = link;
  }
  for (auto& [index, content] : extras.objectContents) {
    if (index >= story.fields.size())
      throw ModelError("the stand-in's part: an object's content names a field that is not there");
    checkObjectContent(content);
    story.fields[index].objectContent = std::move(content);
  }
  auto& properties = document.properties();
  if (extras.webPage) properties.kind = DocumentKind::WebPage;
  properties.themeDisplayName = extras.theme;
  properties.author = extras.author;
  properties.versions = extras.versions;
  if (extras.mailMergeType) properties.mailMergeMainDocumentType = *extras.mailMergeType;
  if (extras.openPassword) document.restorePasswordHash(extras.openPassword);
  if (extras.framesPage) document.setFramesPage(true);
  for (auto& frame : extras.frames) {
    if (!extras.framesPage) throw ModelError("the stand-in's part: only a frames page has frames");
    document.frames().push_back(std::move(frame));
  }
}

Document readPackage(std::string_view bytes, const OoxmlReadOptions& options, std::vector<std::string>& notes) {
  const ZipPackageReader zip(bytes);
  Package package{zip, {}, {}};
  const Relationships packageRelationships = package.relationshipsOf("");
  const Relationship* main = packageRelationships.byType(kOfficeDocumentRelationship);
  if (!main || main->external) throw ModelError("the package names no main document part");
  const std::string mainName = resolveTarget("", main->target);
  if (!zip.has(mainName)) throw ModelError("the package has no main document part " + mainName);
  Document document;
  document.properties().kind = kindOfMainPart(package, mainName);

  const Relationship* own = packageRelationships.byType(kStandInRelationship);
  StandInExtras extras;
  if (own) extras = readStandInPart(package.read(resolveTarget("", own->target)));

  const Relationships mainRelationships = package.relationshipsOf(mainName);
  package.markRead(mainName);
  StoryContent story = zip.sizeOf(mainName) > options.streamMainPartAbove
                           ? streamMainPart(zip, mainName, mainRelationships, own != nullptr, notes)
                           : readMainPart(zip.read(mainName), mainName, mainRelationships, own != nullptr, notes);
  applyExtras(document, extras, story);
  document.restoreContent(encodeUtf8(story.text), std::move(story.bookmarks), std::move(story.fields),
                          std::move(story.formFields), std::move(story.hyperlinks), std::move(story.revisions));

  if (const Relationship* settings = mainRelationships.byType(kSettingsRelationship); settings && !settings->external) {
    const std::string settingsName = resolveTarget(mainName, settings->target);
    if (zip.has(settingsName)) {
      readSettings(package.read(settingsName), package.relationshipsOf(settingsName), document, notes);
    }
  }
  if (extras.protectionPassword && document.protection() != ProtectionKind::None) {
    document.restoreProtection(document.protection(), extras.protectionPassword);
  }
  if (extras.writePassword) document.restoreWritePasswordHash(extras.writePassword);
  noteUnmodelledParts(zip, package.readParts, package.types, notes);
  return document;
}

}  // namespace

bool needsEncryptedPackage(const Document& document) { return document.hasPassword(); }

std::string serializeOoxmlDocument(const Document& document, const OoxmlWriteOptions& options,
                                   std::vector<std::string>* notes) {
  if (needsEncryptedPackage(document) && !options.insideEncryptedPackage) {
    throw ModelError(
        "a document with a password to open cannot be written as a plain package: "
        "any word processor would open it without the password");
  }
  StandInExtras extras;
  const auto& properties = document.properties();
  extras.webPage = properties.kind == DocumentKind::WebPage;
  extras.theme = properties.themeDisplayName;
  extras.author = properties.author;
  extras.versions = properties.versions;
  extras.framesPage = document.isFramesPage();
  extras.frames = document.frames();
  for (std::size_t i = 0; i < document.fields().size(); ++i) {
    const Field& field = document.fields()[i];
    if (field.link) extras.fieldLinks.emplace_back(i, *field.link);
    if (field.objectContent) extras.objectContents.emplace_back(i, *field.objectContent);
  }
  Relationships mainRelationships;
  mainRelationships.add(kSettingsRelationship, "settings.xml");
  Relationships settingsRelationships;
  const std::string body = mainPart(document, mainRelationships, extras);
  const std::string settings = writeSettings(document, settingsRelationships, extras);

  Relationships packageRelationships;
  packageRelationships.add(kOfficeDocumentRelationship, kMainPart);
  std::vector<PackagePart> parts{{kContentTypesPart, contentTypes(mainContentType(document, options))},
                                 {kPackageRelationshipsPart, ""},
                                 {kMainPart, body},
                                 {kMainRelationshipsPart, mainRelationships.xml()},
                                 {kSettingsPart, settings}};
  if (!settingsRelationships.empty()) parts.push_back({kSettingsRelationshipsPart, settingsRelationships.xml()});
  // Always there, even empty: it also tells the reader that the stand-in wrote the package.
  packageRelationships.add(kStandInRelationship, kStandInPart);
  parts.push_back({kStandInPart, writeStandInPart(extras)});
  if (notes) noteExtras(extras, *notes);
  parts[1].content = packageRelationships.xml();
  for (const auto& part : parts) requireXmlCharacters(part.content, part.name);
  return writeZipPackage(parts);
}

Document parseOoxmlDocument(std::string_view bytes, const std::string& fileName, std::vector<std::string>* notes,
                            const OoxmlReadOptions& options) {
  std::vector<std::string> dropped;
  try {
    Document document = readPackage(bytes, options, dropped);
    if (notes) notes->insert(notes->end(), dropped.begin(), dropped.end());
    return document;
  } catch (const DocumentFileError&) {
    throw;
  } catch (const ModelError& error) {
    throw DocumentFileError(fileName, FileProblem::Malformed, error.what());
  } catch (const std::bad_alloc&) {
    throw DocumentFileError(fileName, FileProblem::Malformed, "the package is too large to read");
  }
}

}  // namespace k58627::standin::word
