// The question's working files: Nettoyage frees every destination (closes the
// document of that name, unloads and detaches a template, deletes the file);
// Renomme turns the delivered copies into the working files. A destination
// that does not exist yet is no failure of Nettoyage: its attribute change and
// deletion are steps whose failure is skipped. Folders and file names are
// joined by plain concatenation.

#include "automation/Text.h"
#include "host/RemonteErreur.h"
#include "module/Module.h"

namespace k58627 {

namespace {
constexpr const char* kClasse = "Module";
}  // namespace

Auto Module::FichierDeTravail(int32_t position) const {
  return Question().get("FichiersDeTravail").get("Item", position);
}

int32_t Module::NombreFichiersDeTravail() const { return Question().get("FichiersDeTravail").call("count").toInt(); }

void Module::Nettoyage() {
  try {
    const int32_t nombre = NombreFichiersDeTravail();
    for (int32_t i = 1; i <= nombre; ++i) {
      const Auto fichier = FichierDeTravail(i);  // With FichiersDeTravail(i)
      const std::string nomDest = fichier.field("NomDest").str();
      FermeDocumentDeNom(nomDest);
      if (fichier.field("Modele").toBool()) {
        RetireModele(nomDest);
        const std::string chemin = PathModele_ + nomDest;
        platform().SetAttr(chemin, win::kAttributeNormal, resumeNext);
        platform().Kill(chemin, resumeNext);
      } else {
        const std::string chemin = PathDossier_ + nomDest;
        platform().SetAttr(chemin, win::kAttributeNormal, resumeNext);
        platform().Kill(chemin, resumeNext);
      }
    }
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "Nettoyage");
  }
}

void Module::FermeDocumentDeNom(const std::string& nomDest) {
  // Closed without saving: the working copy is about to be replaced.
  const std::string nomCherche = lowerText(nomDest);
  const int32_t nombre = Word().get("Documents").get("Count").toInt();
  for (int32_t j = nombre; j >= 1; --j) {
    if (lowerText(Word().get("Documents").get("Item", j).get("Name").str()) == nomCherche) {
      Word().get("Documents").get("Item", j).call("Close", false);
      return;
    }
  }
}

void Module::RetireModele(const std::string& nomDest) {
  const int32_t complements = Word().get("AddIns").get("Count").toInt();
  for (int32_t j = complements; j >= 1; --j) {
    if (Word().get("AddIns").get("Item", j).get("Name").str() == nomDest) {
      Word().get("AddIns").get("Item", j).call("Delete");
    }
  }
  const int32_t documents = Word().get("Documents").get("Count").toInt();
  for (int32_t j = documents; j >= 1; --j) {
    // The template compares by its name.
    if (Word().get("Documents").get("Item", j).get("AttachedTemplate").str() == nomDest) {
      Word().get("Documents").get("Item", j).put("AttachedTemplate", "");
    }
  }
}

void Module::Renomme() {
  try {
    const int32_t nombre = NombreFichiersDeTravail();
    for (int32_t i = 1; i <= nombre; ++i) {
      const Auto fichier = FichierDeTravail(i);                // With FichiersDeTravail(i)
      if (fichier.field("NomSource").str().empty()) continue;  // produced by the learner
      const std::string source = PathDossier_ + fichier.field("NomSource").str();
      platform().SetAttr(source, win::kAttributeNormal);
      if (fichier.field("Modele").toBool()) {
        platform().Name(source, PathModele_ + fichier.field("NomDest").str());
      } else {
        platform().Name(source, PathDossier_ + fichier.field("NomDest").str());
      }
    }
  } catch (const AutomationError& e) {
    RemonteErreur(e, kClasse, "Renomme");
  }
}

}  // namespace k58627
