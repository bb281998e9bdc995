#pragma once
// ScaledDocuments: course documents made larger by repetition, to show how
// reading and grading cost grow with a document's size.

#include <string>

#include "BenchStandIn.h"

namespace k58627::bench {

// The content of a document file that holds the text of the one at `path`
// `factor` times over, with its bookmarks, fields, hyperlinks and revisions
// repeated in each copy (copied bookmarks get new names). Form fields are
// repeated too unless keepFormFields: an exercise whose environment check
// wants an exact number of them would refuse to grade otherwise; their
// placeholders in the copies then become plain characters.
std::string scaledDocument(const std::string& path, int factor, bool keepFormFields);

// Whether the file is a document, template or web page (not a workbook).
bool isDocumentFile(const std::string& name);

// The course files of an exercise with every document scaled by factor (the
// form fields kept as they are for the exercises that count them).
CourseFiles scaledCourseFiles(int numero, int factor);

}  // namespace k58627::bench
