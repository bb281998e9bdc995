#include "player/HostMessages.h"

#include <array>

namespace k58627::player {

namespace {

struct Message {
  int32_t question;  // 0 for the general codes and the right answer
  const char* code;
  const char* french;
  const char* english;
};

constexpr std::array kSubjects = {
    Message{701, "", "Cocher les bonnes réponses dans le formulaire « Réponses.doc »",
            "Tick the right answers in the form \"Réponses.doc\""},
    Message{702, "", "Insérer au signet « s01 » la feuille du classeur « Bureau.xls » comme objet",
            "Insert the worksheet of \"Bureau.xls\" as an object at the bookmark \"s01\""},
    Message{703, "", "Insérer un graphique Microsoft Graph à partir du signet « s01 »",
            "Insert a Microsoft Graph chart from the bookmark \"s01\" on"},
    Message{704, "", "Créer dans le passage « s01 » un lien vers l'emplacement « Croissance constatée »",
            "Make a hyperlink in the passage \"s01\" to the place \"Croissance constatée\""},
    Message{705, "", "Enregistrer le document comme page Web « Association.mht » dans le dossier de travail",
            "Save the document as the web page \"Association.mht\" in the working folder"},
    Message{706, "", "Transformer la page Web en page de cadres", "Turn the web page into a frames page"},
    Message{707, "", "Appliquer le thème « Coin » aux deux cadres de la page",
            "Give both frames of the page the theme \"Coin\""},
    Message{708, "", "Activer le suivi des modifications", "Switch on track changes"},
    Message{709, "", "Cocher la bonne case du formulaire protégé « Bénévoles.doc »",
            "Tick the right box of the protected form \"Bénévoles.doc\""},
    Message{710, "", "Saisir les modifications de Marie et de Simon avec le suivi des modifications",
            "Make Marie's and Simon's changes with track changes on"},
    Message{711, "", "Accepter ou refuser les modifications suivies du document",
            "Accept or reject the tracked changes of the document"},
    Message{712, "", "Enregistrer deux versions du document", "Save two versions of the document"},
    Message{713, "", "Protéger l'ouverture du document par un mot de passe",
            "Protect the document with a password to open"},
    Message{714, "", "Faire du dossier « Éléments pour le groupe » l'emplacement des modèles du groupe de travail",
            "Make the folder \"Éléments pour le groupe\" the workgroup templates location"},
    Message{715, "",
            "Insérer une zone de texte, une case à cocher et une liste « oui »/« non » aux signets s01, s02, s03",
            "Insert a text field, a check box and a \"oui\"/\"non\" list at the bookmarks s01, s02, s03"},
    Message{716, "", "Protéger le modèle pour la saisie dans les formulaires",
            "Protect the template for filling in forms"},
};

constexpr std::array kGeneral = {
    Message{0, "", "Bravo, c'est juste !", "Right!"},
    Message{0, "AM", "Word n'est pas ouvert : aucune fenêtre de Word n'a été trouvée.",
            "The word processor is not running: no window of it was found."},
    Message{0, "%AL", "Une boîte de dialogue est ouverte dans Word, ou Word ne répond pas : fermez-la et recommencez.",
            "A dialog box is open in the word processor, or it does not answer: close it and try again."},
    Message{0, "AN", "Les documents de l'exercice n'ont pas pu être vérifiés.",
            "The exercise's documents could not be checked."},
    Message{0, "C", "Le document de l'exercice n'est plus ouvert dans Word.",
            "The exercise's document is no longer open in the word processor."},
    Message{0, "A", "Le document de l'exercice n'est pas le document actif.",
            "The exercise's document is not the active document."},
    Message{0, "D", "Un élément du document de l'exercice (protection, champ de formulaire ou signet) a disparu.",
            "A mark of the exercise's document (protection, form field or bookmark) is gone."},
};

constexpr std::array kLetters = {
    Message{701, "A", "Vous n'avez coché aucune case.", "No box is ticked."},
    Message{701, "B", "Les cases cochées ne sont pas les bonnes : seules les réponses 2 et 4 sont justes.",
            "The boxes ticked are not the right ones: only answers 2 and 4 are right."},
    Message{702, "A", "Aucune feuille de calcul Excel n'a été insérée à l'emplacement prévu.",
            "No Excel worksheet object at the expected place."},
    Message{702, "B",
            "Plusieurs feuilles de calcul Excel ont été insérées à l'emplacement prévu ; une seule est attendue.",
            "More than one Excel worksheet object at the expected place; one is expected."},
    Message{702, "C", "La feuille de calcul liée ne provient pas du classeur « Bureau.xls ».",
            "The linked worksheet does not come from the workbook \"Bureau.xls\"."},
    Message{702, "D", "La feuille de calcul est liée à un classeur « Bureau.xls » situé hors du dossier de travail.",
            "The worksheet is linked to a \"Bureau.xls\" outside the working folder."},
    Message{703, "A", "Aucun graphique n'a été inséré à partir de l'emplacement prévu.",
            "No chart object from the expected place to the end of the document."},
    Message{703, "B", "Plusieurs graphiques ont été insérés ; un seul est attendu.",
            "More than one chart object; one is expected."},
    Message{704, "A", "Le passage ne contient aucun lien hypertexte.", "The passage holds no hyperlink."},
    Message{704, "B", "Le lien hypertexte ne mène pas à l'emplacement « Croissance constatée » du document.",
            "The hyperlink does not lead to the place \"Croissance constatée\" of the document."},
    Message{705, "A", "Le document comporte des modifications qui ne sont pas enregistrées.",
            "The document has changes that are not saved."},
    Message{705, "B", "Le document n'est pas enregistré dans le dossier de travail.",
            "The document is not saved in the working folder."},
    Message{705, "C", "Le document n'est pas enregistré sous le nom « Association.mht ».",
            "The document is not saved under the name \"Association.mht\"."},
    Message{706, "A", "La page n'est pas une page de cadres.", "The page is not a frames page."},
    Message{707, "A", "Le thème « Coin » n'est pas appliqué aux deux cadres.",
            "The theme \"Coin\" is not applied to both frames."},
    Message{708, "A", "Le suivi des modifications n'est pas activé.", "Track changes is not switched on."},
    Message{709, "A", "Aucune case n'est cochée.", "Neither box is ticked."},
    Message{709, "B", "La première case ne doit pas être cochée.", "The first box is not to be ticked."},
    Message{710, "A",
            "Les six modifications attendues de Marie et de Simon ne sont pas toutes là, dans l'ordre et avec le bon "
            "texte.",
            "The six expected revisions by Marie and Simon are not all there, in order and with the right text."},
    Message{711, "A", "Aucune modification n'a été traitée : les six modifications sont toujours en attente.",
            "No revision has been dealt with: the six revisions are still pending."},
    Message{711, "B", "Un passage qui devait disparaître est toujours dans le texte.",
            "A passage that was to go is still in the text."},
    Message{711, "C", "Un passage qui devait rester a disparu, ou des modifications sont encore en attente.",
            "A passage that was to stay is missing, or revisions are still pending."},
    Message{711, "D", "Une modification en attente n'a été faite ni par Marie ni par Simon.",
            "A pending revision was made by someone other than Marie and Simon."},
    Message{712, "A", "Le document ne contient pas exactement deux versions.",
            "The document does not hold exactly two versions."},
    Message{713, "A", "Le document n'est pas protégé par un mot de passe à l'ouverture.",
            "The document has no password to open."},
    Message{714, "A",
            "L'emplacement des modèles du groupe de travail n'est pas le dossier « Éléments pour le groupe » du "
            "dossier de travail.",
            "The workgroup templates location is not the folder \"Éléments pour le groupe\" of the working folder."},
    Message{715, "A", "Le modèle compte 8 champs de formulaire : les trois champs demandés n'ont pas été insérés.",
            "The template has 8 form fields: the three fields asked for are not inserted."},
    Message{715, "B", "Le modèle compte 9 ou 10 champs de formulaire : il manque un ou deux des champs demandés.",
            "The template has 9 or 10 form fields: one or two of the fields asked for are missing."},
    Message{715, "C", "Le modèle compte 12 champs de formulaire ou plus : trop de champs ont été insérés.",
            "The template has 12 form fields or more: too many fields were inserted."},
    Message{715, "D", "Le champ du signet « s01 » n'est pas une zone de texte.",
            "The field at the bookmark \"s01\" is not a text field."},
    Message{715, "E", "Le champ du signet « s02 » n'est pas une case à cocher.",
            "The field at the bookmark \"s02\" is not a check box."},
    Message{715, "F", "Le champ du signet « s03 » n'est pas une liste déroulante proposant « oui » et « non ».",
            "The field at the bookmark \"s03\" is not a drop-down list offering \"oui\" and \"non\"."},
    Message{716, "A", "Le document actif n'est pas un modèle.", "The active document is not a template."},
    Message{716, "B", "Le modèle n'est pas protégé pour la saisie dans les formulaires.",
            "The template is not protected for filling in forms."},
};

template <size_t N>
const Message* find(const std::array<Message, N>& table, int32_t question, const std::string& code) {
  for (const auto& m : table)
    if (m.question == question && code == m.code) return &m;
  return nullptr;
}

const Message* lookup(int32_t question, const std::string& code, bool generalError) {
  if (generalError) return code.empty() ? nullptr : find(kGeneral, 0, code);
  if (code.empty()) return find(kGeneral, 0, "");
  return find(kLetters, question, code);
}

const char* text(const Message& m, Language language) { return language == Language::French ? m.french : m.english; }

}  // namespace

std::optional<Language> languageNamed(std::string_view name) {
  if (name == "fr") return Language::French;
  if (name == "en") return Language::English;
  return std::nullopt;
}

bool hasVerdictMessage(int32_t question, const std::string& code, bool generalError) {
  return lookup(question, code, generalError) != nullptr;
}

std::string verdictMessage(int32_t question, const std::string& code, bool generalError, Language language) {
  if (const Message* m = lookup(question, code, generalError)) return text(*m, language);
  return language == Language::French ? "Code inconnu « " + code + " »." : "Unknown code \"" + code + "\".";
}

std::vector<std::string> verdictLetters(int32_t question) {
  std::vector<std::string> letters;
  for (const auto& m : kLetters)
    if (m.question == question) letters.emplace_back(m.code);
  return letters;
}

std::vector<std::string> generalCodes() {
  std::vector<std::string> codes;
  for (const auto& m : kGeneral)
    if (*m.code != '\0') codes.emplace_back(m.code);
  return codes;
}

std::string exerciseSubject(int32_t question, Language language) {
  const Message* m = find(kSubjects, question, "");
  return m ? text(*m, language) : "";
}

}  // namespace k58627::player
