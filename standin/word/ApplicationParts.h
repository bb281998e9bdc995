#pragma once
// The application-wide collections and settings objects of the word processor:
// "Documents", "Options", "CommandBars" with "CommandBar", "AddIns" with
// "AddIn", "Dialogs" with "Dialog". Each is made once per instance.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "standin/word/AppObject.h"

namespace k58627::standin::word {

class WordApplication;

// The base of the objects that belong to the application itself.
class ApplicationPart : public AppObject {
 public:
  ApplicationPart(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app);
  // The application; 462 once it is gone.
  WordApplication& app() const;

 private:
  std::weak_ptr<WordApplication> app_;
};

class DocumentsObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ApplicationPart::ApplicationPart;
  std::string className() const override { return "Documents"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

class OptionsObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ApplicationPart::ApplicationPart;
  std::string className() const override { return "Options"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

// One command bar: a toolbar or the task pane.
struct CommandBarState {
  std::string name;
  bool enabled = true;
  int32_t position = 1;  // 0 left, 1 top, 2 right, 3 bottom, 4 floating
  bool visible = false;
};

class CommandBarObject;

class CommandBarsObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  CommandBarsObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app);
  std::string className() const override { return "CommandBars"; }
  bool displayTooltips = true;

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::shared_ptr<CommandBarObject> bar(size_t index);
  std::vector<std::shared_ptr<CommandBarState>> bars_;
  std::map<size_t, std::shared_ptr<CommandBarObject>> objects_;
};

class CommandBarObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  CommandBarObject(std::shared_ptr<AppSession> session, std::shared_ptr<CommandBarState> state, size_t index);
  std::string className() const override { return "CommandBar"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::shared_ptr<CommandBarState> state_;
  size_t index_;
};

class AddInObject;

class AddInsObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ApplicationPart::ApplicationPart;
  std::string className() const override { return "AddIns"; }
  std::shared_ptr<AddInObject> addIn(const std::string& fullName);

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::map<std::string, std::shared_ptr<AddInObject>> objects_;
};

class AddInObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  AddInObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app, std::string fullName);
  std::string className() const override { return "AddIn"; }
  bool installed = true;

 protected:
  const MemberTable& members() const override { return memberTable(); }
  void checkUsable() const override;

 private:
  std::string fullName_;
};

class DialogObject;

class DialogsObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ApplicationPart::ApplicationPart;
  std::string className() const override { return "Dialogs"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::map<int32_t, std::shared_ptr<DialogObject>> objects_;
};

// A built-in dialog box: Display and Show open it as a modal dialog of the
// instance and return at once; the instance is busy until it is closed.
class DialogObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  DialogObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app, int32_t type);
  std::string className() const override { return "Dialog"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  int32_t type_;
};

// The title of a built-in dialog box by its number (80 "Open", 84 "Save As"...).
std::string dialogTitle(int32_t type);

}  // namespace k58627::standin::word
