#pragma once
// RegistryStore: a tree of keys with string values, kept in a JSON file.
// Key paths are separated by a backslash ("CLSID\{...}\InprocServer32"); empty
// components are ignored, so "" names the root. Key and value names ignore
// case and keep the case they were created with; the value name "" is the
// key's default value. Every change is written to the file at once (through a
// temporary file renamed over it, so the file is never half-written), unless
// they are made inside asOneWrite: then they are written once, at its end.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace k58627::standin {

class RegistryStore {
 public:
  // A store backed by the file; loads it when it exists. Fails with an
  // AutomationError (75) naming the file when it cannot be read or parsed.
  explicit RegistryStore(std::string file);

  const std::string& file() const { return file_; }

  void setValue(const std::string& key, const std::string& valueName, const std::string& data);
  std::optional<std::string> queryValue(const std::string& key, const std::string& valueName) const;
  bool keyExists(const std::string& key) const;
  std::vector<std::string> enumKeys(const std::string& key) const;
  // Deletes the key with its values and sub-keys; the root itself cannot be deleted.
  void deleteTree(const std::string& key);

  // Runs changes, keeping what they change in memory, and writes the file once
  // at the end, also when they fail (a registration writes its dozens of
  // values as one update). Nested calls write at the end of the outermost.
  void asOneWrite(const std::function<void()>& changes);

 private:
  friend struct RegistryJson;  // reads and writes the tree as JSON
  struct Named {
    std::string name;  // as created
    std::string data;
  };
  struct Key {
    std::string name;                     // as created
    std::map<std::string, Named> values;  // by lowered name
    std::map<std::string, Key> keys;      // by lowered name
  };

  const Key* findKey(const std::string& path) const;
  void load();
  // Writes the file now, or at the end of asOneWrite.
  void changed();
  void writeUnsaved();
  void save() const;

  std::string file_;
  Key root_;
  int openWrites_ = 0;
  bool unsaved_ = false;
};

}  // namespace k58627::standin
