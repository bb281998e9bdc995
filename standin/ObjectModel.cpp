#include "standin/ObjectModel.h"

#include "standin/excel/ExcelApplication.h"
#include "standin/word/ApplicationParts.h"
#include "standin/word/BookmarkObjects.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/DocumentParts.h"
#include "standin/word/FieldObjects.h"
#include "standin/word/FormFieldObjects.h"
#include "standin/word/FramesetObject.h"
#include "standin/word/HyperlinkObjects.h"
#include "standin/word/RangeObject.h"
#include "standin/word/RevisionObjects.h"
#include "standin/word/SelectionObject.h"
#include "standin/word/WindowObjects.h"
#include "standin/word/WordApplication.h"

namespace k58627::standin {

const std::vector<ObjectClass>& objectModel() {
  using namespace word;
  static const std::vector<ObjectClass> classes = {
      {"Word", "Application", &WordApplication::memberTable},
      {"Word", "Documents", &DocumentsObject::memberTable},
      {"Word", "Document", &DocumentObject::memberTable},
      {"Word", "Range", &RangeObject::memberTable},
      {"Word", "Selection", &SelectionObject::memberTable},
      {"Word", "Bookmarks", &BookmarksObject::memberTable},
      {"Word", "Bookmark", &BookmarkObject::memberTable},
      {"Word", "Fields", &FieldsObject::memberTable},
      {"Word", "Field", &FieldObject::memberTable},
      {"Word", "FieldCode", &FieldCodeObject::memberTable},
      {"Word", "LinkFormat", &LinkFormatObject::memberTable},
      {"Word", "FormFields", &FormFieldsObject::memberTable},
      {"Word", "FormField", &FormFieldObject::memberTable},
      {"Word", "CheckBox", &CheckBoxObject::memberTable},
      {"Word", "DropDown", &DropDownObject::memberTable},
      {"Word", "ListEntries", &ListEntriesObject::memberTable},
      {"Word", "ListEntry", &ListEntryObject::memberTable},
      {"Word", "Hyperlinks", &HyperlinksObject::memberTable},
      {"Word", "Hyperlink", &HyperlinkObject::memberTable},
      {"Word", "InlineShapes", &InlineShapesObject::memberTable},
      {"Word", "InlineShape", &InlineShapeObject::memberTable},
      {"Word", "Revisions", &RevisionsObject::memberTable},
      {"Word", "Revision", &RevisionObject::memberTable},
      {"Word", "Versions", &VersionsObject::memberTable},
      {"Word", "Version", &VersionObject::memberTable},
      {"Word", "MailMerge", &MailMergeObject::memberTable},
      {"Word", "Template", &TemplateObject::memberTable},
      {"Word", "Frameset", &FramesetObject::memberTable},
      {"Word", "Windows", &WindowsObject::memberTable},
      {"Word", "Window", &WindowObject::memberTable},
      {"Word", "Panes", &PanesObject::memberTable},
      {"Word", "Pane", &PaneObject::memberTable},
      {"Word", "View", &ViewObject::memberTable},
      {"Word", "Options", &OptionsObject::memberTable},
      {"Word", "Dialogs", &DialogsObject::memberTable},
      {"Word", "Dialog", &DialogObject::memberTable},
      {"Word", "CommandBars", &CommandBarsObject::memberTable},
      {"Word", "CommandBar", &CommandBarObject::memberTable},
      {"Word", "AddIns", &AddInsObject::memberTable},
      {"Word", "AddIn", &AddInObject::memberTable},
      {"Excel", "Application", &excel::ExcelApplication::memberTable},
      {"Excel", "Workbooks", &excel::WorkbooksObject::memberTable},
      {"Excel", "Workbook", &excel::WorkbookObject::memberTable},
  };
  return classes;
}

}  // namespace k58627::standin
