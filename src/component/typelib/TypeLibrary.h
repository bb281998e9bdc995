#pragma once
// TypeLibrary: the description of the component's outward surface that a
// host reads from the component's file without running its code: the
// library's identity, the libraries it imports (with the imported interfaces
// it implements), its classes, their interfaces with members in order and
// dispatch identifiers, its records and the file's version information.
//
// Type names are written as automation programmers know them: "Boolean",
// "Long", "String", "Object", or the name of a record or interface, qualified
// by the library it comes from for an imported one ("Word._Application",
// "Socle.ComplementInfo").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "component/abi/Guid.h"

namespace k58627 {

struct TypeVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  // "1.0"
  std::string text() const;
  friend bool operator==(const TypeVersion&, const TypeVersion&) = default;
};

enum class MemberKind : uint8_t { Method, PropertyGet, PropertyPut };
const char* memberKindName(MemberKind kind);  // "method", "propget", "propput"

struct TypeParam {
  std::string name;
  std::string type;
  bool in = true;
  bool out = false;       // by reference, in and out
  bool optional = false;  // may be omitted
};

struct TypeMember {
  std::string name;
  MemberKind kind = MemberKind::Method;
  std::optional<int32_t> dispId;  // absent where the declaring library gives none
  std::vector<TypeParam> params;
  std::string returns;  // empty: no result
};

struct TypeInterface {
  std::string name;
  com::Guid uuid;
  bool hidden = false;
  bool dual = false;
  std::vector<TypeMember> members;  // in interface order

  const TypeMember* member(std::string_view name) const;
};

struct ImportedLibrary {
  std::string name;  // how types from it are qualified ("Socle")
  std::string file;  // "Socle.dll"
  com::Guid uuid;
  TypeVersion version;
  std::vector<TypeInterface> interfaces;  // the imported interfaces this library relies on
};

enum class Instancing : uint8_t { Creatable, PublicNotCreatable };

struct TypeClass {
  std::string name;
  com::Guid uuid;
  std::string helpString;
  Instancing instancing = Instancing::PublicNotCreatable;
  std::string defaultInterface;         // one of the library's own interfaces
  std::vector<std::string> implements;  // further interfaces, qualified when imported
};

struct TypeField {
  std::string name;
  std::string type;
  uint32_t offset = 0;
  uint32_t size = 0;
};

struct TypeRecord {
  std::string name;
  com::Guid uuid;
  std::string helpString;
  uint32_t size = 0;
  uint32_t alignment = 0;
  std::vector<TypeField> fields;  // in declaration order
};

struct VersionInformation {
  std::string fileVersion;                                   // "1.0.0.0"
  std::string productVersion;                                // "1.0.0.0"
  uint16_t language = 0;                                     // 0x040C: French
  uint16_t codePage = 0;                                     // 1200: Unicode
  std::vector<std::pair<std::string, std::string>> strings;  // in file order

  // The string value of that name; nullopt when absent.
  std::optional<std::string> string(std::string_view name) const;
};

struct TypeLibrary {
  std::string name;
  com::Guid uuid;
  TypeVersion version;
  uint32_t lcid = 0;
  std::string target;
  std::string helpString;
  std::vector<ImportedLibrary> imports;
  std::vector<TypeInterface> interfaces;
  std::vector<TypeClass> classes;
  std::vector<TypeRecord> records;
  VersionInformation versionInformation;

  const ImportedLibrary* import(std::string_view name) const;
  // One of the library's own interfaces, or an imported one named "Library.Interface".
  const TypeInterface* findInterface(std::string_view name) const;
  const TypeClass* typeClass(std::string_view name) const;
  const TypeRecord* record(std::string_view name) const;
  // The programmatic identifier of a class: library name, a dot, class name.
  std::string progId(const TypeClass& typeClass) const;
};

}  // namespace k58627
