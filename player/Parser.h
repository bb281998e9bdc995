#pragma once
// Parser: reads session statements. One statement per line:
//
//   folder [PATH]                      deliver 701 | deliver "FILE" [as "NAME"]
//   InitQuestion 701[, FOLDER[, MODELS]]   TestePoint   Fermer   Quitter
//   Documents("Réponses.doc").FormFields(2).CheckBox.Value = True
//   Selection.GoTo What:=-1, Name:="t01"
//   doc = Documents.Open(WorkDir & "Association.doc")
//   expect CauseErreur = "A"           expect error 53[, SOURCE[, DESCRIPTION]]
//   expect file "Association.mht" exists|missing|read-only|writable
//   expect window CLASS [CAPTION] exists|missing|visible|hidden
//   case NAME   print EXPR   trace on|off   kill|hide [APP]   dialog [TITLE]
//   balloon [CHILDREN]   readonly PATH   start excel [with WORKBOOK]
//   prompt save|discard|cancel   escape   close window CLASS [CAPTION]
//
// Expressions: literals, names, member chains, & (joins as text), whole-number
// + - * \, one comparison = <> < <= > >=, - and Not; at most kMaxNesting deep.
// Directives are the lower-case words above; everything else is written the
// way macros are written for the application. docs/sessions.md is the guide.

#include <string>
#include <string_view>

#include "player/Syntax.h"

namespace k58627::player {

// Reads one statement (comment already removed, not blank). Throws ScriptError
// naming the offending text.
Statement parseStatement(std::string_view text);

// Reads a whole script; blank and comment lines and a UTF-8 byte-order mark
// at the start are skipped. Throws ScriptError
// with the file and line of the first statement that cannot be read.
Script parseScript(std::string_view source, const std::string& file);

// The longest script file the player reads.
inline constexpr std::size_t kMaximumScriptSize = std::size_t{16} << 20;

// Reads a script file and checks it whole (see ScriptCheck); ScriptError when
// it cannot be read, is larger than kMaximumScriptSize or a statement is at fault.
Script parseScriptFile(const std::string& path);

// The text as a string of the language: between double quotes, each quote doubled.
std::string stringLiteral(std::string_view text);

// Whether the name is one of the host calls, and its spelling on the host interface.
bool isHostCall(std::string_view name, std::string* canonical = nullptr);

}  // namespace k58627::player
