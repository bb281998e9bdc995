#pragma once
// Small stand-ins for the player's tests of the session language: an
// automation object with the shapes of member a word processor has, a module
// that records the host's calls and answers with a verdict set by the test,
// and a stage around them.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/DispatchObject.h"
#include "host/AbstractModule.h"
#include "player/Host.h"
#include "player/Stage.h"

namespace k58627::testing {

// An application-like object: Name (read-write), Items(i) with a Value each,
// Options.DefaultFilePath(kind) (read-write), GoTo(What, Which, Count, Name)
// which returns what it got, and Fail, which fails like a missing member.
class FakeWord : public DispatchObject {
 public:
  struct Item : DispatchObject {
    Variant value = Variant(false);
    std::string className() const override { return "Item"; }
    const MemberTable& members() const override {
      static const MemberTable table =
          Members<Item>()
              .prop(
                  "Value", [](Item& i, Params&) { return i.value; }, [](Item& i, Params& p) { i.value = p.value(); })
              .byDefault("Value")
              .build();
      return table;
    }
  };

  FakeWord() {
    for (int i = 0; i < 3; ++i) items.push_back(std::make_shared<Item>());
  }
  std::string name = "Microsoft Word";
  std::vector<std::shared_ptr<Item>> items;
  std::map<int32_t, std::string> paths;
  std::string lastGoTo;

  std::string className() const override { return "Application"; }
  const MemberTable& members() const override {
    static const MemberTable table =
        Members<FakeWord>()
            .prop(
                "Name", [](FakeWord& w, Params&) { return Variant(w.name); },
                [](FakeWord& w, Params& p) { w.name = p.value().toString(); })
            .param("Items", {"Index"},
                   [](FakeWord& w, Params& p) {
                     int32_t i = p.required(0).toInt32();
                     if (i < 1 || i > static_cast<int32_t>(w.items.size()))
                       throw AutomationError(5941, "Microsoft Word",
                                             "The requested member of the collection does not exist.");
                     return Variant(w.items[static_cast<size_t>(i - 1)]);
                   })
            .param(
                "DefaultFilePath", {"Path"},
                [](FakeWord& w, Params& p) { return Variant(w.paths[p.required(0).toInt32()]); },
                [](FakeWord& w, Params& p) { w.paths[p.required(0).toInt32()] = p.value().toString(); })
            .method("GoTo", {"What", "Which", "Count", "Name"},
                    [](FakeWord& w, Params& p) {
                      w.lastGoTo = p[0].debugString() + "|" + p[1].debugString() + "|" + p[3].debugString();
                      return Variant(w.lastGoTo);
                    })
            .method("Fail", {},
                    [](FakeWord&, Params&) -> Variant {
                      throw AutomationError(438, "Microsoft Word", "Object doesn't support this property or method");
                    })
            .build();
    return table;
  }
};

// A module that records the host's calls ("InitQuestion 701 <folder> app=Nothing handle=-1")
// and answers TestePoint with the verdict the test set.
class FakeModule : public socle::AbstractModule {
 public:
  std::shared_ptr<FakeWord> word = std::make_shared<FakeWord>();
  std::vector<std::string> calls;
  std::string cause = "A";
  bool general = false;
  bool questionCurrent = false;

  bool BravoNuance() override { return false; }
  std::shared_ptr<socle::ComplementInfo> Complement() override { return nullptr; }
  std::string CauseErreur() override {
    if (!questionCurrent) throw AutomationError::standard(errc::ObjectVariableNotSet, "K58627");
    return cause;
  }
  bool ErreurGenerale() override { return general; }
  void Fermer() override {
    calls.push_back("Fermer");
    questionCurrent = false;
  }
  void InitQuestion(int32_t q, const std::string& folder, DispatchPtr& app, int32_t& handle,
                    const Variant& models) override {
    calls.push_back("InitQuestion " + std::to_string(q) + " " + folder + " app=" + Variant(app).debugString() +
                    " handle=" + std::to_string(handle) + " models=" + models.debugString());
    if (q < 701 || q > 716) throw AutomationError(91, "DLL K58627 - CLASSE Module", "Object variable not set");
    if (!app) app = word;
    handle = 42;
    questionCurrent = true;
  }
  void Quitter(DispatchPtr& app, int32_t& handle) override {
    calls.push_back("Quitter app=" + Variant(app).debugString() + " handle=" + std::to_string(handle));
    app = nullptr;
    handle = 0;
    questionCurrent = false;
  }
  void TestePoint() override { calls.push_back("TestePoint"); }
};

class FakeStage : public player::Stage {
 public:
  explicit FakeStage(std::shared_ptr<FakeWord> word) : word_(std::move(word)) {}
  std::vector<std::string> actions;

  std::shared_ptr<Platform> platform() override { return nullptr; }
  DispatchPtr runningWord() override { return word_; }
  void kill(const DispatchPtr&) override { actions.push_back("kill"); }
  void hide(const DispatchPtr&) override { actions.push_back("hide"); }
  void openDialog(const DispatchPtr&, const std::string& title) override { actions.push_back("dialog " + title); }
  void setClosePrompt(const DispatchPtr&, player::ClosePrompt) override { actions.push_back("prompt"); }
  void showBalloon(int32_t children) override { actions.push_back("balloon " + std::to_string(children)); }
  DispatchPtr startExcel(const std::optional<std::string>&) override { return nullptr; }
  bool fileExists(const std::string& path) override { return std::filesystem::exists(path); }
  void makeReadOnly(const std::string& path) override { actions.push_back("readonly " + path); }
  bool isReadOnly(const std::string& path) override {
    return (std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) ==
           std::filesystem::perms::none;
  }
  void setTracing(bool) override {}
  std::vector<std::string> takeTrace() override { return {}; }

 private:
  std::shared_ptr<FakeWord> word_;
};

// A host setup whose stages and modules are the fakes above; the test keeps
// the module to read its calls.
inline player::HostSetup fakeSetup(std::shared_ptr<FakeModule> module, std::string courseFolder = {}) {
  player::HostSetup setup;
  auto word = module->word;
  setup.makeStage = [word] { return std::make_unique<FakeStage>(word); };
  setup.makeModule = [module](player::Stage&) -> std::shared_ptr<socle::AbstractModule> { return module; };
  setup.courseFolder = std::move(courseFolder);
  return setup;
}

}  // namespace k58627::testing
