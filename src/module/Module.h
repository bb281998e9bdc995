#pragma once
// Module: the one class the host creates. It implements the host's
// AbstractModule and answers the same eight members by name.
//
// It owns the word processor in use (from the first InitQuestion to Quitter)
// and at most one current question, which it reaches by member name only.
// InitQuestion attaches the word processor, closes the previous question, puts
// the working files in place, has the question prepare its documents and puts
// the interface into a known state; TestePoint refuses to grade while the
// environment is unusable (a general code) and otherwise lets the question
// grade; Fermer and Quitter close the question down, Quitter also quits a word
// processor the module started itself.
//
// The services are grouped one file per concern: attachment and windows
// (WordAttachment.cpp), user settings (UserSettings.cpp), interface preparation
// (InterfacePreparation.cpp), working files (WorkingFiles.cpp), the pre-check
// (PreCheck.cpp) and the close-down (CloseDown.cpp).
//
// Failures leave through RemonteErreur with the class "Module" and the entry
// point's or service's name, except where a region lets them through as the
// failing service reported them or skips them step by step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/Call.h"
#include "automation/DispatchObject.h"
#include "automation/Platform.h"
#include "host/AbstractModule.h"

namespace k58627 {

class Module : public DispatchObject, public socle::AbstractModule {
 public:
  // The class name of the word processor's automation server.
  static constexpr const char* kClasseWord = "Word.application.11";
  // The class of the word processor's main window and its caption without a document.
  static constexpr const char* kClasseFenetreWord = "OPUSAPP";
  static constexpr const char* kTitreWord = "Microsoft Word";

  // Makes the question object for an exercise number; null for a number outside the chapter.
  using FabriqueQuestion = std::function<DispatchPtr(int32_t numero, std::shared_ptr<Platform> platform)>;

  // A module on the process's current platform (what the class factory makes).
  Module();
  // A module on that platform; the questions come from the chapter's registration
  // table unless another factory is given (a test's own question classes).
  explicit Module(std::shared_ptr<Platform> platform, FabriqueQuestion fabrique = {});

  std::string className() const override { return "Module"; }

  // --- AbstractModule ---
  // The current question's verdict; each fails (error 91) while no question is current.
  bool BravoNuance() override;
  std::shared_ptr<socle::ComplementInfo> Complement() override;
  // The general code while ErreurGenerale is true, else the question's code.
  std::string CauseErreur() override;
  bool ErreurGenerale() override { return ErreurGenerale_; }
  void Fermer() override;
  void InitQuestion(int32_t ilQuestion, const std::string& isPathDossier, DispatchPtr& ioApplication,
                    int32_t& ioHandleLogiciel, const Variant& isPathModele) override;
  void Quitter(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel) override;
  void TestePoint() override;

 protected:
  const MemberTable& members() const override;
  std::string errorSource() const override { return "K58627"; }

 private:
  // --- steps of InitQuestion ---
  // Forgets the host's word processor when its window handle names no window any more.
  void OublieFenetrePerimee(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel);
  // Takes the word processor the host hands over, step by step with failures skipped;
  // replaces it by one of the module's own when its window is hidden.
  void AdopteWordDeLHote(DispatchPtr& ioApplication, int32_t& ioHandleLogiciel);
  // Probes the word processor until it answers: at most 499 attempts.
  void AttendWordAccessible();
  // Makes the question object and works out the models folder.
  void CreeQuestionCourante(int32_t ilQuestion, const std::string& pathDossier);
  // Puts the working files in place and has the question open its documents.
  void PrepareQuestion(const std::string& pathDossier);
  // A blank document when none is open, and the window maximised.
  void ArrangeFenetreWord();
  // Display settings, each step's failure skipped, then the first working document active.
  void AjusteAffichage();

  // --- attachment and window control ---
  void GetApplication();
  // Steps taken on a word processor just attached or started.
  void PrepareWordObtenu();
  // Returns when the word processor answers; otherwise ends with a failure.
  void OleAccessible(bool rapporteTout);
  // Re-attaches after the server behind ApplicationWord has gone.
  void RattacheWord();
  bool AfficheWord();
  void EnvoieEchap(WindowHandle fenetre);
  void FermeDialogues(WindowHandle proprietaire);
  void FermeFenetre(WindowHandle fenetre);
  // The first visible modal dialog with a title that the owner owns, walking up the window order; 0 when none.
  WindowHandle DialogueOuvert(WindowHandle proprietaire);

  // --- user settings ---
  void SaveParamUser();
  void RestaureParamUser();

  // --- interface preparation ---
  void ChangeDir(const std::string& dossier);
  void InitCommandBar();

  // --- working files ---
  void Nettoyage();
  void Renomme();
  // The working file at that position, read anew through the question.
  Auto FichierDeTravail(int32_t position) const;
  int32_t NombreFichiersDeTravail() const;
  void FermeDocumentDeNom(const std::string& nomDest);
  void RetireModele(const std::string& nomDest);

  // --- pre-check ---
  bool VerifieEnvironnement();

  // --- close-down ---
  void FermeQuestion();
  // Closes every document, saving those that can be reopened, and reopens them.
  void FermeEtRouvreDocuments();

  Auto Word() const { return Auto(ApplicationWord_); }
  Auto Question() const { return Auto(QuestionCourante_); }
  Platform& platform() const;

  std::shared_ptr<Platform> platform_;
  FabriqueQuestion fabrique_;

  // The word processor in use and the current question (Nothing when none).
  DispatchPtr ApplicationWord_;
  DispatchPtr QuestionCourante_;
  // The general code and whether it stands: the environment is unusable and
  // TestePoint did not let the question grade.
  std::string CauseErreurGenerale_;
  bool ErreurGenerale_ = false;
  // The word processor's main window, 0 while none is known.
  WindowHandle HandleWord_ = 0;
  // The current question's working folder and models folder.
  std::string PathDossier_;
  std::string PathModele_;
  int32_t NumeroQuestion_ = 0;
  // The module started the word processor itself (Quitter quits it).
  bool WordDuModule_ = false;
  // The user's settings as they were before the question, put back at its close-down.
  std::string DossierCourantSauve_;
  std::string DossierModelesSauve_;
  std::string DossierDocumentsSauve_;
  bool DisplayTooltipsSauve_ = false;
  bool ShowAllSauve_ = false;
  bool ShowFieldCodesSauve_ = false;
  bool ShowSpellingErrorsSauve_ = false;
  bool ShowGrammaticalErrorsSauve_ = false;
  int32_t ShowStartupDialogSauve_ = 0;
  int32_t TaskPaneVisibleSauve_ = 0;
};

}  // namespace k58627
