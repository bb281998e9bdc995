#include "questions/Question.h"

#include "host/RemonteErreur.h"

namespace k58627 {

Question::Question(std::string className, const std::vector<Fichier>& fichiers, std::shared_ptr<Platform> platform)
    : className_(std::move(className)), platform_(std::move(platform)) {
  for (const Fichier& fichier : fichiers) {
    GetFichiersDeTravail()->add(fichier.NomSource, fichier.NomDest, fichier.Modele);
  }
}

std::shared_ptr<k58627::FichiersDeTravail> Question::GetFichiersDeTravail() {
  if (!FichiersDeTravail_) FichiersDeTravail_ = std::make_shared<k58627::FichiersDeTravail>();
  return FichiersDeTravail_;
}

void Question::Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) {
  try {
    DebutPrepare(iApplication, isPathDossier, isPathModele);
    PrepareExercice();
  } catch (const AutomationError& e) {
    RemonteErreur(e, className_, "Prepare");
  }
}

void Question::DebutPrepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) {
  PathDossier_ = isPathDossier;
  PathModele_ = isPathModele.isMissing() ? std::string() : isPathModele.toString();
  DefinitPathDossierParDefaut();
  ApplicationWord_ = iApplication;
}

void Question::DefinitPathDossierParDefaut() { PathDossierParDefaut_ = PathDossier_; }

void Question::TestePoint() {
  try {
    NouveauComplementInfo();
    TesteExercice();
  } catch (const AutomationError& e) {
    RemonteErreur(e, className_, "TestePoint");
  }
}

void Question::NouveauComplementInfo() { ComplementInfo_ = std::make_shared<k58627::ComplementInfo>(); }

void Question::SignaleCause(std::string_view lettre) { CauseErreur_ = lettre; }

void Question::Fermer() { LibereObjets(); }

void Question::LibereObjets() {
  ApplicationWord_.reset();
  FichiersDeTravail_.reset();
  ComplementInfo_.reset();
}

void Question::OuvreDocument(const std::string& dossier, const std::string& nomDest) {
  Word().get("Documents").call("Open", dossier + nomDest);
  Word().get("Documents").get("Item", nomDest).call("Activate");
}

const MemberTable& Question::members() const {
  using Self = Question;
  static const MemberTable table =
      Members<Self>()
          .prop(
              "ComplementInfo",
              [](Self& q, Params&) { return q.ComplementInfo_ ? Variant(q.ComplementInfo_) : Variant::nothing(); }, {},
              kComplementInfo)
          .prop(
              "FichiersDeTravail", [](Self& q, Params&) { return Variant(q.GetFichiersDeTravail()); }, {},
              kFichiersDeTravail)
          .prop(
              "PathDossierParDefaut", [](Self& q, Params&) { return Variant(q.PathDossierParDefaut_); }, {},
              kPathDossierParDefaut)
          .prop(
              "BravoNuance", [](Self& q, Params&) { return Variant(q.BravoNuance_); }, {}, kBravoNuance)
          .prop(
              "CauseErreur", [](Self& q, Params&) { return Variant(q.CauseErreur_); }, {}, kCauseErreur)
          .method(
              "Prepare", {"iApplication", "isPathDossier", "isPathModele"},
              [](Self& q, Params& p) {
                DispatchPtr application = p.required(0).toObject();
                q.Prepare(application, p.required(1).toString(), p[2]);
                p.setOut(0, Variant(application));
                return Variant();
              },
              kPrepare)
          .method(
              "TestePoint", {},
              [](Self& q, Params&) {
                q.TestePoint();
                return Variant();
              },
              kTestePoint)
          .method(
              "Fermer", {},
              [](Self& q, Params&) {
                q.Fermer();
                return Variant();
              },
              kFermer)
          .build();
  return table;
}

}  // namespace k58627
