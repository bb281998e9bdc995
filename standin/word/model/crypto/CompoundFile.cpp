// Compound files through libgsf: GsfInfileMSOle reads one from memory,
// GsfOutfileMSOle writes one into memory.
#include "standin/word/model/crypto/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <map>
#include <memory>
#include <mutex>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

std::string takeMessage(GError* error, const char* otherwise) {
  std::string message = error && error->message ? error->message : otherwise;
  if (error) g_error_free(error);
  return message;
}

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> names;
  std::size_t from = 0;
  for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', from)) {
    names.push_back(path.substr(from, at - from));
    from = at + 1;
  }
  names.push_back(path.substr(from));
  return names;
}

void ignoreMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// libgsf reports a damaged compound file through its return values, and also
// logs a GLib "critical" for each check that fails on the way; those would
// only clutter the output of a read that already fails with a clear error.
void quietLibgsf() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* domain : {"libgsf", "libgsf:msole"}) {
      g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), ignoreMessage, nullptr);
    }
  });
}

}  // namespace

bool looksLikeCompoundFile(std::string_view content) { return content.substr(0, kSignature.size()) == kSignature; }

struct CompoundFileReader::Handles {
  Owned<GsfInput> input;
  Owned<GsfInfile> file;
};

CompoundFileReader::CompoundFileReader(std::string_view content) : handles_(new Handles), contentSize_(content.size()) {
  quietLibgsf();
  handles_->input.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(content.data()),
                                             static_cast<gsf_off_t>(content.size()), FALSE));
  GError* error = nullptr;
  if (handles_->input) handles_->file.reset(gsf_infile_msole_new(handles_->input.get(), &error));
  if (!handles_->file) {
    const std::string message = takeMessage(error, "it is not a compound file");
    delete handles_;
    throw ModelError("the compound file cannot be read: " + message);
  }
}

CompoundFileReader::~CompoundFileReader() { delete handles_; }

bool CompoundFileReader::has(const std::string& path) const {
  Owned<GsfInput> child;
  GsfInfile* parent = handles_->file.get();
  for (const auto& name : splitPath(path)) {
    if (!parent) return false;
    child.reset(gsf_infile_child_by_name(parent, name.c_str()));
    if (!child) return false;
    parent = GSF_IS_INFILE(child.get()) ? GSF_INFILE(child.get()) : nullptr;
  }
  return true;
}

std::optional<std::string> CompoundFileReader::stream(const std::string& path) const {
  std::vector<Owned<GsfInput>> chain;
  GsfInfile* parent = handles_->file.get();
  for (const auto& name : splitPath(path)) {
    if (!parent) return std::nullopt;
    chain.emplace_back(gsf_infile_child_by_name(parent, name.c_str()));
    if (!chain.back()) return std::nullopt;
    parent = GSF_IS_INFILE(chain.back().get()) ? GSF_INFILE(chain.back().get()) : nullptr;
  }
  GsfInput* input = chain.back().get();
  if (GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) > 0) return std::nullopt;
  const gsf_off_t size = gsf_input_size(input);
  // A stream of the file is never larger than the file.
  if (size < 0 || static_cast<std::uint64_t>(size) > contentSize_) {
    throw ModelError("the compound file's stream \"" + path + "\" claims more bytes than the file holds");
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  constexpr std::size_t kChunk = 64 * 1024;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t count = std::min(kChunk, bytes.size() - at);
    if (!gsf_input_read(input, count, reinterpret_cast<guint8*>(bytes.data() + at))) {
      throw ModelError("the compound file's stream \"" + path + "\" is truncated");
    }
    at += count;
  }
  return bytes;
}

std::string writeCompoundFile(const std::vector<CompoundStream>& streams) {
  Owned<GsfOutput> memory(gsf_output_memory_new());
  Owned<GsfOutfile> root(gsf_outfile_msole_new(memory.get()));
  if (!root) throw ModelError("the compound file could not be made");
  // Storages by path, made when first named and closed after every stream.
  std::map<std::string, Owned<GsfOutfile>> storages;
  std::vector<std::string> order;
  bool written = true;
  for (const auto& stream : streams) {
    const auto names = splitPath(stream.path);
    GsfOutfile* parent = root.get();
    std::string prefix;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      prefix += names[i] + "/";
      auto& storage = storages[prefix];
      if (!storage) {
        storage.reset(GSF_OUTFILE(gsf_outfile_new_child(parent, names[i].c_str(), TRUE)));
        order.push_back(prefix);
      }
      parent = storage.get();
    }
    Owned<GsfOutput> child(gsf_outfile_new_child(parent, names.back().c_str(), FALSE));
    written =
        written && child &&
        gsf_output_write(child.get(), stream.bytes.size(), reinterpret_cast<const guint8*>(stream.bytes.data())) &&
        gsf_output_close(child.get());
  }
  // Inner storages first.
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    written = gsf_output_close(GSF_OUTPUT(storages[*at].get())) && written;
  }
  written = gsf_output_close(GSF_OUTPUT(root.get())) && written;
  if (!written) throw ModelError("the compound file could not be written");
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(gsf_output_size(memory.get())));
}

}  // namespace k58627::standin::word
