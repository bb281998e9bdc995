#pragma once
// RemonteErreur: the one routine through which failures leave the component.
// It passes the pending failure on with its number, description and help, and
// replaces its source text by one that says where it passed:
//   "DLL K58627 - CLASSE " + class + LF + CR + " - SERVICE " + service + " - OBJET " + previous source
// so that a failure crossing several reporting levels carries the whole chain.

#include <string>
#include <string_view>

#include "automation/AutomationError.h"

namespace k58627 {

// The composed source text.
std::string SourceRemontee(std::string_view classe, std::string_view service, std::string_view objet);

// Raises the pending failure again with the composed source; the object text
// is the pending failure's own source. Never returns.
[[noreturn]] void RemonteErreur(const AutomationError& pending, std::string_view classe, std::string_view service);

}  // namespace k58627
