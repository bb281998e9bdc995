#pragma once
// A desktop on a fresh temporary root folder, removed after the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "standin/desktop/Desktop.h"
#include "support/TempFolder.h"

namespace k58627::standin::testing {

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop_ = Desktop::create(root_ + "/desktop"); }
  // The desktop goes first; the folder goes with the fixture.
  void TearDown() override { desktop_.reset(); }

  // A path under the temporary folder ("a/b.doc" -> "/tmp/.../a/b.doc").
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }
  void writeFile(const std::string& relative, const std::string& content = "x") const {
    std::filesystem::create_directories(std::filesystem::path(at(relative)).parent_path());
    std::ofstream(at(relative)) << content;
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(at(relative)); }
  std::string readFile(const std::string& relative) const {
    std::ifstream in(at(relative));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  WindowHandle topWindow(std::string className, std::string caption, WindowHandle owner = 0, int32_t exStyle = 0,
                         bool visible = true) {
    WindowSpec wanted;
    wanted.className = std::move(className);
    wanted.caption = std::move(caption);
    wanted.owner = owner;
    wanted.exStyle = exStyle;
    wanted.visible = visible;
    return desktop_->createWindow(std::move(wanted));
  }
  WindowHandle dialog(WindowHandle owner, std::string caption) {
    return topWindow("bosa_sdm_Microsoft Word 11.0", std::move(caption), owner, win::kWsExDlgModalFrame);
  }
  WindowHandle childWindow(WindowHandle parent, std::string className) {
    WindowSpec wanted;
    wanted.className = std::move(className);
    wanted.parent = parent;
    return desktop_->createWindow(std::move(wanted));
  }

  k58627::testing::TempFolder folder_{"k58627-desktop"};
  const std::string root_ = folder_.path();
  std::shared_ptr<Desktop> desktop_;
};

}  // namespace k58627::standin::testing
