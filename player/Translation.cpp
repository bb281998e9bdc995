#include "player/Translation.h"

#include <string_view>

#include "player/ScriptError.h"
#include "player/Session.h"

namespace k58627::player {

namespace {

enum class Match { Whole, Start, End };

struct Text {
  Match match;
  const char* english;
  const char* french;
  // In the part kept as it is (after a start), a word of the frame in French.
  const char* restEnglish = nullptr;
  const char* restFrench = nullptr;
};

// The faults of scripts, by their English text: whole, or the start or the end
// of a text whose other part (a name, a path, a reason) is kept as it is.
constexpr Text kFaults[] = {
    {Match::Whole, "unterminated string", "chaîne non terminée"},
    {Match::Whole, "malformed number", "nombre mal formé"},
    {Match::Whole, "unexpected character", "caractère inattendu"},
    {Match::Whole, "number out of range", "nombre hors limites"},
    {Match::Whole, "nested too deeply", "imbrication trop profonde"},
    {Match::Whole, "a statement starts with a name", "une instruction commence par un nom"},
    {Match::Whole, "a positional argument cannot follow a named one",
     "un argument par position ne peut suivre un argument nommé"},
    {Match::Whole, "expected a value", "une valeur est attendue"},
    {Match::Whole, "expected a member to call or assign", "un membre à appeler ou à affecter est attendu"},
    {Match::Whole, "expected a case name", "un nom de cas est attendu"},
    {Match::Whole, "print needs a value", "print demande une valeur"},
    {Match::Whole, "expect error needs the error number first", "expect error demande d'abord le numéro de l'erreur"},
    {Match::Whole, "expect error takes a number, a Source and a Description",
     "expect error prend un numéro, une Source et une Description"},
    {Match::Whole, "HostApplication holds no object reference", "HostApplication ne tient aucune référence d'objet"},
    {Match::Whole, "HostApplication takes an object reference (or Nothing)",
     "HostApplication prend une référence d'objet (ou Nothing)"},
    {Match::Whole, "HostHandle takes a whole number", "HostHandle prend un nombre entier"},
    {Match::Whole, "InitQuestion needs an exercise number", "InitQuestion demande un numéro d'exercice"},
    {Match::Whole, "a constant cannot be assigned", "une constante ne peut être affectée"},
    {Match::Whole, "a window is found by its class or its caption", "une fenêtre se trouve par sa classe ou son titre"},
    {Match::Whole, "arguments both inside and after parentheses",
     "des arguments à la fois entre et après les parenthèses"},
    {Match::Whole, "balloon takes a number of child windows", "balloon prend un nombre de fenêtres filles"},
    {Match::Whole, "cannot assign to this", "impossible d'affecter à ceci"},
    {Match::Whole, "cannot deliver: a folder, not a file", "livraison impossible : un dossier, pas un fichier"},
    {Match::Whole, "cannot deliver: a symbolic link to a missing file",
     "livraison impossible : un lien symbolique vers un fichier absent"},
    {Match::Whole, "cannot make a temporary folder", "impossible de créer un dossier temporaire"},
    {Match::Whole, "cannot read the script", "impossible de lire le script"},
    {Match::Whole, "deliver of an exercise takes no 'as'", "deliver d'un exercice ne prend pas de 'as'"},
    {Match::Whole, "deliver takes an exercise number or a file name",
     "deliver prend un numéro d'exercice ou un nom de fichier"},
    {Match::Whole, "division by zero", "division par zéro"},
    {Match::Whole, "expected a path", "un chemin est attendu"},
    {Match::Whole, "expected an application object", "un objet application est attendu"},
    {Match::Whole, "no right case", "aucun cas right"},
    {Match::Whole, "no such file to deliver", "aucun fichier de ce nom à livrer"},
    {Match::Whole, "no word processor is running", "aucun traitement de texte n'est lancé"},
    {Match::Whole, "no working folder: set one with the folder directive first",
     "aucun dossier de travail : donnez-en un d'abord avec la directive folder"},
    {Match::Whole, "not a document of the stand-in word processor",
     "pas un document du traitement de texte de substitution"},
    {Match::Whole, "not an instance of the stand-in word processor",
     "pas une instance du traitement de texte de substitution"},
    {Match::Whole, "the component library refused its registration",
     "la bibliothèque du composant a refusé son inscription"},
    {Match::Whole, "the module could not be created", "le module n'a pas pu être créé"},
    {Match::Whole, "the player writes only inside the working folder",
     "le lecteur n'écrit que dans le dossier de travail"},
    {Match::Whole, "the working folder is in use by another player",
     "le dossier de travail est utilisé par un autre lecteur"},
    {Match::Whole, "the working folder is not a folder", "le dossier de travail n'est pas un dossier"},
    {Match::Whole, "this stage has no desktop", "cette scène n'a pas de bureau"},
    {Match::Whole, "unknown directive", "directive inconnue"},
    {Match::Whole, "unknown name (no word processor is running to ask)",
     "nom inconnu (aucun traitement de texte n'est lancé pour le demander)"},
    {Match::Whole, "the statement before did not fail", "l'instruction précédente n'a pas échoué"},
    {Match::Whole, "no window to close", "aucune fenêtre à fermer"},
    {Match::Whole, "another error", "une autre erreur"},
    {Match::Whole, "no such exercise", "aucun exercice de ce numéro"},
    {Match::Whole, "not a file", "pas un fichier"},
    {Match::Whole, "no such file", "aucun fichier de ce nom"},
    {Match::Whole, "it has a password to open", "il a un mot de passe à l'ouverture"},
    {Match::Whole, "the check gave no verdict", "la vérification n'a donné aucun verdict"},
    {Match::Whole,
     "exercise 705 cannot be graded from a file: its check reads only where and under which name the document was "
     "saved, which no file holds",
     "l'exercice 705 ne peut être noté d'après un fichier : sa vérification lit seulement où et sous quel nom le "
     "document a été enregistré, ce qu'aucun fichier ne contient"},
    {Match::Whole,
     "exercise 714 cannot be graded from a file: its check reads a setting of the word processor (the workgroup "
     "templates folder), which no file holds",
     "l'exercice 714 ne peut être noté d'après un fichier : sa vérification lit un réglage du traitement de texte (le "
     "dossier des modèles du groupe de travail), ce qu'aucun fichier ne contient"},
    {Match::Start, "the check failed: ", "la vérification a échoué : "},
    {Match::Start, "the open documents cannot be listed: ", "les documents ouverts ne peuvent être listés : "},
    {Match::Start, "cannot make ", "impossible de créer "},
    {Match::End, ": its current state cannot be read here; its file is kept as saved",
     " : son état courant ne peut être lu ici ; son fichier est gardé tel qu'enregistré"},
    {Match::Start, "arithmetic takes whole numbers, not ", "le calcul prend des nombres entiers, pas "},
    {Match::Start, "cannot create ", "impossible de créer "},
    {Match::Start, "cannot deliver ", "livraison impossible de "},
    {Match::Start, "cannot lock the working folder: ", "impossible de verrouiller le dossier de travail : "},
    {Match::Start, "cannot open the working folder: ", "impossible d'ouvrir le dossier de travail : "},
    {Match::Start, "cannot make the working folder: ", "impossible de créer le dossier de travail : "},
    {Match::Start, "cannot start the stand-in desktop: ", "impossible de lancer le bureau de substitution : "},
    {Match::Start, "cannot order ", "impossible d'ordonner "},
    {Match::Start, "no course files for exercise ", "aucun fichier du cours pour l'exercice ", " in ", " dans "},
    {Match::Start, "the script is larger than ", "le script dépasse ", " MiB, the most the player reads",
     " Mio, le plus que le lecteur lit"},
    {Match::Start, "no temporary folder: ", "aucun dossier temporaire : "},
    {Match::Start, "not an object: ", "pas un objet : "},
    {Match::Start, "the right case failed: ", "le cas right a échoué : "},
    {Match::Start, "unknown name ", "nom inconnu ", " (did you mean ", " (vouliez-vous dire "},
    {Match::End, ": the password file cannot be read or holds no line",
     " : le fichier du mot de passe ne peut être lu ou ne contient aucune ligne"},
    {Match::End, ": the password file is empty", " : le fichier du mot de passe est vide"},
    {Match::End, ": cannot read the password file", " : impossible de lire le fichier du mot de passe"},
    {Match::End, ": cannot read the file of passwords", " : impossible de lire le fichier des mots de passe"},
    {Match::End, ": not a line NAME<TAB>PASSWORD", " : pas une ligne NOM<TAB>MOT DE PASSE"},
    {Match::Whole, "a line of the input is longer than 1 MiB, the most the player reads",
     "une ligne de l'entrée dépasse 1 Mio, le plus que le lecteur lit"},
    {Match::Whole, "interrupted by SIGINT", "interrompu par SIGINT"},
    {Match::Whole, "interrupted by SIGTERM", "interrompu par SIGTERM"},
    {Match::Whole, "no password on standard input", "aucun mot de passe sur l'entrée standard"},
    {Match::End, " takes no arguments", " ne prend pas d'arguments"},
    {Match::End, " cannot be assigned", " ne peut être affecté"},
    {Match::End, " holds no object", " ne tient aucun objet"},
    {Match::End, " needs a class name", " demande un nom de classe"},
    {Match::End, " takes positional arguments only", " ne prend que des arguments par position"},
};

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Each occurrence of from replaced by to.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The reader's or a directive's fault in French; a text the table lacks as it is.
std::string faultInFrench(const std::string& message) {
  for (const Text& t : kFaults) {
    const std::string_view english = t.english;
    if (t.match == Match::Whole && message == english) return t.french;
    if (t.match == Match::Whole && startsWith(message, std::string(english) + ": "))
      return t.french + (" : " + message.substr(english.size() + 2));
    if (t.match == Match::Start && startsWith(message, english)) {
      std::string rest = message.substr(english.size());
      if (t.restEnglish) {
        if (size_t at = rest.find(t.restEnglish); at != std::string::npos)
          rest.replace(at, std::string_view(t.restEnglish).size(), t.restFrench);
      }
      // A question closing a suggestion, spaced as French sets it.
      if (t.restFrench && endsWith(rest, "?)") && rest.find(t.restFrench) != std::string::npos)
        rest.replace(rest.size() - 2, 2, " ?)");
      return t.french + rest;
    }
    if (t.match == Match::End && endsWith(message, english))
      return message.substr(0, message.size() - english.size()) + t.french;
  }
  if (const std::string_view takes = " takes ";
      message.find(takes) != std::string::npos && endsWith(message.substr(0, message.find(", not ")), "argument(s)"))
    return replacedAll(replacedAll(replacedAll(message, takes, " prend "), " to ", " à "), "argument(s), not ",
                       "argument(s), pas ");
  return message;
}

// "N from SOURCE: description" (what follows "error ") told in French; the
// source and the description are the error's own.
std::string errorFrameInFrench(std::string rest) {
  if (size_t from = rest.find(" from "); from != std::string::npos && from < rest.find(':'))
    rest.replace(from, 6, " de ");
  return rest;
}

}  // namespace

const char* in(Language language, const char* french, const char* english) {
  return language == Language::French ? french : english;
}

std::string scriptFaultText(const std::string& message, Language language) {
  if (language != Language::French) return message;
  std::string french = faultInFrench(message);
  // The reader's "expected X", X being a token's kind or a list of them.
  if (french == message && startsWith(message, "expected ")) return "attendu : " + message.substr(9);
  return french;
}

std::string failureText(const std::string& message, Language language) {
  if (language != Language::French) return message;
  std::string text = message;
  std::string after;
  if (const std::string_view last = " (after the script's last line)"; endsWith(text, last)) {
    text.resize(text.size() - last.size());
    after = " (après la dernière ligne du script)";
  }
  if (const std::string_view unexpected = "unexpected error "; startsWith(text, unexpected))
    return "erreur inattendue " + errorFrameInFrench(text.substr(unexpected.size())) + after;
  if (const std::string_view quitter = "the host's Quitter at the end failed: error "; startsWith(text, quitter))
    return "le Quitter de l'hôte à la fin a échoué : erreur " + errorFrameInFrench(text.substr(quitter.size())) + after;
  if (startsWith(text, "error ")) return "erreur " + errorFrameInFrench(text.substr(6)) + after;
  if (const std::string_view internal = "internal failure: "; startsWith(text, internal))
    return "défaillance interne : " + text.substr(internal.size()) + after;
  return faultInFrench(text) + after;
}

std::string outcomeMessage(const Outcome& outcome, Language language) {
  return outcome.status == Outcome::Status::ScriptFault ? scriptFaultText(outcome.message, language)
                                                        : failureText(outcome.message, language);
}

std::string describedFault(const ScriptError& error, Language language) {
  std::string out;
  if (!error.file().empty()) out += error.file() + ":" + std::to_string(error.line()) + ": ";
  out += scriptFaultText(error.message(), language);
  if (!error.offending().empty()) out += (language == Language::French ? " : " : ": ") + error.offending();
  return out;
}

}  // namespace k58627::player
