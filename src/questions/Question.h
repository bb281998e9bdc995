#pragma once
// Question: the contract the sixteen exercise classes share. Module reaches a
// question only by member name: ComplementInfo, FichiersDeTravail,
// PathDossierParDefaut, BravoNuance, CauseErreur, Prepare, TestePoint, Fermer
// (in this order, with the dispatch identifiers of the type library).
//
// A class registers its working files when it is made, then:
//  - Prepare: stores the paths, sets PathDossierParDefaut, keeps the word
//    processor, then runs the exercise's own steps (PrepareExercice); any
//    failure is reported through RemonteErreur(class, "Prepare").
//  - TestePoint: replaces ComplementInfo by a new empty list, then runs the
//    exercise's checks (TesteExercice); any failure is reported through
//    RemonteErreur(class, "TestePoint"). CauseErreur is only ever set.
//  - Fermer: releases the word processor, the file list and the complement list.
// A class whose steps depart from this overrides the step concerned.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Call.h"
#include "automation/DispatchObject.h"
#include "automation/Platform.h"
#include "lists/ComplementInfo.h"
#include "lists/Fichier.h"
#include "lists/FichiersDeTravail.h"

namespace k58627 {

class Question : public DispatchObject {
 public:
  static constexpr DispId kComplementInfo = 0x68030004;
  static constexpr DispId kFichiersDeTravail = 0x68030003;
  static constexpr DispId kPathDossierParDefaut = 0x68030002;
  static constexpr DispId kBravoNuance = 0x68030001;
  static constexpr DispId kCauseErreur = 0x68030000;
  static constexpr DispId kPrepare = 0x60030007;
  static constexpr DispId kTestePoint = 0x60030008;
  static constexpr DispId kFermer = 0x60030009;

  // className: "Question0701"...; fichiers: the working files, registered in order.
  Question(std::string className, const std::vector<Fichier>& fichiers, std::shared_ptr<Platform> platform);

  std::string className() const override { return className_; }

  // The public members, as C++ calls (the dispatch members call these).
  std::shared_ptr<k58627::ComplementInfo> GetComplementInfo() const { return ComplementInfo_; }
  std::shared_ptr<k58627::FichiersDeTravail> GetFichiersDeTravail();
  const std::string& GetPathDossierParDefaut() const { return PathDossierParDefaut_; }
  bool GetBravoNuance() const { return BravoNuance_; }
  const std::string& GetCauseErreur() const { return CauseErreur_; }
  // isPathModele: missing when omitted.
  virtual void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele);
  virtual void TestePoint();
  virtual void Fermer();

 protected:
  const MemberTable& members() const override;
  std::string errorSource() const override { return "K58627"; }

  // Steps of Prepare: the common start, then the exercise's own steps.
  void DebutPrepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele);
  virtual void DefinitPathDossierParDefaut();  // PathDossierParDefaut = PathDossier
  virtual void PrepareExercice() {}
  // The exercise's checks, after ComplementInfo has been replaced.
  virtual void TesteExercice() {}
  // The common release of Fermer.
  void LibereObjets();

  // Opens folder & nomDest and activates it, the way every exercise opens a document.
  void OuvreDocument(const std::string& dossier, const std::string& nomDest);
  void NouveauComplementInfo();
  // Sets CauseErreur to a cause's letter. Out of line: GCC 12 reports a false
  // -Wrestrict when a literal assignment to the member is inlined into a test.
  void SignaleCause(std::string_view lettre);

  Auto Word() const { return Auto(ApplicationWord_); }
  Platform& platform() const { return *platform_; }

  // The common fields.
  DispatchPtr ApplicationWord_;
  std::shared_ptr<k58627::FichiersDeTravail> FichiersDeTravail_;
  std::string CauseErreur_;
  bool BravoNuance_ = false;
  std::string PathDossier_;
  std::string PathModele_;
  std::string PathDossierParDefaut_;
  std::shared_ptr<k58627::ComplementInfo> ComplementInfo_;

 private:
  std::string className_;
  std::shared_ptr<Platform> platform_;
};

// The question object for exercise number 701..716; null for any other number.
std::shared_ptr<Question> CreeQuestion(int32_t numero, std::shared_ptr<Platform> platform);

}  // namespace k58627
