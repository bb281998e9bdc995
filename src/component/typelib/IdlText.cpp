#include "component/typelib/IdlText.h"

#include <cstdio>
#include <sstream>

#include "automation/AutomationError.h"
#include "component/typelib/TypeLibraryText.h"

namespace k58627 {

namespace {

std::string uuidText(const com::Guid& guid) {
  std::string text = com::formatGuid(guid);
  return text.substr(1, text.size() - 2);
}

std::string hex(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(value));
  return text;
}

// A string literal of IDL or of a resource script: quotes and backslashes escaped.
std::string quoted(std::string_view text, std::string_view quoteEscape = "\\\"") {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"') {
      result += quoteEscape;
    } else if (c == '\\') {
      result += "\\\\";
    } else {
      result += c;
    }
  }
  return result + "\"";
}

class IdlWriter {
 public:
  explicit IdlWriter(const TypeLibrary& library) : library_(library) {}

  std::string write() {
    out_ << "// Generated at build time from the type library description; do not edit.\n"
         << "import \"oaidl.idl\";\n\n"
         << "[\n  uuid(" << uuidText(library_.uuid) << "),\n  version(" << library_.version.text() << "),\n"
         << "  lcid(" << library_.lcid << "),\n  helpstring(" << quoted(library_.helpString) << ")\n]\n"
         << "library " << library_.name << "\n{\n  importlib(\"stdole2.tlb\");\n\n";
    forwardDeclarations();
    for (const TypeRecord& record : library_.records) writeRecord(record);
    for (const ImportedLibrary& import : library_.imports) {
      for (const TypeInterface& i : import.interfaces) writeInterface(i, import.name + "_" + i.name);
    }
    for (const TypeInterface& i : library_.interfaces) writeInterface(i, i.name);
    for (const TypeClass& c : library_.classes) writeClass(c);
    out_ << "};\n";
    return out_.str();
  }

 private:
  void forwardDeclarations() {
    for (const ImportedLibrary& import : library_.imports) {
      for (const TypeInterface& i : import.interfaces) out_ << "  interface " << import.name << "_" << i.name << ";\n";
    }
    for (const TypeInterface& i : library_.interfaces) out_ << "  interface " << i.name << ";\n";
    out_ << "\n";
  }

  std::string typeName(const std::string& type) const { return idlTypeName(library_, type); }

  void writeRecord(const TypeRecord& record) {
    out_ << "  typedef [uuid(" << uuidText(record.uuid) << ")";
    if (!record.helpString.empty()) out_ << ", helpstring(" << quoted(record.helpString) << ")";
    out_ << "]\n  struct " << record.name << " {\n";
    for (const TypeField& field : record.fields) out_ << "    " << typeName(field.type) << " " << field.name << ";\n";
    out_ << "  } " << record.name << ";\n\n";
  }

  std::string parameter(const TypeParam& param) const {
    std::string attributes = param.out ? "in, out" : "in";
    // An optional text that is not given arrives as "" (the automation runtime's default for a String).
    if (param.optional)
      attributes += param.type == "String" && !param.out ? ", optional, defaultvalue(\"\")" : ", optional";
    return "[" + attributes + "] " + typeName(param.type) + (param.out ? "*" : "") + " " + param.name;
  }

  void writeMember(const TypeMember& member) {
    std::vector<std::string> attributes;
    if (member.kind == MemberKind::PropertyGet) attributes.push_back("propget");
    if (member.kind == MemberKind::PropertyPut) attributes.push_back("propput");
    if (member.dispId) attributes.push_back("id(" + hex(*member.dispId) + ")");
    out_ << "    ";
    if (!attributes.empty()) {
      out_ << "[";
      for (size_t i = 0; i < attributes.size(); ++i) out_ << (i ? ", " : "") << attributes[i];
      out_ << "] ";
    }
    out_ << "HRESULT " << member.name << "(";
    std::vector<std::string> params;
    for (const TypeParam& param : member.params) params.push_back(parameter(param));
    if (!member.returns.empty()) params.push_back("[out, retval] " + typeName(member.returns) + "* result");
    for (size_t i = 0; i < params.size(); ++i) out_ << (i ? ", " : "") << params[i];
    out_ << ");\n";
  }

  void writeInterface(const TypeInterface& i, const std::string& name) {
    out_ << "  [uuid(" << uuidText(i.uuid) << ")" << (i.hidden ? ", hidden" : "") << ", dual, oleautomation]\n"
         << "  interface " << name << " : IDispatch {\n";
    for (const TypeMember& member : i.members) writeMember(member);
    out_ << "  };\n\n";
  }

  void writeClass(const TypeClass& c) {
    out_ << "  [uuid(" << uuidText(c.uuid) << ")";
    if (!c.helpString.empty()) out_ << ", helpstring(" << quoted(c.helpString) << ")";
    if (c.instancing != Instancing::Creatable) out_ << ", noncreatable";
    out_ << "]\n  coclass " << c.name << " {\n    [default] interface " << c.defaultInterface << ";\n";
    for (const std::string& other : c.implements) out_ << "    interface " << idlInterfaceName(other) << ";\n";
    out_ << "  };\n\n";
  }

  const TypeLibrary& library_;
  std::ostringstream out_;
};

// "1.0.0.0" as a resource script's "1,0,0,0".
std::string commaVersion(const std::string& dotted) {
  std::string result = dotted;
  for (char& c : result) {
    if (c == '.') c = ',';
  }
  return result;
}

}  // namespace

// The IDL type of a description's type name.
std::string idlTypeName(const TypeLibrary& library, const std::string& type) {
  if (type == "Boolean") return "VARIANT_BOOL";
  if (type == "Integer") return "short";
  if (type == "Long") return "long";
  if (type == "Double") return "double";
  if (type == "String") return "BSTR";
  if (type == "Variant") return "VARIANT";
  if (type == "Object") return "IDispatch*";
  if (library.record(type)) return type;
  if (library.findInterface(type)) return idlInterfaceName(type) + "*";
  const size_t dot = type.find('.');
  if (dot != std::string::npos && library.import(type.substr(0, dot))) return "IDispatch*";
  throw AutomationError(kInvalidFileFormat, "K58627", "The IDL has no type for \"" + type + "\"");
}

std::string idlInterfaceName(std::string_view name) {
  std::string result(name);
  const size_t dot = result.find('.');
  if (dot != std::string::npos) result[dot] = '_';
  return result;
}

std::string idlText(const TypeLibrary& library) { return IdlWriter(library).write(); }

std::string versionResourceText(const VersionInformation& info, std::string_view originalFilename) {
  char block[9];
  std::snprintf(block, sizeof block, "%04X%04X", info.language, info.codePage);
  std::ostringstream out;
  out << "// Generated at build time from the version information of the type library description.\n"
      << "1 VERSIONINFO\nFILEVERSION " << commaVersion(info.fileVersion) << "\nPRODUCTVERSION "
      << commaVersion(info.productVersion) << "\nFILEOS 0x40004\nFILETYPE 0x2\nBEGIN\n"
      << "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"" << block << "\"\n    BEGIN\n";
  for (const auto& [name, value] : info.strings) {
    const std::string_view text = name == "OriginalFilename" ? originalFilename : std::string_view(value);
    // A resource script writes a quote inside a string as two quotes.
    out << "      VALUE " << quoted(name, "\"\"") << ", " << quoted(text, "\"\"") << "\n";
  }
  out << "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", " << info.language << ", "
      << info.codePage << "\n  END\nEND\n";
  return out.str();
}

}  // namespace k58627
