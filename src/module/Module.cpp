#include "module/Module.h"

#include <optional>

#include "automation/IgnoreFailure.h"
#include "automation/Text.h"
#include "host/RemonteErreur.h"
#include "questions/Question.h"

namespace k58627 {

namespace {

constexpr const char* kClasse = "Module";
// InitQuestion gives up when this attempt comes round: 499 probes at most.
constexpr int32_t kTentativeAbandon = 500;
constexpr int32_t kSansFenetre = -1;
constexpr int32_t kWindowStateMaximize = 1;  // wdWindowStateMaximize
constexpr int32_t kUserTemplatesPath = 2;    // wdUserTemplatesPath
constexpr int32_t kDoNotSaveChanges = 0;     // wdDoNotSaveChanges: Quit without saving

}  // namespace

Module::Module() : Module(currentPlatform()) {}

Module::Module(std::shared_ptr<Platform> platform, FabriqueQuestion fabrique)
    : platform_(std::move(platform)), fabrique_(std::move(fabrique)) {
  if (!fabrique_) {
    fabrique_ = [](int32_t numero, std::shared_ptr<Platform> p) -> DispatchPtr { return CreeQuestion(numero, p); };
  }
}

Platform& Module::platform() const {
  if (!platform_) throw AutomationError(errc::ObjectVariableNotSet, "K58627", "No platform is set for the module");
  return *platform_;
}

// ---------------------------------------------------------------- InitQuestion

void Module::InitQuestion(int32_t ilQuestion, const std::string& isPathDossier, DispatchPtr& ioApplication,
                          int32_t& ioHandleLogiciel, const Variant& /*isPathModele: the models folder comes
                                                                     from the word processor*/) {
  const std::string pathDossier = isPathDossier;
  OublieFenetrePerimee(ioApplication, ioHandleLogiciel);
  if (!ioApplication) {
    // The module attaches by itself; failures reach the host as the services report them.
    GetApplication();
    WordDuModule_ = true;
    ioApplication = ApplicationWord_;
    ioHandleLogiciel = static_cast<int32_t>(HandleWord_);
    QuestionCourante_.reset();
    SaveParamUser();
    FermeDialogues(HandleWord_);
  } else {
    AdopteWordDeLHote(ioApplication, ioHandleLogiciel);
    ignoreFailure([&] { SaveParamUser(); });
    ignoreFailure([&] { FermeDialogues(HandleWord_); });
  }
  AttendWordAccessible();
  if (QuestionCourante_) FermeQuestion();
  CreeQuestionCourante(ilQuestion, pathDossier);
  PrepareQuestion(pathDossier);
  ArrangeFenetreWord();
  AjusteAffichage();
}

void Module::OublieFenetrePerimee(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) {
  if (ioHandleLogiciel == kSansFenetre) return;
  std::string className;
  if (platform().GetClassNameA(static_cast<WindowHandle>(ioHandleLogiciel), className, win::kTextBufferSize) != 0)
    return;
  ioApplication.reset();
  ApplicationWord_.reset();
  ioHandleLogiciel = kSansFenetre;
  HandleWord_ = 0;
}

void Module::AdopteWordDeLHote(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) {
  if (ApplicationWord_ != ioApplication) WordDuModule_ = false;
  ApplicationWord_ = ioApplication;
  HandleWord_ = static_cast<WindowHandle>(ioHandleLogiciel);
  // The main window: its caption names the active document when one is open. A count
  // that cannot be read counts as no document.
  bool sansDocument = true;
  ignoreFailure([&] { sansDocument = Word().get("Documents").get("Count").toInt() == 0; });
  if (sansDocument) {
    HandleWord_ = platform().FindWindowA(kClasseFenetreWord, kTitreWord);
  } else {
    ignoreFailure([&] {
      HandleWord_ = platform().FindWindowA(kClasseFenetreWord,
                                           Word().get("ActiveDocument").get("Name").str() + " - " + kTitreWord);
    });
  }
  platform().SetForegroundWindow(HandleWord_);
  if (platform().IsWindowVisible(HandleWord_) == 0) {
    // A hidden instance is of no use to the learner: quit it without saving and take one of our own.
    if (HandleWord_ != 0) ignoreFailure([&] { Auto(ioApplication).call("Quit", kDoNotSaveChanges); });
    ioApplication.reset();
    ApplicationWord_.reset();
    ignoreFailure([&] { GetApplication(); });
    WordDuModule_ = true;
    ioApplication = ApplicationWord_;
  }
  ioHandleLogiciel = static_cast<int32_t>(HandleWord_);
}

void Module::AttendWordAccessible() {
  std::optional<AutomationError> derniere;
  for (int32_t tentative = 1; tentative < kTentativeAbandon; ++tentative) {
    try {
      OleAccessible(false);
      return;
    } catch (const AutomationError& e) {
      derniere = e;
    }
  }
  RemonteErreur(*derniere, kClasse, "InitQuestion");
}

void Module::CreeQuestionCourante(int32_t ilQuestion, const std::string& pathDossier) {
  try {
    NumeroQuestion_ = ilQuestion;
    QuestionCourante_ = fabrique_(ilQuestion, platform_);
    PathDossier_ = pathDossier;
    PathModele_ = Word().get("Options").get("DefaultFilePath", int32_t(kUserTemplatesPath)).str() +
                  std::string(kPathSeparator) + "Tavo Modèles" + std::string(kPathSeparator);
    platform().MakeSureDirectoryPathExists(PathModele_);
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "InitQuestion");
  }
}

