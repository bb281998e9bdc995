#pragma once
// Document.Compare and Document.Merge: the differences between a document and
// another copy of it, read from a file, become tracked revisions by the other
// copy's reviser, in this document or in a new one.

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

// Compare(Name, AuthorName, CompareTarget, DetectFormatChanges, ...): the
// revisions are credited to AuthorName, else to the other copy's author, else
// to "Comparison"; they go into a new document unless CompareTarget is 1 (this
// document).
Variant compareWithCopy(DocumentObject& document, Params& p);

// Merge(FileName, MergeTarget, DetectFormatChanges, UseFormattingFrom, ...):
// the same, credited to the other copy's author (else "Comparison"), merged into
// this document unless MergeTarget is 2 (a new document).
Variant mergeCopy(DocumentObject& document, Params& p);

}  // namespace k58627::standin::word
