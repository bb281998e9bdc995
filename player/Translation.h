#pragma once
// Translation: the player's own texts in the run's language. A text the
// player writes itself is chosen with in(); a message made in English by a
// lower layer (the reader, a directive, a session's failure) is told in French
// from its English text. What the word processor or the host says (an error's
// source and description, a verdict's message) is left as it is.

#include <string>

#include "player/HostMessages.h"

namespace k58627::player {

class ScriptError;
struct Outcome;

// The text in the language.
const char* in(Language language, const char* french, const char* english);

// A fault of a script (why a statement cannot be read or run) in the language.
std::string scriptFaultText(const std::string& message, Language language);

// A failure as the session tells it, in the language: the frame of an error
// (its number, "from") translated, its source and description as they are.
std::string failureText(const std::string& message, Language language);

// What went wrong in a statement's outcome, in the language: a fault of the
// script as scriptFaultText tells it, any other failure as failureText does.
std::string outcomeMessage(const Outcome& outcome, Language language);

// "file:line: message: offending" with the message in the language.
std::string describedFault(const ScriptError& error, Language language);

}  // namespace k58627::player
