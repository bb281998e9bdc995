#pragma once
// The names an Office Open XML WordprocessingML package is made of: XML
// namespaces, content types, relationship types and the parts the stand-in
// writes.

namespace k58627::standin::word::ooxml {

// XML namespaces (transitional, as word processors write them; the strict ones are read too).
inline constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kStrictWordNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kStrictRelationshipsNamespace = "http://purl.oclc.org/ooxml/officeDocument/relationships";
inline constexpr const char* kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* kContentTypesNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";
// The stand-in's own part: what WordprocessingML has no place for.
inline constexpr const char* kStandInNamespace = "urn:k58627:stand-in-document";

// Content types of the main part: they give the document's kind.
inline constexpr const char* kDocumentMainType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char* kTemplateMainType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr const char* kMacroDocumentMainType = "application/vnd.ms-word.document.macroEnabled.main+xml";
inline constexpr const char* kMacroTemplateMainType = "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
inline constexpr const char* kSettingsType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr const char* kRelationshipsType = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr const char* kXmlType = "application/xml";

// Relationship types (the strict variants end the same way after their own prefix).
inline constexpr const char* kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kSettingsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr const char* kHyperlinkRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr const char* kAttachedTemplateRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/attachedTemplate";
inline constexpr const char* kStandInRelationship = "urn:k58627:relationships/stand-in-document";

// The parts the stand-in writes.
inline constexpr const char* kContentTypesPart = "[Content_Types].xml";
inline constexpr const char* kPackageRelationshipsPart = "_rels/.rels";
inline constexpr const char* kMainPart = "word/document.xml";
inline constexpr const char* kMainRelationshipsPart = "word/_rels/document.xml.rels";
inline constexpr const char* kSettingsPart = "word/settings.xml";
inline constexpr const char* kSettingsRelationshipsPart = "word/_rels/settings.xml.rels";
inline constexpr const char* kStandInPart = "k58627/document.xml";

// The field codes of the legacy form fields.
inline constexpr const char* kFormTextCode = " FORMTEXT ";
inline constexpr const char* kFormCheckBoxCode = " FORMCHECKBOX ";
inline constexpr const char* kFormDropDownCode = " FORMDROPDOWN ";

}  // namespace k58627::standin::word::ooxml
