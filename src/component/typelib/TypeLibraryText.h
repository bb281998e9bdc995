#pragma once
// The text form in which a type library is written and carried in the
// component's file: one entry per line, a keyword and its arguments (words,
// or text in double quotes with \" and \\ escapes); an entry whose line ends
// with "{" holds the entries up to the matching "}"; "#" starts a comment.
//
//   library K58627 {
//     uuid 95B2D35C-7987-4C4E-9875-FE5CA4B621F9
//     interface _FichiersDeTravail {
//       member count method id 0x60030002 returns Long
//     }
//   }
//   versioninfo { ... }

#include <cstdint>
#include <string_view>

#include "component/typelib/TypeLibrary.h"

namespace k58627 {

// Error number of a description that cannot be read ("Invalid file format").
inline constexpr int32_t kInvalidFileFormat = 321;

// Reads a description. origin names where the text comes from, for messages.
// Failure: AutomationError kInvalidFileFormat whose description names the
// origin, the line and the problem.
TypeLibrary parseTypeLibrary(std::string_view text, std::string_view origin);

}  // namespace k58627
