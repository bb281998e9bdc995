#include "standin/word/FormFieldObjects.h"

#include <algorithm>

#include "automation/Text.h"
#include "standin/word/Collections.h"
#include "standin/word/Parts.h"
#include "standin/word/RangeObject.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {

namespace {

AutomationError notAvailable(const std::string& what) {
  return wordError(errnum::NotAvailable, "This command is not available. (" + what + ")");
}

FormFieldKind kindOf(int32_t type) {
  switch (type) {
    case 70:
      return FormFieldKind::Text;
    case 71:
      return FormFieldKind::CheckBox;
    case 83:
      return FormFieldKind::DropDown;
    default:
      throw wordError(errnum::ValueOutOfRange, "Value out of range");
  }
}

// The form fields' structure changes only where the protection allows edits.
void checkStructureEditable(DocumentObject& document) { document.checkEditable(); }

const FormField& requireKind(const FormFieldObject& field, FormFieldKind kind, const char* what) {
  const FormField& item = field.item();
  if (item.kind != kind) throw notAvailable(std::string("the form field is no ") + what);
  return item;
}

// The name the application gives a new form field, in the document's
// language, which is also the name of the bookmark it gets: the kind's name
// followed by the first number that no bookmark and no form field bears yet.
std::string newFormFieldName(const Document& model, FormFieldKind kind) {
  const std::string stem = kind == FormFieldKind::CheckBox   ? "CaseACocher"
                           : kind == FormFieldKind::DropDown ? "ListeDéroulante"
                                                             : "Texte";
  const auto& fields = model.formFields();
  for (int number = 1;; ++number) {
    const std::string name = stem + std::to_string(number);
    const bool used =
        model.findBookmark(name) != nullptr ||
        std::any_of(fields.begin(), fields.end(), [&](const FormField& f) { return equalsIgnoringCase(f.name, name); });
    if (!used) return name;
  }
}

// A new form field with its name and its own bookmark over it.
const FormField& addNamedFormField(Document& model, Span span, FormFieldKind kind) {
  const std::string name = newFormFieldName(model, kind);
  const ItemId id = model.addFormField(span, kind).id;
  model.setFormFieldName(id, name);
  model.addBookmark(name, model.findFormField(id)->span);
  return *model.findFormField(id);
}

// A form field's bookmark bears its name: renaming the field renames it, the
// bookmark keeping its place.
void renameFormField(Document& model, ItemId id, const std::string& name) {
  const std::string previous = model.findFormField(id)->name;
  const Bookmark* bookmark = previous.empty() ? nullptr : model.findBookmark(previous);
  const std::optional<Span> place = bookmark ? std::optional<Span>(bookmark->span) : std::nullopt;
  model.setFormFieldName(id, name);
  if (!place) return;
  model.deleteBookmark(previous);
  if (!name.empty()) model.addBookmark(name, *place);
}

}  // namespace

// --- FormFields ---

Variant FormFieldsObject::itemObject(ItemId id) const { return Variant(document_->formFieldObject(id)); }

ItemId FormFieldsObject::idNamed(const std::string& name) const {
  for (std::size_t i = 0, n = count(); i < n; ++i) {
    const FormField* field = model().find<FormField>(idAt(i));
    if (field && equalsIgnoringCase(field->name, name)) return field->id;
  }
  throw noSuchMember();
}

const MemberTable& FormFieldsObject::memberTable() {
  using T = FormFieldsObject;
  static const MemberTable table = itemCollectionMembers<T>()
                                       .method("Add", {"Range", "Type"},
                                               [](T& t, Params& p) {
                                                 DocumentObject& document = *t.document_;
                                                 checkStructureEditable(document);
                                                 Span span = spanOfRangeArgument(p.required(0), document);
                                                 FormFieldKind kind = kindOf(p.required(1).toInt32());
                                                 try {
                                                   const FormField& added =
                                                       addNamedFormField(document.model(), span, kind);
                                                   return Variant(document.formFieldObject(added.id));
                                                 } catch (const ModelError& error) {
                                                   throw notAvailable(error.what());
                                                 }
                                               })
                                       .byDefault("Item")
                                       .build();
  return table;
}

// --- FormField ---

const MemberTable& FormFieldObject::memberTable() {
  using T = FormFieldObject;
  static const MemberTable table =
      Members<T>()
          .prop("Type", [](T& t, Params&) { return Variant(int32_t(t.item().kind)); })
          .prop(
              "Name", [](T& t, Params&) { return Variant(t.item().name); },
              [](T& t, Params& p) { renameFormField(t.document_->model(), t.item().id, p.value().toString()); })
          .prop(
              "Result", [](T& t, Params&) { return Variant(t.document_->model().formFieldResult(t.item().id)); },
              [](T& t, Params& p) {
                requireKind(t, FormFieldKind::Text, "text field");
                t.document_->model().setFormFieldText(t.id_, p.value().toString());
              })
          .prop("CheckBox",
                [](T& t, Params&) {
                  t.item();
                  return Variant(std::make_shared<CheckBoxObject>(t.self<FormFieldObject>()));
                })
          .prop("DropDown",
                [](T& t, Params&) {
                  t.item();
                  return Variant(std::make_shared<DropDownObject>(t.self<FormFieldObject>()));
                })
          .prop("Range", [](T& t, Params&) { return Variant(t.document_->range(t.item().span)); })
          .method("Delete", {},
                  [](T& t, Params&) {
                    checkStructureEditable(*t.document_);
                    t.document_->model().deleteFormField(t.item().id);
                    return Variant();
                  })
          .byDefault("Result")
          .build();
  return table;
}

