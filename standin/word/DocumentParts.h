#pragma once
// The smaller parts of a document: its saved versions ("Versions", "Version"),
// its mail-merge settings ("MailMerge") and its attached template ("Template").

#include <string>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class VersionsObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit VersionsObject(DocumentLink document);
  std::string className() const override { return "Versions"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
};

class VersionObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  VersionObject(DocumentLink document, std::size_t index);
  std::string className() const override { return "Version"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
  std::size_t index_;
};

class MailMergeObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit MailMergeObject(DocumentLink document);
  std::string className() const override { return "MailMerge"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
};

// A template by its file: Name is its default member, so that it compares
// with a template's name.
class TemplateObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  TemplateObject(std::shared_ptr<AppSession> session, std::string name, std::string folder);
  std::string className() const override { return "Template"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::string name_;
  std::string folder_;
};

}  // namespace k58627::standin::word
