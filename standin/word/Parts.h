#pragma once
// Helpers for members that hand out a part of an object: the part is made once
// and cached, and a call that carries an index (FormFields(2), Documents("a.doc"))
// goes on to the part's Item, as automation does with a default member.

#include <memory>

#include "automation/DispatchObject.h"

namespace k58627::standin::word {

// The part itself, or its Item(index) when the call gave an index.
Variant partOrItem(const std::shared_ptr<Dispatch>& part, Params& params);

// Part numbers under which objects cache their parts.
enum PartNumber : int {
  kPartDocuments = 1,
  kPartWindows,
  kPartOptions,
  kPartCommandBars,
  kPartAddIns,
  kPartDialogs,
  kPartSelection,
  kPartBookmarks,
  kPartFormFields,
  kPartFields,
  kPartHyperlinks,
  kPartRevisions,
  kPartVersions,
  kPartInlineShapes,
  kPartMailMerge,
};

}  // namespace k58627::standin::word
