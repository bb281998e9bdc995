// The pre-check before a question grades: its main document open (and active),
// and the marks its grading relies on still in place. The first check that
// fails writes its general code and ends the check.

#include "automation/Text.h"
#include "module/Module.h"

namespace k58627 {

namespace {

constexpr int32_t kProtectionFormulaire = 2;

// Which checks each exercise number receives.
struct Verifications {
  bool ouvert = false;         // main document open ("C")
  bool formulaire701 = false;  // the two documents of 701 with their form and bookmarks ("D")
  bool formulaire709 = false;  // the form of 709 ("D")
  bool actif = false;          // main document active ("A")
  bool signetE01 = false;      // bookmark "e01" in the active document ("D")
  bool signetS01 = false;      // bookmark "s01" ("D")
  bool signetsS02S03 = false;  // bookmarks "s02" and "s03" ("D")
};

Verifications verificationsDe(int32_t numero) {
  Verifications v;
  switch (numero) {
    case 701:
      v.formulaire701 = true;
      break;
    case 702:
    case 703:
    case 704:
      v.ouvert = v.actif = v.signetE01 = v.signetS01 = true;
      break;
    case 705:
      break;
    case 706:
    case 707:
      v.ouvert = true;
      break;
    case 708:
      v.ouvert = v.actif = v.signetE01 = true;
      break;
    case 709:
      v.ouvert = v.formulaire709 = v.actif = true;
      break;
    case 715:
      v.ouvert = v.actif = v.signetE01 = v.signetS01 = v.signetsS02S03 = true;
      break;
    case 710:
    case 711:
    case 712:
    case 713:
    case 714:
    case 716:
      v.ouvert = v.actif = v.signetE01 = true;
      break;
    // No question: the first check reads the question's main document, which
    // fails, so the test becomes a general error instead of reaching no question.
    default:
      v.ouvert = true;
      break;
  }
  return v;
}

}  // namespace

bool Module::VerifieEnvironnement() {
  const Verifications v = verificationsDe(NumeroQuestion_);
  auto echec = [&](const char* code) {
    CauseErreurGenerale_ = code;
    return false;
  };
  auto principal = [&] { return Question().get("FichiersDeTravail").get("Item", int16_t(1)).field("NomDest").str(); };
  auto signetDansActif = [&](const char* signet) {
    return Word().get("ActiveDocument").get("Bookmarks").call("Exists", signet).toBool();
  };

  if (v.ouvert) {
    const std::string nom = lowerText(principal());
    const int32_t nombre = Word().get("Documents").get("Count").toInt();
    bool trouve = false;
    for (int32_t k = 1; k <= nombre && !trouve; ++k) {
      trouve = lowerText(Word().get("Documents").get("Item", k).get("Name").str()) == nom;
    }
    if (!trouve) return echec("C");
  }
  if (v.formulaire701) {
    Auto documents = Word().get("Documents");
    if (documents.get("Item", "Réponses.doc").get("ProtectionType").toInt() != kProtectionFormulaire) return echec("D");
    Auto signets = documents.get("Item", "Association.doc").get("Bookmarks");
    const bool e01 = signets.call("Exists", "e01").toBool();
    const bool t01 = signets.call("Exists", "t01").toBool();
    if (!(e01 && t01)) return echec("D");
    if (documents.get("Item", "Réponses.doc").get("FormFields").get("Count").toInt() != 4) return echec("D");
  }
  if (v.formulaire709) {
    Auto benevoles = Word().get("Documents").get("Item", "Bénévoles.doc");
    if (benevoles.get("ProtectionType").toInt() != kProtectionFormulaire) return echec("D");
    if (benevoles.get("FormFields").get("Count").toInt() != 2) return echec("D");
  }
  if (v.actif && lowerText(Word().get("ActiveDocument").get("Name").str()) != lowerText(principal())) {
    return echec("A");
  }
  if (v.signetE01 && !signetDansActif("e01")) return echec("D");
  if (v.signetS01 && !signetDansActif("s01")) return echec("D");
  if (v.signetsS02S03 && !signetDansActif("s02")) return echec("D");
  if (v.signetsS02S03 && !signetDansActif("s03")) return echec("D");
  return true;
}

}  // namespace k58627
