// The settings part: revision tracking, document protection with the
// standard's password hash attributes, the attached template and the mail-merge
// main document type.
#include <array>
#include <utility>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlNames.h"
#include "standin/word/model/ooxml/OoxmlParts.h"
#include "standin/word/model/text/ByteText.h"

namespace k58627::standin::word::ooxml {
namespace {

// Hash algorithms of protection passwords: the stand-in's name after its kind
// ("word-" for document protection, hashed through the legacy key; "ooxml-" for
// the password to modify, the password itself hashed), the cryptAlgorithmSid
// and the algorithmName word processors use.
struct HashAlgorithm {
  std::string_view digest;
  int sid;
  const char* standardName;
};
constexpr std::array<HashAlgorithm, 4> kHashAlgorithms = {{
    {"sha1", 4, "SHA-1"},
    {"sha256", 12, "SHA-256"},
    {"sha384", 13, "SHA-384"},
    {"sha512", 14, "SHA-512"},
}};
constexpr std::string_view kDocumentProtectionKind = "word-";
constexpr std::string_view kWriteProtectionKind = "ooxml-";

// The application's mail-merge main document types and their names in settings.
constexpr std::array<std::pair<int, const char*>, 6> kMailMergeTypes = {{
    {0, "formLetters"},
    {1, "mailingLabels"},
    {2, "envelopes"},
    {3, "catalog"},
    {4, "email"},
    {5, "fax"},
}};

constexpr std::array<std::pair<ProtectionKind, const char*>, 4> kProtectionNames = {{
    {ProtectionKind::Revisions, "trackedChanges"},
    {ProtectionKind::Comments, "comments"},
    {ProtectionKind::Forms, "forms"},
    {ProtectionKind::ReadOnly, "readOnly"},
}};

const HashAlgorithm* standardAlgorithm(std::string_view name, std::string_view kind) {
  if (name.substr(0, kind.size()) != kind) return nullptr;
  for (const auto& a : kHashAlgorithms) {
    if (name.substr(kind.size()) == a.digest) return &a;
  }
  return nullptr;
}

std::string nameOf(const HashAlgorithm& algorithm, std::string_view kind) {
  return std::string(kind) + std::string(algorithm.digest);
}

void putTransitionalHash(pugi::xml_node node, const HashAlgorithm& algorithm, std::uint32_t spins,
                         const std::vector<unsigned char>& value, const std::vector<unsigned char>& salt) {
  node.append_attribute("w:cryptProviderType") = "rsaAES";
  node.append_attribute("w:cryptAlgorithmClass") = "hash";
  node.append_attribute("w:cryptAlgorithmType") = "typeAny";
  node.append_attribute("w:cryptAlgorithmSid") = algorithm.sid;
  node.append_attribute("w:cryptSpinCount") = static_cast<unsigned long long>(spins);
  node.append_attribute("w:hash") = toBase64(value).c_str();
  node.append_attribute("w:salt") = toBase64(salt).c_str();
}

// Puts the standard's hash attributes of document protection on node; false
// (and nothing written) for a hash of another kind.
bool putStandardHash(pugi::xml_node node, const PasswordHash& hash) {
  const HashAlgorithm* algorithm = standardAlgorithm(hash.algorithm, kDocumentProtectionKind);
  const auto salt = fromHex(hash.salt);
  const auto value = fromHex(hash.hash);
  if (!algorithm || !salt || !value) return false;
  putTransitionalHash(node, *algorithm, hash.iterations, *value, *salt);
  return true;
}

void writeProtection(const Document& document, pugi::xml_node settings, StandInExtras& extras) {
  if (document.protection() == ProtectionKind::None) return;
  pugi::xml_node protection = settings.append_child("w:documentProtection");
  for (const auto& [kind, name] : kProtectionNames) {
    if (kind == document.protection()) protection.append_attribute("w:edit") = name;
  }
  protection.append_attribute("w:enforcement") = "1";
  const auto& hash = document.protectionPasswordHash();
  if (hash && !putStandardHash(protection, *hash)) extras.protectionPassword = hash;
}

// The password to modify: w:writeProtection in the standard's own attributes
// when its hash is of the password itself, else in the stand-in's own part.
void writeWriteProtection(const Document& document, pugi::xml_node settings, StandInExtras& extras) {
  const auto& hash = document.writePasswordHash();
  if (!hash) return;
  const HashAlgorithm* algorithm = standardAlgorithm(hash->algorithm, kWriteProtectionKind);
  const auto salt = fromHex(hash->salt);
  const auto value = fromHex(hash->hash);
  if (!algorithm || !salt || !value) {
    extras.writePassword = hash;
    return;
  }
  // Both attribute sets: the standard's own, and the transitional crypt* one,
  // the only one LibreOffice 7.4 reads there (it then opens the file read-only
  // until the password is given).
  pugi::xml_node protection = settings.append_child("w:writeProtection");
  putTransitionalHash(protection, *algorithm, hash->iterations, *value, *salt);
  protection.append_attribute("w:algorithmName") = algorithm->standardName;
  protection.append_attribute("w:hashValue") = toBase64(*value).c_str();
  protection.append_attribute("w:saltValue") = toBase64(*salt).c_str();
  protection.append_attribute("w:spinCount") = static_cast<unsigned long long>(hash->iterations);
}

// The hash in either set of attributes, named after its kind; nothing (with a
// note) when it is absent or unknown.
std::optional<PasswordHash> readProtectionHash(const WordNames& w, const pugi::xml_node& node, std::string_view kind,
                                               std::vector<std::string>& notes) {
  // Some word processors write the attributes empty when there is no password.
  const bool transitional = *w.attribute(node, "hash").value() != '\0';
  const bool iso = *w.attribute(node, "hashValue").value() != '\0';
  if (!transitional && !iso) return std::nullopt;
  const HashAlgorithm* algorithm = nullptr;
  for (const auto& a : kHashAlgorithms) {
    if (transitional ? w.attribute(node, "cryptAlgorithmSid").as_int() == a.sid
                     : std::string_view(w.attribute(node, "algorithmName").value()) == a.standardName) {
      algorithm = &a;
    }
  }
  const auto value = fromBase64(w.attribute(node, transitional ? "hash" : "hashValue").value());
  const auto salt = fromBase64(w.attribute(node, transitional ? "salt" : "saltValue").value());
  const unsigned long long spins = w.attribute(node, transitional ? "cryptSpinCount" : "spinCount").as_ullong(0);
  const std::string name = algorithm ? nameOf(*algorithm, kind) : std::string();
  if (!algorithm || !value || !salt || value->size() != passwordHashLength(name) || spins > kMaximumPasswordSpins) {
    notes.push_back("the protection password's hash is of a kind the stand-in does not know: it was dropped");
    return std::nullopt;
  }
  return PasswordHash{name, static_cast<std::uint32_t>(spins), toHex(*salt), toHex(*value)};
}

void readProtection(const WordNames& w, const pugi::xml_node& node, Document& document,
                    std::vector<std::string>& notes) {
  if (!node) return;
  // Word enforces a protection whose enforcement attribute is absent.
  pugi::xml_attribute enforcement = w.attribute(node, "enforcement");
  if (enforcement && !onOff(enforcement)) return;
  const std::string_view edit = w.attribute(node, "edit").value();
  for (const auto& [kind, name] : kProtectionNames) {
    if (edit == name) document.restoreProtection(kind, readProtectionHash(w, node, kDocumentProtectionKind, notes));
  }
}

}  // namespace

std::string writeSettings(const Document& document, Relationships& relationships, StandInExtras& extras) {
  pugi::xml_document doc;
  pugi::xml_node settings = doc.append_child("w:settings");
  settings.append_attribute("xmlns:w") = kWordNamespace;
  settings.append_attribute("xmlns:r") = kRelationshipsNamespace;
  writeWriteProtection(document, settings, extras);
  const auto& properties = document.properties();
  if (!properties.attachedTemplate.empty()) {
    settings.append_child("w:attachedTemplate").append_attribute("r:id") =
        relationships.add(kAttachedTemplateRelationship, properties.attachedTemplate, true).c_str();
  }
  if (properties.mailMergeMainDocumentType != kNotAMergeDocument) {
    const char* name = nullptr;
    for (const auto& [type, typeName] : kMailMergeTypes) {
      if (type == properties.mailMergeMainDocumentType) name = typeName;
    }
    if (name) {
      pugi::xml_node merge = settings.append_child("w:mailMerge");
      merge.append_child("w:mainDocumentType").append_attribute("w:val") = name;
      merge.append_child("w:dataType").append_attribute("w:val") = "textFile";
    } else {
      extras.mailMergeType = properties.mailMergeMainDocumentType;
    }
  }
  if (properties.trackRevisions) settings.append_child("w:trackRevisions");
  writeProtection(document, settings, extras);
  return xmlText(doc);
}

void readSettings(std::string content, const Relationships& relationships, Document& document,
                  std::vector<std::string>& notes) {
  pugi::xml_document doc;
  parseXml(doc, content, kSettingsPart);
  const pugi::xml_node settings = doc.document_element();
  const WordNames w(settings);
  auto& properties = document.properties();
  if (pugi::xml_node track = w.child(settings, "trackRevisions"))
    properties.trackRevisions = onOff(w.attribute(track, "val"));
  if (pugi::xml_node attached = w.child(settings, "attachedTemplate")) {
    if (const Relationship* target = relationships.byId(w.relationshipAttribute(attached, "id").value())) {
      properties.attachedTemplate = target->target;
    }
  }
  if (pugi::xml_node merge = w.child(settings, "mailMerge")) {
    const std::string_view type = w.attribute(w.child(merge, "mainDocumentType"), "val").value();
    for (const auto& [number, name] : kMailMergeTypes) {
      if (type == name) properties.mailMergeMainDocumentType = number;
    }
  }
  readProtection(w, w.child(settings, "documentProtection"), document, notes);
  if (pugi::xml_node write = w.child(settings, "writeProtection")) {
    if (auto hash = readProtectionHash(w, write, kWriteProtectionKind, notes)) {
      document.restoreWritePasswordHash(std::move(hash));
    }
  }
}

}  // namespace k58627::standin::word::ooxml
