#pragma once
// StandInStage: the Stage of the stand-in platform: a stand-in desktop in a
// fresh temporary folder of its own (removed with the stage), with the word
// processor and the spreadsheet registered and nothing running.

#include <memory>
#include <string>

#include "player/Stage.h"

namespace k58627::standin {
class Desktop;
class DesktopTrace;
}  // namespace k58627::standin

namespace k58627::player {

class StandInStage : public Stage {
 public:
  // Throws ScriptError when the desktop cannot be made.
  StandInStage();
  ~StandInStage() override;

  std::shared_ptr<Platform> platform() override;
  DispatchPtr runningWord() override;
  void kill(const DispatchPtr& application) override;
  void hide(const DispatchPtr& application) override;
  void openDialog(const DispatchPtr& application, const std::string& title) override;
  void setClosePrompt(const DispatchPtr& application, ClosePrompt answer) override;
  void showBalloon(int32_t children) override;
  DispatchPtr startExcel(const std::optional<std::string>& workbook) override;
  void registerComponent(const std::function<void()>& registration) override;
  bool writeDocumentState(const DispatchPtr& document, const std::string& path, bool asPackage) override;
  bool fileExists(const std::string& path) override;
  void makeReadOnly(const std::string& path) override;
  bool isReadOnly(const std::string& path) override;
  void setTracing(bool on) override;
  std::vector<std::string> takeTrace() override;

  const std::shared_ptr<standin::Desktop>& desktop() const { return desktop_; }

 private:
  std::string root_;
  std::shared_ptr<standin::Desktop> desktop_;
  std::unique_ptr<standin::DesktopTrace> trace_;
};

}  // namespace k58627::player
