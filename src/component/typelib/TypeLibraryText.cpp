#include "component/typelib/TypeLibraryText.h"

#include <charconv>
#include <functional>
#include <map>

#include "component/typelib/TextTree.h"

namespace k58627 {

namespace {

using typelib::Entry;

// Reads the entries of one description, with the origin for messages.
class Reader {
 public:
  explicit Reader(std::string_view origin) : origin_(origin) {}

  TypeLibrary read(const std::vector<Entry>& top) {
    TypeLibrary library;
    bool seenLibrary = false;
    for (const Entry& entry : top) {
      if (entry.keyword == "library") {
        library = readLibrary(entry);
        seenLibrary = true;
      } else if (entry.keyword == "versioninfo") {
        library.versionInformation = readVersionInformation(entry, library.versionInformation);
      } else {
        fail(entry, "unknown entry \"" + entry.keyword + "\"");
      }
    }
    if (!seenLibrary) typelib::formatError(origin_, 0, "no library entry");
    return library;
  }

 private:
  [[noreturn]] void fail(const Entry& entry, const std::string& problem) const {
    typelib::formatError(origin_, entry.line, problem);
  }

  void expectArgs(const Entry& entry, size_t count) const {
    if (entry.args.size() != count) {
      fail(entry, "\"" + entry.keyword + "\" takes " + std::to_string(count) + " argument(s)");
    }
  }

  const std::string& single(const Entry& entry) const {
    expectArgs(entry, 1);
    return entry.args[0];
  }

  com::Guid guidOf(const Entry& entry) const {
    std::optional<com::Guid> guid = com::parseGuid(single(entry));
    if (!guid) fail(entry, "malformed identifier \"" + entry.args[0] + "\"");
    return *guid;
  }

  // Decimal, or hexadecimal with a 0x prefix.
  uint32_t numberOf(const Entry& entry, const std::string& text) const {
    std::string_view digits = text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      digits.remove_prefix(2);
      base = 16;
    }
    uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
      fail(entry, "malformed number \"" + text + "\"");
    }
    return value;
  }

  TypeVersion versionOf(const Entry& entry) const {
    const std::string& text = single(entry);
    size_t dot = text.find('.');
    if (dot == std::string::npos) fail(entry, "malformed version \"" + text + "\"");
    uint32_t major = numberOf(entry, text.substr(0, dot));
    uint32_t minor = numberOf(entry, text.substr(dot + 1));
    if (major > 0xFFFF || minor > 0xFFFF) fail(entry, "version out of range \"" + text + "\"");
    return TypeVersion{static_cast<uint16_t>(major), static_cast<uint16_t>(minor)};
  }

  // Runs the handler of each child's keyword; an unknown keyword is an error.
  void dispatch(const Entry& parent, const std::map<std::string, std::function<void(const Entry&)>>& handlers) const {
    for (const Entry& child : parent.children) {
      auto handler = handlers.find(child.keyword);
      if (handler == handlers.end()) fail(child, "unknown entry \"" + child.keyword + "\" in " + parent.keyword);
      handler->second(child);
    }
  }

  TypeLibrary readLibrary(const Entry& entry) {
    TypeLibrary library;
    library.name = single(entry);
    dispatch(entry, {
                        {"uuid", [&](const Entry& e) { library.uuid = guidOf(e); }},
                        {"version", [&](const Entry& e) { library.version = versionOf(e); }},
                        {"lcid", [&](const Entry& e) { library.lcid = numberOf(e, single(e)); }},
                        {"target", [&](const Entry& e) { library.target = single(e); }},
                        {"helpstring", [&](const Entry& e) { library.helpString = single(e); }},
                        {"importlib", [&](const Entry& e) { library.imports.push_back(readImport(e)); }},
                        {"record", [&](const Entry& e) { library.records.push_back(readRecord(e)); }},
                        {"interface", [&](const Entry& e) { library.interfaces.push_back(readInterface(e)); }},
                        {"coclass", [&](const Entry& e) { library.classes.push_back(readClass(e)); }},
                    });
    return library;
  }

  ImportedLibrary readImport(const Entry& entry) {
    ImportedLibrary import;
    import.name = single(entry);
    dispatch(entry, {
                        {"file", [&](const Entry& e) { import.file = single(e); }},
                        {"uuid", [&](const Entry& e) { import.uuid = guidOf(e); }},
                        {"version", [&](const Entry& e) { import.version = versionOf(e); }},
                        {"interface", [&](const Entry& e) { import.interfaces.push_back(readInterface(e)); }},
                    });
    return import;
  }

  TypeInterface readInterface(const Entry& entry) {
    TypeInterface result;
    result.name = single(entry);
    dispatch(entry, {
                        {"uuid", [&](const Entry& e) { result.uuid = guidOf(e); }},
                        {"flags",
                         [&](const Entry& e) {
                           for (const std::string& flag : e.args) {
                             if (flag == "hidden") result.hidden = true;
                             else if (flag == "dual")
                               result.dual = true;
                             else
                               fail(e, "unknown interface flag \"" + flag + "\"");
                           }
                         }},
                        {"member", [&](const Entry& e) { result.members.push_back(readMember(e)); }},
                    });
    return result;
  }

