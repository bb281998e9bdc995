#pragma once
// HostMessages: what the host tells the learner for a verdict. The code
// letters belong to the host, not to the module: each exercise gives its own
// letters a meaning, and the general codes (the word processor not usable, the
// working documents not in place) mean the same for every exercise. French is
// the course's language; English gives the meaning for others.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k58627::player {

enum class Language { French, English };

// "fr" or "en"; nullopt for anything else.
std::optional<Language> languageNamed(std::string_view name);

// The message for a verdict: the general code's when generalError, the
// right-answer message for an empty code, else the exercise's letter. A code
// without a message says so ("Code inconnu « X »").
std::string verdictMessage(int32_t question, const std::string& code, bool generalError, Language language);

// Whether the table holds a message for that exercise letter (or general code).
bool hasVerdictMessage(int32_t question, const std::string& code, bool generalError);

// The exercise's own letters, in the table's order.
std::vector<std::string> verdictLetters(int32_t question);

// The general codes, which mean the same for every exercise.
std::vector<std::string> generalCodes();

// What the exercise asks the learner to do; "" for a number outside 701-716.
std::string exerciseSubject(int32_t question, Language language);

}  // namespace k58627::player
