#include "win32/component/generator/DualInterfaceText.h"

#include <sstream>
#include <vector>

#include "automation/AutomationError.h"
#include "component/typelib/IdlText.h"
#include "component/typelib/TypeLibraryText.h"

namespace k58627 {

namespace {

// The VARTYPE a value of the description's type travels as.
std::string varType(const TypeLibrary& library, const std::string& type) {
  if (type == "Boolean") return "VT_BOOL";
  if (type == "Integer") return "VT_I2";
  if (type == "Long") return "VT_I4";
  if (type == "Double") return "VT_R8";
  if (type == "String") return "VT_BSTR";
  if (type == "Variant") return "VT_VARIANT";
  if (library.record(type)) return "VT_RECORD";
  return "VT_DISPATCH";  // Object, the library's interfaces, imported types
}

[[noreturn]] void noVtableForm(const TypeMember& member, const std::string& what) {
  throw AutomationError(kInvalidFileFormat, "K58627", "The member \"" + member.name + "\" has no vtable form: " + what);
}

class DualInterfaceWriter {
 public:
  explicit DualInterfaceWriter(const TypeLibrary& library) : library_(library) {}

  std::string write(const std::string& header) {
    out_ << "// Generated at build time from the type library description; do not edit.\n"
         << "#include \"win32/automation/DualInterface.h\"\n"
         << "#include \"win32/component/DualInterfaces.h\"\n\n"
         << "#include <" << header << ">\n\n"
         << "namespace k58627::win32 {\n\nnamespace {\n\n";
    for (const ImportedLibrary& import : library_.imports) {
      for (const TypeInterface& i : import.interfaces) writeInterface(i, idlInterfaceName(import.name + "." + i.name));
    }
    for (const TypeInterface& i : library_.interfaces) writeInterface(i, i.name);
    out_ << "}  // namespace\n\nvoid registerComponentDualInterfaces() {\n  registerDualInterfaces({\n";
    for (const TypeClass& c : library_.classes) {
      writeRow(c.name, c.defaultInterface);
      for (const std::string& i : c.implements) writeRow(c.name, idlInterfaceName(i));
    }
    out_ << "  });\n}\n\n}  // namespace k58627::win32\n";
    return out_.str();
  }

 private:
  static std::string vtableClass(const std::string& name) { return name + "Vtable"; }

  void writeRow(const std::string& className, const std::string& interfaceName) {
    out_ << "      {\"" << className << "\", &__uuidof(::" << interfaceName << "), makeDualInterface<"
         << vtableClass(interfaceName) << ">},\n";
  }

  void writeInterface(const TypeInterface& i, const std::string& name) {
    out_ << "class " << vtableClass(name) << " final : public DualInterfaceOf<::" << name << "> {\n public:\n"
         << "  using DualInterfaceOf::DualInterfaceOf;\n";
    for (const TypeMember& member : i.members) writeMember(member);
    out_ << "};\n\n";
  }

  // One argument as the VARIANT the served object receives.
  std::string argument(const TypeMember& member, const TypeParam& param) const {
    const std::string type = varType(library_, param.type);
    if (type == "VT_RECORD") noVtableForm(member, "a record parameter");
    if (!param.out) return "argumentOf<" + type + ">(" + param.name + ")";
    if (type == "VT_DISPATCH" && idlTypeName(library_, param.type) != "IDispatch*")
      noVtableForm(member, "an interface by reference");
    return "referenceOf<" + type + ">(" + param.name + ")";
  }

  // How the result is stored into its [out, retval] place.
  std::string resultStore(const TypeMember& member) const {
    const std::string type = varType(library_, member.returns);
    if (type == "VT_RECORD") return "storeRecord<::" + member.returns + ">";
    const std::string idlType = idlTypeName(library_, member.returns);
    if (type == "VT_DISPATCH" && idlType != "IDispatch*")
      return "storeInterface<::" + idlType.substr(0, idlType.size() - 1) + ">";
    return "storeResult<" + type + ">";
  }

  void writeMember(const TypeMember& member) {
    const char* prefix = member.kind == MemberKind::PropertyGet   ? "get_"
                         : member.kind == MemberKind::PropertyPut ? "put_"
                                                                  : "";
    const char* flags = member.kind == MemberKind::PropertyGet   ? "DISPATCH_PROPERTYGET"
                        : member.kind == MemberKind::PropertyPut ? "DISPATCH_PROPERTYPUT"
                                                                 : "DISPATCH_METHOD";
    std::vector<std::string> parameters;
    std::vector<std::string> arguments;
    for (const TypeParam& param : member.params) {
      parameters.push_back(idlTypeName(library_, param.type) + (param.out ? "* " : " ") + param.name);
      arguments.push_back(argument(member, param));
    }
    if (!member.returns.empty()) parameters.push_back(idlTypeName(library_, member.returns) + "* result");

    out_ << "  HRESULT STDMETHODCALLTYPE " << prefix << member.name << "(" << joined(parameters) << ") override {\n"
         << "    return forward(\"" << member.name << "\", " << flags << ", {" << joined(arguments) << "}";
    if (!member.returns.empty()) out_ << ", " << resultStore(member) << ", result";
    out_ << ");\n  }\n";
  }

  static std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text;
  }

  const TypeLibrary& library_;
  std::ostringstream out_;
};

}  // namespace

std::string dualInterfaceSource(const TypeLibrary& library, const std::string& header) {
  return DualInterfaceWriter(library).write(header);
}

}  // namespace k58627