  // member <name> <method|propget|propput> [id <number>] [returns <type>]
  TypeMember readMember(const Entry& entry) {
    if (entry.args.size() < 2) fail(entry, "a member has a name and a kind");
    TypeMember member;
    member.name = entry.args[0];
    const std::string& kind = entry.args[1];
    if (kind == "method") member.kind = MemberKind::Method;
    else if (kind == "propget")
      member.kind = MemberKind::PropertyGet;
    else if (kind == "propput")
      member.kind = MemberKind::PropertyPut;
    else
      fail(entry, "unknown member kind \"" + kind + "\"");
    for (size_t i = 2; i < entry.args.size(); i += 2) {
      if (i + 1 >= entry.args.size()) fail(entry, "\"" + entry.args[i] + "\" without a value");
      if (entry.args[i] == "id") member.dispId = static_cast<int32_t>(numberOf(entry, entry.args[i + 1]));
      else if (entry.args[i] == "returns")
        member.returns = entry.args[i + 1];
      else
        fail(entry, "unknown member attribute \"" + entry.args[i] + "\"");
    }
    dispatch(entry, {{"param", [&](const Entry& e) { member.params.push_back(readParam(e)); }}});
    return member;
  }

  // param <name> <type> in [out] [optional]
  TypeParam readParam(const Entry& entry) {
    if (entry.args.size() < 3) fail(entry, "a parameter has a name, a type and a direction");
    TypeParam param{entry.args[0], entry.args[1], false, false, false};
    for (size_t i = 2; i < entry.args.size(); ++i) {
      const std::string& flag = entry.args[i];
      if (flag == "in") param.in = true;
      else if (flag == "out")
        param.out = true;
      else if (flag == "optional")
        param.optional = true;
      else
        fail(entry, "unknown parameter flag \"" + flag + "\"");
    }
    return param;
  }

  TypeClass readClass(const Entry& entry) {
    TypeClass result;
    result.name = single(entry);
    dispatch(entry, {
                        {"uuid", [&](const Entry& e) { result.uuid = guidOf(e); }},
                        {"helpstring", [&](const Entry& e) { result.helpString = single(e); }},
                        {"instancing",
                         [&](const Entry& e) {
                           const std::string& instancing = single(e);
                           if (instancing == "creatable") result.instancing = Instancing::Creatable;
                           else if (instancing == "public-not-creatable")
                             result.instancing = Instancing::PublicNotCreatable;
                           else
                             fail(e, "unknown instancing \"" + instancing + "\"");
                         }},
                        {"default", [&](const Entry& e) { result.defaultInterface = single(e); }},
                        {"implements", [&](const Entry& e) { result.implements.push_back(single(e)); }},
                    });
    return result;
  }

  TypeRecord readRecord(const Entry& entry) {
    TypeRecord record;
    record.name = single(entry);
    dispatch(entry, {
                        {"uuid", [&](const Entry& e) { record.uuid = guidOf(e); }},
                        {"helpstring", [&](const Entry& e) { record.helpString = single(e); }},
                        {"size", [&](const Entry& e) { record.size = numberOf(e, single(e)); }},
                        {"alignment", [&](const Entry& e) { record.alignment = numberOf(e, single(e)); }},
                        {"field", [&](const Entry& e) { record.fields.push_back(readField(e)); }},
                    });
    return record;
  }

  // field <name> <type> offset <bytes> size <bytes>
  TypeField readField(const Entry& entry) {
    expectArgs(entry, 6);
    if (entry.args[2] != "offset" || entry.args[4] != "size") fail(entry, "a field gives its offset and size");
    return TypeField{entry.args[0], entry.args[1], numberOf(entry, entry.args[3]), numberOf(entry, entry.args[5])};
  }

  VersionInformation readVersionInformation(const Entry& entry, VersionInformation info) {
    expectArgs(entry, 0);
    dispatch(entry,
             {
                 {"fileversion", [&](const Entry& e) { info.fileVersion = single(e); }},
                 {"productversion", [&](const Entry& e) { info.productVersion = single(e); }},
                 {"language", [&](const Entry& e) { info.language = static_cast<uint16_t>(numberOf(e, single(e))); }},
                 {"codepage", [&](const Entry& e) { info.codePage = static_cast<uint16_t>(numberOf(e, single(e))); }},
                 {"string",
                  [&](const Entry& e) {
                    expectArgs(e, 2);
                    info.strings.emplace_back(e.args[0], e.args[1]);
                  }},
             });
    return info;
  }

  std::string_view origin_;
};

}  // namespace

TypeLibrary parseTypeLibrary(std::string_view text, std::string_view origin) {
  return Reader(origin).read(typelib::parseEntries(text, origin));
}

}  // namespace k58627
