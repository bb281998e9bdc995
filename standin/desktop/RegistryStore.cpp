#include "standin/desktop/RegistryStore.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "automation/AutomationError.h"
#include "automation/ScopeExit.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"

namespace k58627::standin {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "k58627-registry";
constexpr int kVersion = 1;

std::vector<std::string> splitKeyPath(const std::string& path) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

AutomationError fileError(const std::string& file, const std::string& problem) {
  return AutomationError(errc::PathFileAccess, {}, "Registry file " + file + ": " + problem);
}

}  // namespace

// The file keeps one node per key: {"name", "values": {name: data}, "keys": [node...]}.
struct RegistryJson {
  using Key = RegistryStore::Key;
  // Each node is built in place and each subkey's node moved into it (a
  // braced list would copy every subtree once more at every level above it).
  static json toJson(const Key& key) {
    json node = json::object();
    node["name"] = key.name;
    json& values = node["values"] = json::object();
    for (const auto& [lower, value] : key.values) values[value.name] = value.data;
    json& keys = node["keys"] = json::array();
    for (const auto& [lower, sub] : key.keys) keys.push_back(toJson(sub));
    return node;
  }

  static void fromJson(const json& node, Key& key) {
    key.name = node.at("name").get<std::string>();
    for (const auto& [name, data] : node.at("values").items()) {
      key.values[lowerText(name)] = {name, data.get<std::string>()};
    }
    for (const json& sub : node.at("keys")) {
      Key child;
      fromJson(sub, child);
      std::string lower = lowerText(child.name);
      key.keys[lower] = std::move(child);
    }
  }
};

RegistryStore::RegistryStore(std::string file) : file_(std::move(file)) { load(); }

void RegistryStore::load() {
  std::error_code error;
  if (!std::filesystem::exists(pathFromUtf8(file_), error)) return;
  std::ifstream in(pathFromUtf8(file_), std::ios::binary);
  if (!in) throw fileError(file_, "cannot be read");
  try {
    json document = json::parse(in);
    if (document.at("format").get<std::string>() != kFormat || document.at("version").get<int>() != kVersion) {
      throw fileError(file_, "not a registry file of this version");
    }
    RegistryJson::fromJson(document.at("root"), root_);
  } catch (const json::exception& problem) {
    throw fileError(file_, std::string("malformed (") + problem.what() + ")");
  }
}

void RegistryStore::asOneWrite(const std::function<void()>& changes) {
  ++openWrites_;
  const ScopeExit closeWrite([this] {
    --openWrites_;
    writeUnsaved();
  });
  changes();
}

void RegistryStore::changed() {
  unsaved_ = true;
  writeUnsaved();
}

void RegistryStore::writeUnsaved() {
  if (openWrites_ > 0 || !unsaved_) return;
  save();
  unsaved_ = false;
}

void RegistryStore::save() const {
  json document = {{"format", kFormat}, {"version", kVersion}};
  document["root"] = RegistryJson::toJson(root_);
  std::string temporary = file_ + ".tmp";
  {
    std::ofstream out(pathFromUtf8(temporary), std::ios::binary | std::ios::trunc);
    out << document.dump(2) << '\n';
    if (!out.flush()) throw fileError(file_, "cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(pathFromUtf8(temporary), pathFromUtf8(file_), error);
  if (error) throw fileError(file_, "cannot be written (" + error.message() + ")");
}

const RegistryStore::Key* RegistryStore::findKey(const std::string& path) const {
  const Key* key = &root_;
  for (const std::string& name : splitKeyPath(path)) {
    auto it = key->keys.find(lowerText(name));
    if (it == key->keys.end()) return nullptr;
    key = &it->second;
  }
  return key;
}

void RegistryStore::setValue(const std::string& path, const std::string& valueName, const std::string& data) {
  Key* key = &root_;
  for (const std::string& name : splitKeyPath(path)) {
    Key& sub = key->keys[lowerText(name)];
    if (sub.name.empty()) sub.name = name;
    key = &sub;
  }
  Named& value = key->values[lowerText(valueName)];
  if (value.name.empty()) value.name = valueName;
  value.data = data;
  changed();
}

std::optional<std::string> RegistryStore::queryValue(const std::string& path, const std::string& valueName) const {
  const Key* key = findKey(path);
  if (key == nullptr) return std::nullopt;
  auto it = key->values.find(lowerText(valueName));
  if (it == key->values.end()) return std::nullopt;
  return it->second.data;
}

bool RegistryStore::keyExists(const std::string& path) const { return findKey(path) != nullptr; }

std::vector<std::string> RegistryStore::enumKeys(const std::string& path) const {
  std::vector<std::string> names;
  if (const Key* key = findKey(path)) {
    for (const auto& [lower, sub] : key->keys) names.push_back(sub.name);
  }
  return names;
}

void RegistryStore::deleteTree(const std::string& path) {
  std::vector<std::string> names = splitKeyPath(path);
  if (names.empty()) return;
  std::string last = lowerText(names.back());
  names.pop_back();
  Key* parent = &root_;
  for (const std::string& name : names) {
    auto it = parent->keys.find(lowerText(name));
    if (it == parent->keys.end()) return;
    parent = &it->second;
  }
  if (parent->keys.erase(last) != 0) changed();
}

}  // namespace k58627::standin
