#pragma once
// Fields (class "Fields"), one field ("Field") with its code and, for a link
// field, its "LinkFormat"; and the objects embedded or linked in the text
// ("InlineShapes", "InlineShape"), which are fields whose code begins with
// EMBED or LINK.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/ItemCollection.h"

namespace k58627::standin::word {

class FieldsObject : public ItemsObject<Field> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemsObject::ItemsObject;
  std::string className() const override { return "Fields"; }
  Variant itemObject(ItemId id) const override;

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

class FieldObject : public ItemObject<Field> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemObject::ItemObject;
  std::string className() const override { return "Field"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

class LinkFormatObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  LinkFormatObject(DocumentLink document, ItemId field);
  std::string className() const override { return "LinkFormat"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
  ItemId field_;
};

class InlineShapesObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  InlineShapesObject(DocumentLink document, std::optional<Span> scope);
  std::string className() const override { return "InlineShapes"; }
  std::vector<ItemId> ids() const;

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
  std::optional<Span> scope_;
};

class InlineShapeObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  InlineShapeObject(DocumentLink document, ItemId field);
  std::string className() const override { return "InlineShape"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
  ItemId field_;
};

// The field code the application writes for an object: " EMBED Excel.Sheet.8  "
// for an embedded worksheet, " LINK Excel.Sheet.8 "<file>" "" \a \p " for a
// linked one, " EMBED MSGraph.Chart.8 \s " for a chart.
std::string embedCode(const std::string& classType);
std::string linkCode(const std::string& classType, const std::string& fullName);
// The object class of a file, by its extension ("Excel.Sheet.8" for ".xls").
std::string classTypeOfFile(const std::string& fileName);

}  // namespace k58627::standin::word
