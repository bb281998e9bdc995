#pragma once
// ComStage: the Stage of the Windows build. The word processor and the
// spreadsheet application are stand-in servers in processes of their own,
// reached through COM; the platform is the real one (user32, ole32...). The
// learner's desktop actions go to the server that serves the application
// (StandInServers.h); balloons are real windows of this process; files are
// the real file system's. The trace is the servers' own (ServerTrace): the
// calls are made in their processes.

#include <vector>

#include "player/Stage.h"
#include "win32/player/ServerTrace.h"

#include <windows.h>

namespace k58627::win32 {

class ComStage : public player::Stage {
 public:
  explicit ComStage(std::shared_ptr<Platform> platform);
  // Every stand-in server still running ends with the stage, as when the
  // session closes; the balloons vanish.
  ~ComStage() override;

  std::shared_ptr<Platform> platform() override { return platform_; }
  DispatchPtr runningWord() override;
  void kill(const DispatchPtr& application) override;
  void hide(const DispatchPtr& application) override;
  void openDialog(const DispatchPtr& application, const std::string& title) override;
  void setClosePrompt(const DispatchPtr& application, player::ClosePrompt answer) override;
  void showBalloon(int32_t children) override;
  DispatchPtr startExcel(const std::optional<std::string>& workbook) override;
  bool fileExists(const std::string& path) override;
  void makeReadOnly(const std::string& path) override;
  bool isReadOnly(const std::string& path) override;
  // The servers' real windows follow keystrokes and commands asynchronously.
  std::chrono::milliseconds windowSettleTime() const override { return std::chrono::milliseconds(2000); }
  void setTracing(bool on) override { trace_.setTracing(on); }
  std::vector<std::string> takeTrace() override { return trace_.take(); }

 private:
  DWORD serverOf(const DispatchPtr& application) const;
  void command(const DispatchPtr& application, const std::string& text);

  std::shared_ptr<Platform> platform_;
  std::vector<HWND> balloons_;
  ServerTrace trace_;
};

}  // namespace k58627::win32