void Module::PrepareQuestion(const std::string& pathDossier) {
  // Failures here reach the host as the service or the question reported them.
  Nettoyage();
  Renomme();
  Variant application(ApplicationWord_);
  Variant dossier(pathDossier);
  Variant modele(PathModele_);
  Question().call("Prepare", byRef(application), byRef(dossier), byRef(modele));
  ApplicationWord_ = application.toObject();
  ChangeDir(Question().get("PathDossierParDefaut").str());
  InitCommandBar();
  Word().get("CommandBars").put("DisplayTooltips", true);
}

void Module::ArrangeFenetreWord() {
  try {
    Auto documents = Word().get("Application").get("Documents");
    if (documents.get("Count").toInt() == 0) {
      documents.call("Add");
      Word().get("CommandBars").get("Item", "Task Pane").put("Enabled", true);
      if (Word().get("CommandBars").get("Item", "Task Pane").get("Enabled").toBool()) {
        Word().get("CommandBars").get("Item", "Task Pane").put("Visible", true);
      }
    }
    Word().get("ActiveWindow").put("WindowState", int32_t(kWindowStateMaximize));
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "InitQuestion");
  }
}

void Module::AjusteAffichage() {
  ignoreFailure([&] { Word().put("ShowStartupDialog", ShowStartupDialogSauve_ != 0); });
  ignoreFailure([&] { Word().put("DisplayStatusBar", true); });
  ignoreFailure([&] { Word().get("ActiveWindow").put("DisplayVerticalScrollBar", true); });
  ignoreFailure([&] { Word().get("ActiveWindow").put("DisplayScreenTips", true); });
  ignoreFailure([&] { ShowSpellingErrorsSauve_ = Word().get("ActiveDocument").get("ShowSpellingErrors").toBool(); });
  ignoreFailure(
      [&] { ShowGrammaticalErrorsSauve_ = Word().get("ActiveDocument").get("ShowGrammaticalErrors").toBool(); });
  ignoreFailure([&] { Word().get("ActiveDocument").put("ShowSpellingErrors", false); });
  ignoreFailure([&] { Word().get("ActiveDocument").put("ShowGrammaticalErrors", false); });
  ignoreFailure([&] {
    if (Word().get("Documents").get("Count").toInt() > 0) Word().get("ActiveWindow").put("StyleAreaWidth", int32_t(0));
  });
  ignoreFailure([&] { AfficheWord(); });
  ignoreFailure([&] {
    std::string premier = Question().get("FichiersDeTravail").get("Item", int16_t(1)).field("NomDest").str();
    Word().get("Application").get("Documents").get("Item", premier).call("Activate");
  });
}

// ------------------------------------------------------------------ TestePoint

void Module::TestePoint() {
  HandleWord_ = platform().FindWindowA(kClasseFenetreWord, std::nullopt);
  if (!AfficheWord()) {
    ErreurGenerale_ = true;
    CauseErreurGenerale_ = "AM";
    return;
  }
  WindowHandle dialogue = 0;
  ignoreFailure([&] { dialogue = DialogueOuvert(HandleWord_); });
  if (dialogue != 0) {
    FermeDialogues(dialogue);
    ErreurGenerale_ = true;
    CauseErreurGenerale_ = "%AL";
    return;
  }
  const bool wordRepond = ignoreFailure([&] { OleAccessible(true); });
  if (!wordRepond) {
    ErreurGenerale_ = true;
    CauseErreurGenerale_ = "%AL";
    return;
  }
  ErreurGenerale_ = false;
  bool enPlace = false;
  const bool verifie = ignoreFailure([&] { enPlace = VerifieEnvironnement(); });
  if (!verifie) {
    ErreurGenerale_ = true;
    CauseErreurGenerale_ = "AN";
    return;
  }
  if (!enPlace) {
    ErreurGenerale_ = true;  // VerifieEnvironnement wrote the code
    return;
  }
  // From here failures reach the host as reported.
  if (Word().get("Documents").get("Count").toInt() != 0) {
    ShowAllSauve_ = Word().get("ActiveWindow").get("View").get("ShowAll").toBool();
    ShowFieldCodesSauve_ = Word().get("ActiveWindow").get("View").get("ShowFieldCodes").toBool();
  }
  Question().call("TestePoint");
  ErreurGenerale_ = false;
  if (Word().get("Documents").get("Count").toInt() != 0) {
    Word().get("ActiveWindow").get("View").put("ShowAll", ShowAllSauve_);
    Word().get("ActiveWindow").get("View").put("ShowFieldCodes", ShowFieldCodesSauve_);
  }
}

