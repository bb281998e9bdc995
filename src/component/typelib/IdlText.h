#pragma once
// The type library as IDL (the Interface Definition Language that widl and
// MIDL compile into a binary type library), so that the Windows build
// compiles its type library from the one description.
//
// The host's interfaces (imported from its library) are defined in the
// library itself with their own identifiers, named "<Library>_<Interface>"
// ("Socle_ComplementInfo"): widl cannot refer to an interface of another
// custom type library, and a library's interface and class may not share a
// name. An imported type of a library whose interfaces the description does
// not list ("Word._Application") becomes IDispatch.

#include <string>
#include <string_view>

#include "component/typelib/TypeLibrary.h"

namespace k58627 {

// Failure: AutomationError kInvalidFileFormat for a type name the IDL has no form for.
std::string idlText(const TypeLibrary& library);

// The name an interface of the description ("_FichiersDeTravail",
// "Socle.ComplementInfo") has in the IDL and in the compiled library.
std::string idlInterfaceName(std::string_view name);

// The IDL type of a description's type name ("Long": "long",
// "Socle.ComplementInfo": "Socle_ComplementInfo*", "Fichier": "Fichier").
// Failure: AutomationError kInvalidFileFormat for a type the IDL has no form for.
std::string idlTypeName(const TypeLibrary& library, const std::string& type);

// The VERSIONINFO resource script of the version information, with
// originalFilename as "OriginalFilename" (the file it is built into).
std::string versionResourceText(const VersionInformation& info, std::string_view originalFilename);

}  // namespace k58627
