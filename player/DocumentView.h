#pragma once
// DocumentView: what the learner would see of the active document, as text:
// its name, its text with the bookmarks marked where they start and end
// ([s01> ... <s01]), then its fields, form fields with their states,
// hyperlinks and tracked revisions. Everything is read through automation;
// a part that the document cannot give is left out. The view's own words are
// in the language given (what the document holds stays as it is).

#include <string>

#include "automation/Dispatch.h"
#include "player/HostMessages.h"

namespace k58627::player {

// The view of the application's active document; a line saying so when there is none.
std::string showActiveDocument(const DispatchPtr& application, Language language);

// The view of the open document of that name (Documents(name)); a line saying
// so when there is none.
std::string showDocument(const DispatchPtr& application, const std::string& name, Language language);

// The open documents, one line each with its full name, the active one marked
// with "*"; a line saying so when there are none.
std::string listDocuments(const DispatchPtr& application, Language language);

}  // namespace k58627::player
