#include <gtest/gtest.h>

#include "player/ScriptError.h"
#include "player/Session.h"
#include "player/Translation.h"

using namespace k58627::player;

namespace {

TEST(Translation, FramesAreToldInFrenchAndTheErrorsOwnWordsKept) {
  struct Case {
    std::string english;
    std::string french;
  };
  const std::vector<Case> cases = {
      {"unexpected error 438 from \"Microsoft Word\": Object doesn't support this property or method",
       "erreur inattendue 438 de \"Microsoft Word\": Object doesn't support this property or method"},
      {"the host's Quitter at the end failed: error 462 from \"K\": The remote server machine does not exist "
       "(after the script's last line)",
       "le Quitter de l'hôte à la fin a échoué : erreur 462 de \"K\": The remote server machine does not exist "
       "(après la dernière ligne du script)"},
      {"error 5 from \"Word\": bad", "erreur 5 de \"Word\": bad"},
      {"internal failure: bad_alloc", "défaillance interne : bad_alloc"},
      {"no course files for exercise 709 in /x", "aucun fichier du cours pour l'exercice 709 dans /x"},
      {"unknown directive: frob", "directive inconnue : frob"},
      {"Fermer takes no arguments", "Fermer ne prend pas d'arguments"},
      {"InitQuestion takes 1 to 3 argument(s), not 4", "InitQuestion prend 1 à 3 argument(s), pas 4"},
      {"the statement before did not fail", "l'instruction précédente n'a pas échoué"},
      {"interrupted by SIGTERM", "interrompu par SIGTERM"},
      // A text no table holds (an expression that did not hold) is left as it is.
      {"expected = 3", "expected = 3"},
      {"ActiveDocument.Name = \"a\"", "ActiveDocument.Name = \"a\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureText(c.english, Language::French), c.french);
    EXPECT_EQ(failureText(c.english, Language::English), c.english);
  }
}

TEST(Translation, TheReadersFaultsAndTheirPlaceInFrench) {
  EXPECT_EQ(scriptFaultText("expected ')'", Language::French), "attendu : ')'");
  EXPECT_EQ(scriptFaultText("unknown name 'delivr' (did you mean deliver?)", Language::French),
            "nom inconnu 'delivr' (vouliez-vous dire deliver ?)");
  EXPECT_EQ(scriptFaultText("unknown name 'zz'", Language::French), "nom inconnu 'zz'");
  const ScriptError located = ScriptError("nested too deeply", "((((").at("s.session", 4, "x = ((((");
  EXPECT_EQ(describedFault(located, Language::French), "s.session:4: imbrication trop profonde : ((((");
  EXPECT_EQ(describedFault(located, Language::English), located.describe());

  Outcome fault;
  fault.status = Outcome::Status::ScriptFault;
  fault.message = "expected a path";
  EXPECT_EQ(outcomeMessage(fault, Language::French), "un chemin est attendu");
  Outcome failed;
  failed.status = Outcome::Status::Failed;
  failed.message = "expected x";  // the text of an expression that did not hold
  EXPECT_EQ(outcomeMessage(failed, Language::French), "expected x");
}

}  // namespace
