/*
 * Writes a recorded call as one line of trace text and defines the observer interface's
 * destructor.
 */
#include "automation/CallObserver.h"

namespace k58627 {

CallObserver::~CallObserver() = default;

std::string CallRecord::toString() const {
  std::string text = object + "." + member;
  // A put with args "2" and "x" reads "Options.DefaultFilePath =(2, x)".
  if (kind == CallKind::Put) text += " =";
  text += "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
  text += ")";
  text += failed ? " -> error " + std::to_string(errorNumber) : " -> ok";
  return text;
}

}  // namespace k58627
