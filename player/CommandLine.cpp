#include "player/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <optional>

#include "automation/Cancellation.h"
#include "player/BuildInfo.h"
#include "player/Convert.h"
#include "player/Demo.h"
#include "player/Grade.h"
#include "player/Interruption.h"
#include "player/LineReader.h"
#include "player/OfficePlay.h"
#include "player/PasswordMask.h"
#include "player/Play.h"
#include "player/Reference.h"
#include "player/Runner.h"
#include "player/Translation.h"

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
  command
      .add_option("--lang", common.language,
                  "language of what the player prints and of the host's messages: fr (the course's) or en")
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

// The command the arguments name: the first one that is neither an option nor
// the value of one of the common options; "" when there is none.
std::string commandNamed(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--lang" || a == "--course" || a == "--course-format") {
      ++i;
      continue;
    }
    if (a.empty() || a[0] != '-') return a;
  }
  return {};
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, const HostSetup& baseSetup, std::ostream& out,
                   std::ostream& err, LineReader* input) {
  HostSetup setup = baseSetup;
  CLI::App app(kDescription, "k58627");
  app.set_version_flag("--version", versionLine());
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
  OfficeOptions officeOptions;
  auto* office = play->add_option("--office", officeOptions.program,
                                  "practise in LibreOffice (soffice, or PROGRAM): each save is checked")
                     ->expected(0, 1)
                     ->default_str("soffice");
  play->add_option("--learner-folder", officeOptions.learnerFolder,
                   "with --office: the folder for your files (default: a new k58627-N in the current folder)");
  play->add_option("--office-pipe", officeOptions.pipe,
                   "with --office, for tests: LibreOffice headless, listening on this pipe for a UNO client")
      ->group("");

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

  auto* exercises =
      app.add_subcommand("exercises", "what each exercise asks, its files, what its check reads, its verdicts");
  std::optional<int32_t> exercise;
  bool exercisesJson = false;
  exercises->add_option("N", exercise, "one exercise, 701 to 716 (default: all)")->check(CLI::Range(701, 716));
  exercises->add_flag("--json", exercisesJson, "one JSON object per exercise and line");

  auto* members = app.add_subcommand("members", "the stand-in's classes with their members");
  std::string className;
  bool membersJson = false;
  members->add_option("CLASS", className, "one class (Document, or Word.Document; default: all)");
  members->add_flag("--json", membersJson, "one JSON object per class and line");

  // Each command's --help shows the options it takes, the common ones included.
  for (auto* command : {demo, run, play, convert, grade, exercises, members}) addCommon(*command, common);

  const auto commands = app.get_subcommands({});
  auto isCommand = [&](const std::string& name) {
    return std::any_of(commands.begin(), commands.end(), [&](const CLI::App* c) { return c->get_name() == name; });
  };
  if (std::string command = commandNamed(args); !command.empty() && !isCommand(command)) {
    err << "k58627: unknown command '" << command << "'; see k58627 --help\n";
    return 2;
  }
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
    convertOptions.language = setup.language;
    if (convert->parsed()) return runConvert(convertOptions, out, err);
    if (members->parsed()) return runMembers(className, membersJson, out, err);
    std::optional<PackagedCourse> packaged;
    if (common.courseFormat == "ooxml") {
      try {
        packaged.emplace(setup.courseFolder);
      } catch (const Cancelled&) {
        throw;
      } catch (const std::exception& e) {
        err << "k58627: "
            << in(setup.language,
                  "les fichiers du cours ne peuvent être convertis : ", "the course files cannot be converted: ")
            << e.what() << "\n";
        return 2;
      }
      setup.courseFolder = packaged->folder();
    }

    if (grade->parsed()) return runGrade(setup, gradeOptions, std::cin, out, err);
    if (demo->parsed()) return runDemo(setup, DemoOptions{demoJson}, out, err);
    if (run->parsed()) return runScripts(scripts, setup, runOptions, out, err);
    if (exercises->parsed()) return runExercises(setup, exercise, exercisesJson, out, err);
#ifndef _WIN32
    if (office->count() > 0) {
      if (officeOptions.program.empty()) officeOptions.program = "soffice";
      officeOptions.question = playOptions.question;
      return runOfficePlay(setup, officeOptions, out, err);
    }
#else
    (void)office;
#endif
    std::unique_ptr<LineReader> terminal;
    if (!input) {
      terminal = standardInputReader(defaultHistoryFile(), maskPasswords);
      input = terminal.get();
    }
    return runPlay(setup, playOptions, *input, out, err);
  };
  try {
    return runParsed();
  } catch (const Cancelled&) {
    err << "k58627: " << failureText(interruptionMessage(), setup.language) << "\n";
    return interruptedExitStatus();
  } catch (const InputLineTooLong& e) {
    err << "k58627: " << failureText(e.what(), setup.language) << "\n";
    return 2;
  }
}

}  // namespace k58627::player