// --- CheckBox ---

CheckBoxObject::CheckBoxObject(std::shared_ptr<FormFieldObject> field)
    : AppObject(field->session()), field_(std::move(field)) {}

const MemberTable& CheckBoxObject::memberTable() {
  using T = CheckBoxObject;
  static const MemberTable table =
      Members<T>()
          .prop(
              "Value",
              [](T& t, Params&) {
                return Variant(requireKind(*t.field_, FormFieldKind::CheckBox, "check box").checked);
              },
              [](T& t, Params& p) {
                requireKind(*t.field_, FormFieldKind::CheckBox, "check box");
                t.field_->document().model().setCheckBox(t.field_->id(), p.value().toBool());
              })
          .prop("Valid", [](T& t, Params&) { return Variant(t.field_->item().kind == FormFieldKind::CheckBox); })
          .byDefault("Value")
          .build();
  return table;
}

// --- DropDown ---

DropDownObject::DropDownObject(std::shared_ptr<FormFieldObject> field)
    : AppObject(field->session()), field_(std::move(field)) {}

const MemberTable& DropDownObject::memberTable() {
  using T = DropDownObject;
  static const MemberTable table =
      Members<T>()
          .param("ListEntries", {"Index"},
                 [](T& t, Params& p) {
                   requireKind(*t.field_, FormFieldKind::DropDown, "drop-down list");
                   return partOrItem(std::make_shared<ListEntriesObject>(t.field_), p);
                 })
          .prop(
              "Value",
              [](T& t, Params&) {
                const FormField& field = requireKind(*t.field_, FormFieldKind::DropDown, "drop-down list");
                return Variant(int32_t(field.entries.empty() ? 0 : field.selectedEntry + 1));
              },
              [](T& t, Params& p) {
                const FormField& field = requireKind(*t.field_, FormFieldKind::DropDown, "drop-down list");
                size_t i = positionIn(p.value(), field.entries.size());
                t.field_->document().model().selectDropDownEntry(field.id, i);
              })
          .prop("Valid", [](T& t, Params&) { return Variant(t.field_->item().kind == FormFieldKind::DropDown); })
          .build();
  return table;
}

// --- ListEntries ---

ListEntriesObject::ListEntriesObject(std::shared_ptr<FormFieldObject> field)
    : AppObject(field->session()), field_(std::move(field)) {}

const MemberTable& ListEntriesObject::memberTable() {
  using T = ListEntriesObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.field_->item().entries.size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   const std::vector<std::string>& entries = t.field_->item().entries;
                   size_t i = memberIndex(p.required(0), entries.size(), [&](size_t k) { return entries[k]; });
                   return Variant(std::make_shared<ListEntryObject>(t.field_, i));
                 })
          .method("Add", {"Name", "Index"},
                  [](T& t, Params& p) {
                    checkStructureEditable(t.field_->document());
                    std::string name = p.required(0).toString();
                    t.field_->document().model().addDropDownEntry(t.field_->id(), name);
                    size_t last = t.field_->item().entries.size() - 1;
                    return Variant(std::make_shared<ListEntryObject>(t.field_, last));
                  })
          .method("Clear", {},
                  [](T& t, Params&) {
                    checkStructureEditable(t.field_->document());
                    while (!t.field_->item().entries.empty()) {
                      t.field_->document().model().removeDropDownEntry(t.field_->id(), 0);
                    }
                    return Variant();
                  })
          .byDefault("Item")
          .build();
  return table;
}

ListEntryObject::ListEntryObject(std::shared_ptr<FormFieldObject> field, std::size_t index)
    : AppObject(field->session()), field_(std::move(field)), index_(index) {}

const MemberTable& ListEntryObject::memberTable() {
  using T = ListEntryObject;
  auto entry = [](T& t) -> const std::string& {
    const std::vector<std::string>& entries = t.field_->item().entries;
    if (t.index_ >= entries.size()) throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
    return entries[t.index_];
  };
  static const MemberTable table =
      Members<T>()
          .prop("Name", [entry](T& t, Params&) { return Variant(entry(t)); })
          .prop("Index",
                [entry](T& t, Params&) {
                  entry(t);
                  return Variant(int32_t(t.index_ + 1));
                })
          .method("Delete", {},
                  [entry](T& t, Params&) {
                    entry(t);
                    checkStructureEditable(t.field_->document());
                    t.field_->document().model().removeDropDownEntry(t.field_->id(), t.index_);
                    return Variant();
                  })
          .byDefault("Name")
          .build();
  return table;
}

}  // namespace k58627::standin::word
