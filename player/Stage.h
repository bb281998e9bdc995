#pragma once
// Stage: what the player needs of the platform under the host besides the
// module: the platform itself, the word processor instances, the learner's
// means of acting on the desktop (a dialog, a balloon, a hidden or ended
// instance, a read-only file), and the trace of automation calls. The
// stand-in desktop provides one (StandInStage); tests may provide their own.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "automation/Platform.h"

namespace k58627::player {

enum class ClosePrompt { Save, Discard, Cancel };

class Stage {
 public:
  virtual ~Stage();

  virtual std::shared_ptr<Platform> platform() = 0;
  // The running word processor the learner works in when the host holds
  // none: the earliest running instance; null when none runs.
  virtual DispatchPtr runningWord() = 0;

  // Learner and desktop actions. Each throws ScriptError when the object given
  // is not an instance of the stand-in application it must be.
  virtual void kill(const DispatchPtr& application) = 0;
  virtual void hide(const DispatchPtr& application) = 0;
  virtual void openDialog(const DispatchPtr& application, const std::string& title) = 0;
  virtual void setClosePrompt(const DispatchPtr& application, ClosePrompt answer) = 0;
  // A balloon window on the desktop with that many child windows.
  virtual void showBalloon(int32_t children) = 0;
  // A new spreadsheet instance, with the workbook at that path open when given.
  virtual DispatchPtr startExcel(const std::optional<std::string>& workbook) = 0;

  // How long a window expectation may wait for the windows to reach the state
  // it expects: nothing on the stand-in desktop, whose windows change within
  // the call that changes them; a while where they belong to other processes
  // and follow keystrokes asynchronously (real windows on Windows).
  virtual std::chrono::milliseconds windowSettleTime() const { return std::chrono::milliseconds(0); }

  // Runs a component's registration (its registry writes) as one update of
  // the platform's registry, where the platform can batch them.
  virtual void registerComponent(const std::function<void()>& registration) { registration(); }

  // Writes the current state of an open document of the word processor (its
  // content as the learner left it, saved or not) to path: in the format its
  // file is in, or as an Office Open XML package when asPackage. The document
  // is left as it was: its name, its file and whether it is saved. False where
  // the stage cannot (its documents live in another process); throws
  // ScriptError when the document cannot be written so.
  virtual bool writeDocumentState(const DispatchPtr& document, const std::string& path, bool asPackage);

  // Files, with the platform's case rule.
  virtual bool fileExists(const std::string& path) = 0;
  virtual void makeReadOnly(const std::string& path) = 0;
  virtual bool isReadOnly(const std::string& path) = 0;

  // The automation calls made on the stand-in's objects since the last call
  // to takeTrace, one line each, while tracing is on.
  virtual void setTracing(bool on) = 0;
  virtual std::vector<std::string> takeTrace() = 0;
};

}  // namespace k58627::player
