#pragma once
// ScriptRun: runs a script in one session on the fakes, as the runner does,
// and keeps what a test reads afterwards.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Fakes.h"
#include "player/Parser.h"
#include "player/Session.h"

namespace k58627::testing {

using player::Outcome;
using player::Verdict;

// Runs a script in one session on the fakes, as the runner does; returns the
// first outcome that is not Ok (or the session's end).
struct ScriptRun {
  std::shared_ptr<FakeModule> module = std::make_shared<FakeModule>();
  FakeStage stage{module->word};
  std::ostringstream out;
  std::vector<Verdict> verdicts;
  std::string workFolder;

  Outcome run(const std::string& source, const std::string& courseFolder = {}) {
    player::Script script = player::parseScript(source, "t.session");
    player::SessionOptions options;
    options.courseFolder = courseFolder;
    options.out = &out;
    options.onVerdict = [this](const Verdict& v, const player::Statement&) { verdicts.push_back(v); };
    player::Session session(
        stage, [this](player::Stage&) -> std::shared_ptr<socle::AbstractModule> { return module; }, options);
    session.useTemporaryFolder();
    workFolder = session.workFolder();
    Outcome outcome;
    const auto& st = script.statements;
    for (size_t i = 0; i < st.size() && outcome.ok(); ++i) {
      bool next = i + 1 < st.size() && st[i + 1].keyword == "expect" && st[i + 1].word == "error";
      outcome = session.run(st[i], next);
    }
    Outcome end = session.finish();
    return outcome.ok() ? end : outcome;
  }
};

}  // namespace k58627::testing
