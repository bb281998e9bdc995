// The stand-in's own part of a package (k58627/document.xml): what
// WordprocessingML has no place for, so that a round trip through the stand-in
// loses nothing. Other word processors ignore the part.
#include <limits>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/PasswordHash.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlNames.h"
#include "standin/word/model/ooxml/OoxmlParts.h"
#include "standin/word/model/text/ByteText.h"

namespace k58627::standin::word::ooxml {
namespace {

constexpr int kPartVersion = 1;

void putHash(pugi::xml_node node, const PasswordHash& hash) {
  node.append_attribute("algorithm") = hash.algorithm.c_str();
  node.append_attribute("iterations") = static_cast<unsigned long long>(hash.iterations);
  node.append_attribute("salt") = hash.salt.c_str();
  node.append_attribute("hash") = hash.hash.c_str();
}

[[noreturn]] void fail(const std::string& problem) { throw ModelError("the stand-in's part: " + problem); }

PasswordHash hashOf(const pugi::xml_node& node) {
  PasswordHash hash{node.attribute("algorithm").value(), 0, node.attribute("salt").value(),
                    node.attribute("hash").value()};
  const long long iterations = node.attribute("iterations").as_llong(0);
  const std::size_t length = passwordHashLength(hash.algorithm);
  const auto salt = fromHex(hash.salt);
  const auto value = fromHex(hash.hash);
  if (length == 0 || iterations < 1 || iterations > kMaximumPasswordSpins || !salt || salt->size() < 8 ||
      salt->size() > 64 || !value || value->size() != length ||
      hash.salt.find_first_of("ABCDEF") != std::string::npos ||
      hash.hash.find_first_of("ABCDEF") != std::string::npos) {
    fail(std::string("the ") + node.name() + " hash is not valid");
  }
  hash.iterations = static_cast<std::uint32_t>(iterations);
  return hash;
}

Position positionOf(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  const long long value = attribute.as_llong(-1);
  if (!attribute || value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
    fail(std::string("a hyperlink's ") + name + " is not a position");
  }
  return value;
}

}  // namespace

std::string writeStandInPart(const StandInExtras& extras) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("k:standIn");
  root.append_attribute("xmlns:k") = kStandInNamespace;
  root.append_attribute("version") = kPartVersion;
  if (extras.webPage) root.append_child("k:webPage");
  if (!extras.finalParagraphMark) root.append_child("k:noFinalParagraphMark");
  if (!extras.theme.empty()) root.append_child("k:theme").append_attribute("name") = extras.theme.c_str();
  if (!extras.author.empty()) root.append_child("k:author").append_attribute("name") = extras.author.c_str();
  for (const auto& v : extras.versions) {
    pugi::xml_node version = root.append_child("k:version");
    version.append_attribute("comment") = v.comment.c_str();
    version.append_attribute("author") = v.author.c_str();
    version.append_attribute("date") = v.date.c_str();
  }
  if (extras.mailMergeType)
    root.append_child("k:mailMerge").append_attribute("mainDocumentType") = *extras.mailMergeType;
  if (extras.openPassword) putHash(root.append_child("k:openPassword"), *extras.openPassword);
  if (extras.protectionPassword) putHash(root.append_child("k:protectionPassword"), *extras.protectionPassword);
  if (extras.writePassword) putHash(root.append_child("k:writePassword"), *extras.writePassword);
  for (const auto& [index, link] : extras.fieldLinks) {
    pugi::xml_node node = root.append_child("k:fieldLink");
    node.append_attribute("field") = static_cast<unsigned long long>(index);
    node.append_attribute("sourceName") = link.name.c_str();
    node.append_attribute("sourcePath") = link.path.c_str();
  }
  for (const auto& [index, content] : extras.objectContents) {
    pugi::xml_node node = root.append_child("k:objectContent");
    node.append_attribute("field") = static_cast<unsigned long long>(index);
    node.text().set(content.c_str());
  }
  for (const auto& h : extras.paragraphSpanningHyperlinks) {
    pugi::xml_node node = root.append_child("k:hyperlink");
    node.append_attribute("start") = static_cast<long long>(h.span.start);
    node.append_attribute("end") = static_cast<long long>(h.span.end);
    node.append_attribute("address") = h.address.c_str();
    node.append_attribute("subAddress") = h.subAddress.c_str();
  }
  if (extras.framesPage) root.append_child("k:framesPage");
  for (const auto& frame : extras.frames) {
    pugi::xml_node node = root.append_child("k:frame");
    node.append_attribute("name") = frame.name.c_str();
    node.append_attribute("tableOfContents") = frame.tableOfContents;
    // The frame's document in the stand-in's JSON format.
    node.text().set(serializeDocument(frame.document ? *frame.document : Document{}).c_str());
  }
  return xmlText(doc);
}

StandInExtras readStandInPart(std::string content) {
  pugi::xml_document doc;
  parseXml(doc, content, kStandInPart);
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "k:standIn" || root.attribute("version").as_int() != kPartVersion) {
    fail("it is not a version " + std::to_string(kPartVersion) + " stand-in part");
  }
  StandInExtras extras;
  for (const auto& node : root.children()) {
    const std::string_view name = node.name();
    if (name == "k:webPage") {
      extras.webPage = true;
    } else if (name == "k:noFinalParagraphMark") {
      extras.finalParagraphMark = false;
    } else if (name == "k:theme") {
      extras.theme = node.attribute("name").value();
    } else if (name == "k:author") {
      extras.author = node.attribute("name").value();
    } else if (name == "k:version") {
      extras.versions.push_back(
          {node.attribute("comment").value(), node.attribute("author").value(), node.attribute("date").value()});
    } else if (name == "k:mailMerge") {
      extras.mailMergeType = node.attribute("mainDocumentType").as_int(kNotAMergeDocument);
      if (*extras.mailMergeType < -1 || *extras.mailMergeType > 1000) fail("the mail-merge type is out of range");
    } else if (name == "k:openPassword") {
      extras.openPassword = hashOf(node);
    } else if (name == "k:protectionPassword") {
      extras.protectionPassword = hashOf(node);
    } else if (name == "k:writePassword") {
      extras.writePassword = hashOf(node);
    } else if (name == "k:objectContent") {
      const long long index = node.attribute("field").as_llong(-1);
      if (index < 0) fail("an object's content names no field");
      extras.objectContents.emplace_back(static_cast<std::size_t>(index), node.text().get());
    } else if (name == "k:fieldLink") {
      const long long index = node.attribute("field").as_llong(-1);
      if (index < 0) fail("a field link names no field");
      extras.fieldLinks.emplace_back(static_cast<std::size_t>(index), LinkSource{node.attribute("sourceName").value(),
                                                                                 node.attribute("sourcePath").value()});
    } else if (name == "k:hyperlink") {
      extras.paragraphSpanningHyperlinks.push_back({0,
                                                    node.attribute("address").value(),
                                                    node.attribute("subAddress").value(),
                                                    {positionOf(node, "start"), positionOf(node, "end")}});
    } else if (name == "k:framesPage") {
      extras.framesPage = true;
    } else if (name == "k:frame") {
      extras.frames.push_back({node.attribute("name").value(), node.attribute("tableOfContents").as_bool(),
                               std::make_shared<Document>(parseDocument(node.text().get(), "frame"))});
    }
  }
  return extras;
}

}  // namespace k58627::standin::word::ooxml
