#pragma once
// StandInSession: what a host sets up before it drives the module: a stand-in
// desktop (the word processor and the spreadsheet registered, nothing running)
// in a fresh temporary folder, and a working folder in it where the course
// files of an exercise are delivered under the names the host uses.
//
//   StandInSession session;
//   session.deliverCourseFiles(701);            // 15862701.doc, 05862701.doc
//   HostCalls host(session.desktop);
//   host.initQuestion(701, session.workingFolder);
//
// Everything is removed with the session. Header-only, so that any test folder
// can use it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "standin/StandIn.h"
#include "standin/desktop/CallMonitor.h"
#include "standin/desktop/Desktop.h"
#include "support/TempFolder.h"

namespace k58627::testing {

class StandInSession {
 public:
  StandInSession()
      : root(temp_.path() + "/"), workingFolder(root + "Travail/"), desktop(standin::makeStandIn(root + "bureau")) {
    std::filesystem::create_directories(workingFolder);
    desktop->monitor()->setRecording(true);
    // A close-down that asks one window again and again fails at once.
    desktop->limitCloseRequests(kMostCloseRequests);
  }

  static constexpr size_t kMostCloseRequests = 20;

  // The folder of the course files delivered with the chapter.
  static std::string courseFolder() { return std::string(K58627_SOURCE_DIR) + "/course/"; }

  // Copies the exercise's course files (a digit, "5862", the number, any extension)
  // into the working folder; returns their names, sorted.
  std::vector<std::string> deliverCourseFiles(int numero) const {
    const std::regex name("[01]5862" + std::to_string(numero) + "\\..+");
    std::vector<std::string> delivered;
    for (const auto& entry : std::filesystem::directory_iterator(courseFolder())) {
      const std::string file = entry.path().filename().string();
      if (!std::regex_match(file, name)) continue;
      std::filesystem::copy_file(entry.path(), workingFolder + file, std::filesystem::copy_options::overwrite_existing);
      delivered.push_back(file);
    }
    std::sort(delivered.begin(), delivered.end());
    return delivered;
  }

  // A file of the working folder.
  std::string working(const std::string& name) const { return workingFolder + name; }
  // Whether a file or folder exists on disk under exactly that path.
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }

  // The recorded automation calls as "Object.Member(args) -> ok", keeping those whose
  // member is one of the names given (all of them when none is given).
  std::vector<std::string> trace(const std::vector<std::string>& members = {}) const {
    std::vector<std::string> lines;
    for (const CallRecord& call : desktop->monitor()->calls()) {
      if (!members.empty() && std::find(members.begin(), members.end(), call.member) == members.end()) continue;
      lines.push_back(call.toString());
    }
    return lines;
  }
  void clearTrace() const { desktop->monitor()->clearCalls(); }

 private:
  TempFolder temp_;

 public:
  const std::string root;           // the session's folder, with a trailing separator
  const std::string workingFolder;  // root & "Travail/": the host's working folder
  const std::shared_ptr<standin::Desktop> desktop;
};

}  // namespace k58627::testing
