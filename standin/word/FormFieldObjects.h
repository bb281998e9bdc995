#pragma once
// Form fields (class "FormFields"), one form field ("FormField") and its kind's
// parts: "CheckBox" (Value), "DropDown" (ListEntries, Value), "ListEntries" and
// "ListEntry". The form fields' values can be changed under a protection for
// forms; their structure cannot.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class FormFieldsObject : public AppObject {
 public:
  FormFieldsObject(DocumentLink document, std::optional<Span> scope);
  std::string className() const override { return "FormFields"; }
  std::vector<ItemId> ids() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  std::optional<Span> scope_;
};

class FormFieldObject : public AppObject {
 public:
  FormFieldObject(DocumentLink document, ItemId id);
  std::string className() const override { return "FormField"; }
  const FormField& item() const;
  DocumentObject& document() const { return *document_; }
  ItemId id() const { return id_; }

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  ItemId id_;
};

// The check box of a form field: its Value fails on a field of another kind.
class CheckBoxObject : public AppObject {
 public:
  explicit CheckBoxObject(std::shared_ptr<FormFieldObject> field);
  std::string className() const override { return "CheckBox"; }

 protected:
  const MemberTable& members() const override;

 private:
  std::shared_ptr<FormFieldObject> field_;
};

class DropDownObject : public AppObject {
 public:
  explicit DropDownObject(std::shared_ptr<FormFieldObject> field);
  std::string className() const override { return "DropDown"; }

 protected:
  const MemberTable& members() const override;

 private:
  std::shared_ptr<FormFieldObject> field_;
};

class ListEntriesObject : public AppObject {
 public:
  explicit ListEntriesObject(std::shared_ptr<FormFieldObject> field);
  std::string className() const override { return "ListEntries"; }

 protected:
  const MemberTable& members() const override;

 private:
  std::shared_ptr<FormFieldObject> field_;
};

class ListEntryObject : public AppObject {
 public:
  ListEntryObject(std::shared_ptr<FormFieldObject> field, std::size_t index);
  std::string className() const override { return "ListEntry"; }

 protected:
  const MemberTable& members() const override;

 private:
  std::shared_ptr<FormFieldObject> field_;
  std::size_t index_;
};

}  // namespace k58627::standin::word
