// The automation members of the word processor's Application object.
#include <filesystem>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "standin/desktop/FolderForm.h"
#include "standin/word/ApplicationParts.h"
#include "standin/word/Parts.h"
#include "standin/word/SelectionObject.h"
#include "standin/word/WindowObjects.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

using A = WordApplication;

int32_t stateNumber(WindowState state) {
  switch (state) {
    case WindowState::Normal:
      return 0;
    case WindowState::Maximized:
      return 1;
    case WindowState::Minimized:
      return 2;
  }
  return 0;
}

WindowState stateOf(int32_t number) {
  switch (number) {
    case 0:
      return WindowState::Normal;
    case 1:
      return WindowState::Maximized;
    case 2:
      return WindowState::Minimized;
    default:
      throw wordError(errnum::ValueOutOfRange, "Value out of range");
  }
}

// The file-open folder is kept in the file system's own form, as the word
// processor reports it.
void changeFileOpenDirectory(A& a, const std::string& folder) {
  ResolvedPath resolved = a.desktop()->resolveEntry(folderInSystemForm(folder));
  if (folder.empty() || !resolved.isFolder()) {
    throw wordError(errnum::BadFolder, "The folder does not exist. (" + folder + ")");
  }
  a.setDefaultFilePath(14, std::move(resolved.path));
}

}  // namespace

template <class Part>
std::shared_ptr<AppObject> WordApplication::part(int number) {
  return parts_.get(number,
                    [&]() -> std::shared_ptr<AppObject> { return std::make_shared<Part>(session(), shared()); });
}

// The view state of the main window stands for the application's WindowState.
int32_t applicationWindowState(const WordApplication& app) {
  const WindowInfo* info = app.desktop()->window(app.mainWindow());
  return info ? stateNumber(info->state) : 0;
}

void setApplicationWindowState(const WordApplication& app, int32_t state) {
  app.desktop()->setWindowState(app.mainWindow(), stateOf(state));
}

const MemberTable& WordApplication::memberTable() {
  static const MemberTable table =
      Members<A>()
          .prop("Application", [](A& a, Params&) { return Variant(a.shared()); })
          .prop("Name", [](A&, Params&) { return Variant(kApplicationTitle); })
          .prop("Version", [](A&, Params&) { return Variant("11.0"); })
          .prop("PathSeparator", [](A&, Params&) { return Variant(std::string(kPathSeparator)); })
          .param("Documents", {"Index"},
                 [](A& a, Params& p) { return partOrItem(a.part<DocumentsObject>(kPartDocuments), p); })
          .param("Windows", {"Index"},
                 [](A& a, Params& p) { return partOrItem(a.part<WindowsObject>(kPartWindows), p); })
          .prop("ActiveDocument", [](A& a, Params&) { return Variant(a.requireActiveDocument()); })
          .prop("ActiveWindow", [](A& a, Params&) { return Variant(a.requireActiveWindow()); })
          .prop("Selection",
                [](A& a, Params&) {
                  a.requireActiveDocument();
                  return Variant(a.part<SelectionObject>(kPartSelection));
                })
          .param("AddIns", {"Index"}, [](A& a, Params& p) { return partOrItem(a.part<AddInsObject>(kPartAddIns), p); })
          .param("CommandBars", {"Index"},
                 [](A& a, Params& p) { return partOrItem(a.part<CommandBarsObject>(kPartCommandBars), p); })
          .param("Dialogs", {"Index"},
                 [](A& a, Params& p) { return partOrItem(a.part<DialogsObject>(kPartDialogs), p); })
          .prop("Options", [](A& a, Params&) { return Variant(a.part<OptionsObject>(kPartOptions)); })
          .prop(
              "Visible",
              [](A& a, Params&) {
                const WindowInfo* info = a.desktop()->window(a.mainWindow());
                return Variant(info != nullptr && info->visible);
              },
              [](A& a, Params& p) { a.desktop()->setVisible(a.mainWindow(), p.value().toBool()); })
          .prop(
              "WindowState", [](A& a, Params&) { return Variant(applicationWindowState(a)); },
              [](A& a, Params& p) { setApplicationWindowState(a, p.value().toInt32()); })
          .prop(
              "DisplayStatusBar", [](A& a, Params&) { return Variant(a.displayStatusBar); },
              [](A& a, Params& p) { a.displayStatusBar = p.value().toBool(); })
          .prop(
              "ShowStartupDialog", [](A& a, Params&) { return Variant(a.showStartupDialog); },
              [](A& a, Params& p) { a.showStartupDialog = p.value().toBool(); })
          .method("ChangeFileOpenDirectory", {"Path"},
                  [](A& a, Params& p) {
                    changeFileOpenDirectory(a, p.required(0).toString());
                    return Variant();
                  })
          .prop(
              "UserName", [](A& a, Params&) { return Variant(a.userName()); },
              [](A& a, Params& p) { a.setUserName(p.value().toString()); })
          .prop("Caption",
                [](A& a, Params&) {
                  const WindowInfo* info = a.desktop()->window(a.mainWindow());
                  return Variant(info ? info->caption : std::string());
                })
          .method("Quit", {"SaveChanges", "OriginalFormat", "RouteDocument"},
                  [](A& a, Params& p) {
                    a.quit(saveChoiceArgument(p, 0));
                    return Variant();
                  })
          .byDefault("Name")
          .build();
  return table;
}

}  // namespace k58627::standin::word
