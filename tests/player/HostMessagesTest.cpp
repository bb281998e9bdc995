#include <gtest/gtest.h>

#include "player/HostMessages.h"

using namespace k58627::player;

TEST(HostMessages, EveryLetterOfEveryExerciseHasAMessageInBothLanguages) {
  const std::vector<std::pair<int, std::string>> letters = {
      {701, "AB"}, {702, "ABCD"}, {703, "AB"},   {704, "AB"}, {705, "ABC"}, {706, "A"}, {707, "A"},      {708, "A"},
      {709, "AB"}, {710, "A"},    {711, "ABCD"}, {712, "A"},  {713, "A"},   {714, "A"}, {715, "ABCDEF"}, {716, "AB"}};
  for (const auto& [question, codes] : letters) {
    EXPECT_FALSE(exerciseSubject(question, Language::French).empty()) << question;
    EXPECT_FALSE(exerciseSubject(question, Language::English).empty()) << question;
    for (char letter : codes) {
      std::string code(1, letter);
      EXPECT_TRUE(hasVerdictMessage(question, code, false)) << question << code;
      EXPECT_NE(verdictMessage(question, code, false, Language::French),
                verdictMessage(question, code, false, Language::English));
    }
    // A letter the exercise does not define has no message of its own.
    std::string next(1, static_cast<char>(codes.back() + 1));
    EXPECT_FALSE(hasVerdictMessage(question, next, false)) << question << next;
  }
  EXPECT_EQ(exerciseSubject(700, Language::French), "");
}

TEST(HostMessages, GeneralCodesMeanTheSameForEveryExerciseAndAnEmptyCodeIsRight) {
  for (const char* code : {"AM", "%AL", "AN", "C", "A", "D"}) {
    EXPECT_TRUE(hasVerdictMessage(0, code, true)) << code;
    EXPECT_EQ(verdictMessage(701, code, true, Language::French), verdictMessage(716, code, true, Language::French));
  }
  // "A" as a general code is not the exercise's "A".
  EXPECT_EQ(verdictMessage(708, "A", true, Language::French), "Le document de l'exercice n'est pas le document actif.");
  EXPECT_EQ(verdictMessage(708, "A", false, Language::French), "Le suivi des modifications n'est pas activé.");
  EXPECT_EQ(verdictMessage(708, "A", false, Language::English), "Track changes is not switched on.");
  EXPECT_EQ(verdictMessage(712, "", false, Language::French), "Bravo, c'est juste !");
  EXPECT_EQ(verdictMessage(712, "", false, Language::English), "Right!");
  EXPECT_EQ(verdictMessage(712, "Z", false, Language::French), "Code inconnu « Z ».");
  EXPECT_EQ(verdictMessage(712, "Z", false, Language::English), "Unknown code \"Z\".");
  EXPECT_EQ(languageNamed("en"), Language::English);
  EXPECT_EQ(languageNamed("de"), std::nullopt);
}
