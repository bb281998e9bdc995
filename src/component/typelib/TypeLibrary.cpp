#include "component/typelib/TypeLibrary.h"

#include <algorithm>

namespace k58627 {

namespace {
template <class T>
const T* findNamed(const std::vector<T>& items, std::string_view name) {
  auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return found == items.end() ? nullptr : &*found;
}
}  // namespace

std::string TypeVersion::text() const { return std::to_string(major) + "." + std::to_string(minor); }

const char* memberKindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method:
      return "method";
    case MemberKind::PropertyGet:
      return "propget";
    case MemberKind::PropertyPut:
      return "propput";
  }
  return "";
}

const TypeMember* TypeInterface::member(std::string_view memberName) const { return findNamed(members, memberName); }

std::optional<std::string> VersionInformation::string(std::string_view stringName) const {
  for (const auto& [key, value] : strings) {
    if (key == stringName) return value;
  }
  return std::nullopt;
}

const ImportedLibrary* TypeLibrary::import(std::string_view importName) const { return findNamed(imports, importName); }

const TypeInterface* TypeLibrary::findInterface(std::string_view interfaceName) const {
  size_t dot = interfaceName.find('.');
  if (dot == std::string_view::npos) return findNamed(interfaces, interfaceName);
  const ImportedLibrary* library = import(interfaceName.substr(0, dot));
  return library ? findNamed(library->interfaces, interfaceName.substr(dot + 1)) : nullptr;
}

const TypeClass* TypeLibrary::typeClass(std::string_view className) const { return findNamed(classes, className); }

const TypeRecord* TypeLibrary::record(std::string_view recordName) const { return findNamed(records, recordName); }

std::string TypeLibrary::progId(const TypeClass& c) const { return name + "." + c.name; }

}  // namespace k58627
