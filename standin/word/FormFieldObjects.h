#pragma once
// Form fields (class "FormFields"), one form field ("FormField") and its kind's
// parts: "CheckBox" (Value), "DropDown" (ListEntries, Value), "ListEntries" and
// "ListEntry". The form fields' values can be changed under a protection for
// forms; their structure cannot.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/ItemCollection.h"

namespace k58627::standin::word {

class FormFieldsObject : public ItemsObject<FormField> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemsObject::ItemsObject;
  std::string className() const override { return "FormFields"; }
  Variant itemObject(ItemId id) const override;

 protected:
  const MemberTable& members() const override { return memberTable(); }
  ItemId idNamed(const std::string& name) const override;
};

class FormFieldObject : public ItemObject<FormField> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemObject::ItemObject;
  std::string className() const override { return "FormField"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

// The check box of a form field: its Value fails on a field of another kind.
class CheckBoxObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit CheckBoxObject(std::shared_ptr<FormFieldObject> field);
  std::string className() const override { return "CheckBox"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::shared_ptr<FormFieldObject> field_;
};

class DropDownObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit DropDownObject(std::shared_ptr<FormFieldObject> field);
  std::string className() const override { return "DropDown"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::shared_ptr<FormFieldObject> field_;
};

class ListEntriesObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit ListEntriesObject(std::shared_ptr<FormFieldObject> field);
  std::string className() const override { return "ListEntries"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::shared_ptr<FormFieldObject> field_;
};

class ListEntryObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  ListEntryObject(std::shared_ptr<FormFieldObject> field, std::size_t index);
  std::string className() const override { return "ListEntry"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::shared_ptr<FormFieldObject> field_;
  std::size_t index_;
};

}  // namespace k58627::standin::word
