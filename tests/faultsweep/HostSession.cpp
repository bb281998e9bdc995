#include "HostSession.h"

#include <exception>
#include <stdexcept>

namespace k58627::testing {

namespace {

class StepRunner {
 public:
  StepRunner(const CallMonitor& monitor, HostSessionResult& result)
      : monitor_(monitor), result_(result), start_(monitor.callCount()) {}

  void run(const std::string& name, const std::function<std::string()>& call) {
    HostStep step;
    step.name = name;
    step.firstCall = monitor_.callCount() - start_ + 1;
    try {
      step.value = call();
    } catch (const AutomationError& e) {
      step.error = e;
    } catch (const std::exception& e) {
      step.foreignFailure = e.what();
    } catch (...) {
      step.foreignFailure = "an exception of an unknown type";
    }
    step.endCall = monitor_.callCount() - start_ + 1;
    result_.steps.push_back(std::move(step));
  }

  void finish() { result_.callCount = monitor_.callCount() - start_; }

 private:
  const CallMonitor& monitor_;
  HostSessionResult& result_;
  size_t start_;
};

std::string yesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

const HostStep& HostSessionResult::step(const std::string& name) const {
  for (const HostStep& s : steps) {
    if (s.name == name) return s;
  }
  throw std::logic_error("no host step " + name);
}

const HostStep* HostSessionResult::stepOfCall(size_t call) const {
  for (const HostStep& s : steps) {
    if (call >= s.firstCall && call < s.endCall) return &s;
  }
  return nullptr;
}

HostSessionResult runHostSession(HostCalls& host, const CallMonitor& monitor, int numero,
                                 const std::string& workingFolder, const std::function<void()>& learner) {
  HostSessionResult result;
  StepRunner steps(monitor, result);
  steps.run("InitQuestion", [&] {
    host.initQuestion(numero, workingFolder);
    return std::string();
  });
  if (learner) {
    try {
      learner();
    } catch (const AutomationError& e) {
      result.learnerError = e;
    }
  }
  steps.run("TestePoint", [&] {
    host.testePoint();
    return std::string();
  });
  steps.run("CauseErreur", [&] { return host.cause(); });
  steps.run("ErreurGenerale", [&] { return yesNo(host.generale()); });
  steps.run("BravoNuance", [&] { return yesNo(host.bravo()); });
  steps.run("Complement", [&] { return std::to_string(host.complementCount()); });
  steps.run("Fermer", [&] {
    host.fermer();
    return std::string();
  });
  steps.run("Quitter", [&] {
    host.quitter();
    return std::string();
  });
  steps.finish();
  return result;
}

}  // namespace k58627::testing
