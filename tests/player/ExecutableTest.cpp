// The built k58627 executable, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Executable.h"
#include "support/TempFolder.h"

using k58627::testing::Result;
using k58627::testing::runK58627;
using k58627::testing::Scripts;
using k58627::testing::TempFolder;

TEST(Executable, VersionHelpAndUsageErrors) {
  Result version = runK58627("--version");
  EXPECT_EQ(version.status, 0);
  // The version and the commit of the build (as git describes it, or "unknown").
  EXPECT_TRUE(
      std::regex_match(version.out, std::regex("k58627 1\\.0\\.0 \\(commit ([0-9a-f]{12}(-dirty)?|unknown)\\)\n")))
      << version.out;
  for (const char* command : {"--help", "demo --help", "run --help", "play --help"}) {
    Result help = runK58627(command);
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find("Usage: k58627"), std::string::npos) << command;
  }
  EXPECT_NE(runK58627("play --help").out.find("--workdir"), std::string::npos);
  for (const char* command : {"", "bogus", "play", "play 700", "play 717", "run", "run /nonexistent.session",
                              "demo --lang de", "demo --frobnicate"}) {
    Result usage = runK58627(command);
    EXPECT_EQ(usage.status, 2) << command << "\n" << usage.out;
    EXPECT_EQ(usage.out.find("terminate"), std::string::npos) << command;
  }
}

TEST(Executable, AnUnknownCommandIsNamedAndEachCommandsHelpShowsItsOptions) {
  for (const char* command : {"bogus", "--lang en bogus", "bogus 701"}) {
    Result unknown = runK58627(command);
    EXPECT_EQ(unknown.status, 2) << command;
    EXPECT_EQ(unknown.out, "k58627: unknown command 'bogus'; see k58627 --help\n") << command;
  }
  struct Case {
    const char* command;
    std::vector<const char*> options;
  } cases[] = {
      {"demo --help", {"--json", "--examples"}},
      {"run --help", {"--json", "--verbose", "--trace"}},
      {"play --help", {"--workdir"}},
      {"convert --help", {"--to"}},
  };
  for (const auto& c : cases) {
    Result help = runK58627(c.command);
    EXPECT_EQ(help.status, 0) << c.command;
    auto options = c.options;
    for (const char* common : {"--lang", "--course", "--course-format"}) options.push_back(common);
    for (const char* option : options)
      EXPECT_NE(help.out.find(std::string(option) + " "), std::string::npos) << c.command << ": " << option;
  }
  // The common options are still taken before the command and after it.
  EXPECT_EQ(runK58627("--lang en play 700").status, 2);
  EXPECT_NE(runK58627("play 701 --lang en", "quit\n").out.find("Exercise 701"), std::string::npos);
}

// Without --lang the player's own words are French; what the word processor
// or the host says is its own, and JSON is not translated.
TEST(Executable, ThePlayersOwnTextsAreFrenchByDefault) {
  TempFolder scripts("k58627-scripts");
  const std::string good = scripts.write("good.session", "expect 1 = 1\n");
  const std::string failing = scripts.write("failing.session", "x = 1\nexpect x = 2\n");
  const std::string faulty = scripts.write("faulty.session", "expect x = = 2\n");
  const std::string typo = scripts.write("typo.session", "folder\ndelivr 709\n");
  const std::string killed = scripts.write("killed.session", "folder\ndeliver 709\nInitQuestion 709\nkill\n");
  const std::string empty = scripts.path() + "/vide";
  std::filesystem::create_directory(empty);
  struct Case {
    std::string command;
    std::vector<std::string> fragments;
  };
  const std::vector<Case> cases = {
      {"run " + good, {"RÉUSSI " + good}},
      {"run " + failing, {"ÉCHEC " + failing + ":2: x", "    attendu : 2", "    obtenu :  1"}},
      {"run " + faulty, {faulty + ":1: une valeur est attendue : = 2"}},
      {"run " + typo, {typo + ":2: nom inconnu 'delivr' (vouliez-vous dire deliver ?) : delivr 709"}},
      {"run " + killed,
       {"ÉCHEC " + killed + ":4: le Quitter de l'hôte à la fin a échoué : erreur 462 de ",
        "(après la dernière ligne du script)\n    kill"}},
      {"grade 704 /no/such.docx", {"/no/such.docx : non noté : aucun fichier de ce nom"}},
      {"grade 704 " + empty, {"k58627 grade: aucun fichier à noter"}},
      {"grade 704 a.docx --password-file -", {"k58627 grade: aucun mot de passe sur l'entrée standard"}},
      {"grade 705 a.docx", {"l'exercice 705 ne peut être noté d'après un fichier"}},
      {"convert " + good + " " + scripts.path() + "/a.xyz",
       {"a.xyz : le format visé ne se déduit pas de l'extension ; donnez --to ooxml ou --to json"}},
  };
  for (const auto& c : cases) {
    const Result r = runK58627(c.command);
    for (const auto& fragment : c.fragments)
      EXPECT_NE(r.out.find(fragment), std::string::npos) << c.command << "\n" << r.out;
  }
  const Result json = runK58627("run --json " + typo);
  EXPECT_NE(json.out.find("\"message\":\"unknown name 'delivr' (did you mean deliver?)\""), std::string::npos)
      << json.out;
  const Result graded = runK58627("grade 704 /no/such.docx --json");
  EXPECT_NE(graded.out.find("\"error\":\"no such file\""), std::string::npos) << graded.out;
}

TEST(Executable, RunGivesOneForAFailedExpectationAndTwoForAFaultyScriptWithFileAndLine) {
  TempFolder scripts("k58627-scripts");
  std::string good = scripts.write("good.session", "x = 1\nexpect x = 1\n");
  std::string failing = scripts.write("failing.session", "# a comment\nx = 1\nexpect x = 2\nprint \"never\"\n");
  std::string faulty = scripts.write("faulty.session", "x = 1\nexpect x = = 2\n");

  Result passed = runK58627("--lang en run " + good);
  EXPECT_EQ(passed.status, 0);
  EXPECT_EQ(passed.out, "PASS " + good + "\n");

  Result failed = runK58627("--lang en run " + good + " " + failing);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find(failing + ":3: x\n    expect x = 2\n    expected: 2\n    actual:   1"), std::string::npos)
      << failed.out;
  EXPECT_EQ(failed.out.find("never"), std::string::npos);

  // A script that cannot be read stops everything before anything runs.
  Result fault = runK58627("--lang en run " + good + " " + faulty);
  EXPECT_EQ(fault.status, 2);
  EXPECT_EQ(fault.out, "k58627: " + faulty + ":2: expected a value: = 2\n");

  Result json = runK58627("run --json " + failing);
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("\"line\":3"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"status\":\"failed\""), std::string::npos) << json.out;
}
