#include "player/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "automation/Cancellation.h"
#include "player/Convert.h"
#include "player/Demo.h"
#include "player/Grade.h"
#include "player/Interruption.h"
#include "player/LineReader.h"
#include "player/Play.h"
#include "player/Runner.h"

namespace k58627::player {

namespace {

constexpr const char* kDescription =
    "k58627: the host of the chapter's exercises 701 to 716 on the stand-in word processor.\n"
    "Exit status: 0 success, 1 an expectation or a check failed, 2 a usage or input error.";

// Options every command takes.
struct Common {
  std::string language = "fr";
  std::string course;
  std::string courseFormat = "json";
};

void addCommon(CLI::App& command, Common& common) {
  command.add_option("--lang", common.language, "language of the host's messages: fr (the course's) or en")
      ->check(CLI::IsMember({"fr", "en"}))
      ->capture_default_str();
  command.add_option("--course", common.course, "folder of the course files (default: the built-in course/)");
  command
      .add_option("--course-format", common.courseFormat,
                  "format the course's documents and templates are delivered in: json (as written) or ooxml "
                  "(converted to packages under their own names)")
      ->check(CLI::IsMember({"json", "ooxml"}))
      ->capture_default_str();
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, const HostSetup& baseSetup, std::ostream& out,
                   std::ostream& err, LineReader* input) {
  HostSetup setup = baseSetup;
  CLI::App app(kDescription, "k58627");
  app.set_version_flag("--version", std::string("k58627 ") + K58627_VERSION);
  app.require_subcommand(1);
  app.fallthrough();
  Common common;
  addCommon(app, common);

  auto* demo = app.add_subcommand("demo", "grade every exercise untouched, done right and done wrong");
  bool demoJson = false;
  demo->add_flag("--json", demoJson, "one JSON object per verdict and line");
  demo->add_option("--examples", setup.examplesFolder,
                   "folder of the example sessions (default: the built-in examples/)");

  auto* run = app.add_subcommand("run", "run session scripts (docs/sessions.md)");
  std::vector<std::string> scripts;
  RunOptions runOptions;
  run->add_option("SCRIPT", scripts, "session script files")->required()->check(CLI::ExistingFile);
  run->add_flag("--json", runOptions.json, "one JSON object per verdict and per script's result");
  run->add_flag("--verbose,-v", runOptions.verbose, "print each verdict as the host reads it");
  run->add_flag("--trace", runOptions.trace, "print every automation call made on the stand-in");

  auto* play = app.add_subcommand("play", "practise one exercise in the terminal");
  PlayOptions playOptions;
  play->add_option("N", playOptions.question, "the exercise, 701 to 716")->required()->check(CLI::Range(701, 716));
  play->add_option("--workdir", playOptions.workFolder, "working folder (default: a temporary one, removed after)");

  auto* convert = app.add_subcommand("convert", "convert a document between the JSON format and OOXML");
  ConvertOptions convertOptions;
  convert->add_option("IN", convertOptions.input, "the document to read, in either format")->required();
  convert->add_option("OUT", convertOptions.output, "the file to write")->required();
  convert->add_option("--to", convertOptions.to, "the target format (default: OUT's extension decides)")
      ->check(CLI::IsMember({"ooxml", "json"}));
  convert->add_option("--password-file", convertOptions.passwordFile,
                      "a file whose first line is IN's password to open (\"-\": standard input); OUT keeps it");
  convert->add_option("--output-password-file", convertOptions.outputPasswordFile,
                      "a file whose first line is OUT's password to open instead (an empty line: none)");

  auto* grade = app.add_subcommand("grade", "grade learners' files of one exercise, made in any word processor");
  GradeOptions gradeOptions;
  grade->add_option("N", gradeOptions.question, "the exercise, 701 to 716")->required()->check(CLI::Range(701, 716));
  grade->add_option("FILE", gradeOptions.files, "the learners' files, or folders of them")->required();
  grade->add_flag("--json", gradeOptions.json, "one JSON object per file and line");
  grade->add_option("--jobs,-j", gradeOptions.jobs, "files graded at once (default: one per core)")
      ->check(CLI::Range(1, 256));
  grade->add_option("--password-file", gradeOptions.passwordFile,
                    "a file whose first line is the password to open every file (-: standard input)");
  grade
      ->add_option("--passwords", gradeOptions.passwordsFile,
                   "a file of NAME<TAB>PASSWORD lines, one password to open per file")
      ->check(CLI::ExistingFile);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; a usage error with 2.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }

  // Every command stops the same way when interrupted: a command that meets
  // the request at one of its own safe points reports it itself; one that is
  // stopped inside the document model (Cancelled) has cleaned up on the way out.
  const auto runParsed = [&]() -> int {
    setup.language = *languageNamed(common.language);
    if (!common.course.empty()) setup.courseFolder = common.course;
    if (convert->parsed()) return runConvert(convertOptions, out, err);
    std::optional<PackagedCourse> packaged;
    if (common.courseFormat == "ooxml") {
      try {
        packaged.emplace(setup.courseFolder);
      } catch (const Cancelled&) {
        throw;
      } catch (const std::exception& e) {
        err << "k58627: the course files cannot be converted: " << e.what() << "\n";
        return 2;
      }
      setup.courseFolder = packaged->folder();
    }

    if (grade->parsed()) return runGrade(setup, gradeOptions, std::cin, out, err);
    if (demo->parsed()) return runDemo(setup, DemoOptions{demoJson}, out, err);
    if (run->parsed()) return runScripts(scripts, setup, runOptions, out, err);
    std::unique_ptr<LineReader> terminal;
    if (!input) {
      terminal = standardInputReader();
      input = terminal.get();
    }
    return runPlay(setup, playOptions, *input, out, err);
  };
  try {
    return runParsed();
  } catch (const Cancelled&) {
    err << "k58627: " << interruptionMessage() << "\n";
    return interruptedExitStatus();
  } catch (const InputLineTooLong& e) {
    err << "k58627: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace k58627::player
