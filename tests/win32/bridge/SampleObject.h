#pragma once
// A DispatchObject with the shapes of member that served objects have: a
// property, a method with named parameters, a by-reference parameter, a
// record result and failures of every kind.

#include <stdexcept>

#include "automation/AutomationError.h"
#include "automation/DispatchObject.h"

namespace k58627::testing {

class SampleObject : public DispatchObject {
 public:
  std::string name = "Sample";
  std::string className() const override { return "Sample"; }

 protected:
  std::string errorSource() const override { return "Sample"; }
  const MemberTable& members() const override {
    static const MemberTable table =
        Members<SampleObject>()
            .prop(
                "Name", [](SampleObject& s, Params&) { return Variant(s.name); },
                [](SampleObject& s, Params& p) { s.name = p.value().toString(); })
            .method("Describe", {"First", "Second", "Third"},
                    [](SampleObject&, Params& p) {
                      return Variant(p[0].debugString() + "|" + p[1].debugString() + "|" + p[2].debugString());
                    })
            .method("Twice", {"Value"},
                    [](SampleObject&, Params& p) {
                      p.setOut(0, Variant(p[0].toInt32() * 2));
                      return Variant();
                    })
            .prop("Self", [](SampleObject& s, Params&) { return Variant(s.shared_from_this()); })
            .method("Fail", {},
                    [](SampleObject&, Params&) -> Variant {
                      throw AutomationError(1234, "DLL K58627 - CLASSE Sample - SERVICE Fail", "It failed", "aide.hlp",
                                            77);
                    })
            .method("FailWithZero", {},
                    [](SampleObject&, Params&) -> Variant { throw AutomationError(0, "Sample", "Cleared"); })
            .method("Throw", {}, [](SampleObject&, Params&) -> Variant { throw std::runtime_error("broken"); })
            .method("Exhaust", {}, [](SampleObject&, Params&) -> Variant { throw std::bad_alloc(); })
            .byDefault("Name")
            .build();
    return table;
  }
};

}  // namespace k58627::testing