// ------------------------------------------------------------- Quitter, Fermer

void Module::Quitter(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) {
  try {
    if (QuestionCourante_) FermeQuestion();
    if (ApplicationWord_ == ioApplication && WordDuModule_) {
      Word().get("Application").call("Quit", kDoNotSaveChanges);
      platform().ShowWindow(HandleWord_, win::kSwShowMinimized);
      ioHandleLogiciel = 0;
      ioApplication.reset();
    }
    ApplicationWord_.reset();
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "Quitter");
  }
}

void Module::Fermer() { FermeQuestion(); }

// --------------------------------------------------------------- the verdict

bool Module::BravoNuance() { return Question().get("BravoNuance").toBool(); }

std::string Module::CauseErreur() {
  if (ErreurGenerale_) return CauseErreurGenerale_;
  return Question().get("CauseErreur").str();
}

std::shared_ptr<socle::ComplementInfo> Module::Complement() {
  DispatchPtr liste = Question().get("ComplementInfo").object();
  if (!liste) return nullptr;
  auto complement = std::dynamic_pointer_cast<socle::ComplementInfo>(liste);
  if (!complement) throw AutomationError::standard(errc::TypeMismatch, "K58627");
  return complement;
}

// ------------------------------------------------------------ members by name

namespace {

// Writes a call's in-and-out arguments back to the caller, whether the call ends normally or not.
struct ReferencesRendues {
  Params& p;
  size_t position;  // of the application; the window handle follows it
  DispatchPtr& application;
  int32_t& handle;
  ~ReferencesRendues() {
    p.setOut(position, application ? Variant(application) : Variant::nothing());
    p.setOut(position + 1, Variant(handle));
  }
};

// An application argument: Empty and Nothing both stand for none.
DispatchPtr applicationArgument(const Variant& value) { return value.isEmpty() ? nullptr : value.toObject(); }

}  // namespace

const MemberTable& Module::members() const {
  using Self = Module;
  static const MemberTable table =
      Members<Self>()
          .prop("BravoNuance", [](Self& m, Params&) { return Variant(m.BravoNuance()); })
          .prop("Complement", [](Self& m, Params&) { return m.Question().get("ComplementInfo").value(); })
          .prop("CauseErreur", [](Self& m, Params&) { return Variant(m.CauseErreur()); })
          .prop("ErreurGenerale", [](Self& m, Params&) { return Variant(m.ErreurGenerale()); })
          .method("Fermer", {},
                  [](Self& m, Params&) {
                    m.Fermer();
                    return Variant();
                  })
          .method("InitQuestion", {"ilQuestion", "isPathDossier", "ioApplication", "ioHandleLogiciel", "isPathModele"},
                  [](Self& m, Params& p) {
                    int32_t question = p.required(0).toInt32();
                    std::string dossier = p.required(1).toString();
                    DispatchPtr application = applicationArgument(p.required(2));
                    int32_t handle = p.required(3).toInt32();
                    ReferencesRendues rendu{p, 2, application, handle};
                    m.InitQuestion(question, dossier, application, handle, p[4]);
                    return Variant();
                  })
          .method("Quitter", {"ioApplication", "ioHandleLogiciel"},
                  [](Self& m, Params& p) {
                    DispatchPtr application = applicationArgument(p.required(0));
                    int32_t handle = p.required(1).toInt32();
                    ReferencesRendues rendu{p, 0, application, handle};
                    m.Quitter(application, handle);
                    return Variant();
                  })
          .method("TestePoint", {},
                  [](Self& m, Params&) {
                    m.TestePoint();
                    return Variant();
                  })
          .build();
  return table;
}

}  // namespace k58627
