#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/DispatchObject.h"
#include "standin/desktop/CallMonitor.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::errorOf;

namespace {

// A small object with the shapes of member that automation objects have.
class Sample : public DispatchObject {
 public:
  using DispatchObject::DispatchObject;
  std::string name = "Sample";
  int32_t last = 0;
  std::string className() const override { return "Sample"; }

 protected:
  const MemberTable& members() const override {
    static const MemberTable table =
        Members<Sample>()
            .prop(
                "Name", [](Sample& s, Params&) { return Variant(s.name); },
                [](Sample& s, Params& p) { s.name = p.value().toString(); })
            .method("GoTo", {"What", "Which", "Count", "Name"},
                    [](Sample&, Params& p) {
                      return Variant(p[0].debugString() + "|" + p[1].debugString() + "|" + p[3].debugString());
                    })
            .method("Swap", {"Value"},
                    [](Sample& s, Params& p) {
                      s.last = p[0].toInt32();
                      p.setOut(0, Variant(int32_t(99)));
                      return Variant();
                    })
            .prop("Self", [](Sample& s, Params&) { return Variant(s.shared_from_this()); })
            .method("Protect", {"Type", "NoReset", "Password"}, [](Sample&, Params&) { return Variant(); })
            .prop("WritePassword", {}, [](Sample&, Params&) {})
            .byDefault("Name")
            .build();
    return table;
  }
};

}  // namespace

TEST(Dispatch, NamesIgnoreCaseAndPropertiesReadAndWrite) {
  auto sample = std::make_shared<Sample>();
  Auto s(sample);
  EXPECT_EQ(s.get("NAME").str(), "Sample");
  s.put("name", "Autre");
  EXPECT_EQ(sample->name, "Autre");
  EXPECT_EQ(s.get("Self").get("Name").str(), "Autre");
}

TEST(Dispatch, NamedAndMissingArgumentsFindTheirParameters) {
  Auto s(std::make_shared<Sample>());
  EXPECT_EQ(s.call("GoTo", named("What", -1), named("Name", "t01")).str(), "-1|Missing|\"t01\"");
  EXPECT_EQ(s.call("GoTo", 1, Variant::missing(), 3).str(), "1|Missing|Missing");
  EXPECT_EQ(errorOf([&] { s.call("GoTo", named("Nope", 1)); }), errc::NamedArgumentNotFound);
  EXPECT_EQ(errorOf([&] { s.call("GoTo", 1, 2, 3, 4, 5); }), errc::WrongArgumentCount);
}

TEST(Dispatch, ByReferenceArgumentsAreWrittenBack) {
  auto sample = std::make_shared<Sample>();
  Variant value(int32_t(7));
  Auto(sample).call("Swap", byRef(value));
  EXPECT_EQ(sample->last, 7);
  EXPECT_EQ(value.toInt32(), 99);
}

TEST(Dispatch, MissingMemberIs438AndNothingIs91) {
  Auto s(std::make_shared<Sample>());
  EXPECT_EQ(errorOf([&] { s.get("Nope"); }), errc::NoSuchMember);
  EXPECT_EQ(errorOf([&] { s.put("Self", 1); }), errc::NoSuchMember);  // read-only
  EXPECT_EQ(errorOf([] { Auto(Variant::nothing()).get("Name"); }), errc::ObjectVariableNotSet);
  EXPECT_EQ(errorOf([] { Auto(Variant("text")).get("Name"); }), errc::ObjectRequired);
}

TEST(Dispatch, ObjectConvertsToItsDefaultMemberAndKeepsIdentity) {
  auto sample = std::make_shared<Sample>();
  Variant object(sample);
  EXPECT_EQ(object.toString(), "Sample");
  EXPECT_TRUE(sameValue(object, Auto(sample).get("Self").value()));
  EXPECT_FALSE(sameValue(object, Variant(std::make_shared<Sample>())));
  EXPECT_EQ(sample->idOfName("name"), sample->idOfName("Name"));
  std::vector<Arg> none;
  EXPECT_EQ(sample->invokeById(sample->idOfName("Name"), CallKind::Get, none).toString(), "Sample");
}

namespace {

// A table of the sizes and identifiers real objects have: members with fixed
// identifiers (one beyond the small ones), one with ten parameters and one
// taking any number of arguments.
class Wide : public DispatchObject {
 public:
  std::string className() const override { return "Wide"; }

 protected:
  const MemberTable& members() const override {
    static const MemberTable table = Members<Wide>()
                                         .prop("Count", [](Wide&, Params&) { return Variant(int32_t(1)); })
                                         .prop(
                                             "Name", [](Wide&, Params&) { return Variant("wide"); }, {}, 0x60020000)
                                         .method("Ten", {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"},
                                                 [](Wide&, Params& p) {
                                                   std::string seen;
                                                   for (size_t i = 0; i < p.size(); ++i)
                                                     seen += p.has(i) ? p[i].toString() : "-";
                                                   return Variant(seen);
                                                 })
                                         .variadic("Join",
                                                   [](Wide&, Params& p) {
                                                     std::string joined;
                                                     for (size_t i = 0; i < p.size(); ++i) joined += p[i].toString();
                                                     return Variant(joined);
                                                   })
                                         .prop(
                                             "Item", [](Wide&, Params&) { return Variant("item"); }, {}, 40)
                                         .build();
    return table;
  }
};

}  // namespace

TEST(Dispatch, EveryLookupFindsItsMemberWhateverWasAskedBefore) {
  auto wide = std::make_shared<Wide>();
  Auto w(wide);
  const DispId name = wide->idOfName("Name"), count = wide->idOfName("Count"), item = wide->idOfName("Item");
  EXPECT_EQ(name, 0x60020000);
  EXPECT_EQ(item, 40);
  EXPECT_EQ(count, 1);
  // The same names in turn, spelt as declared and otherwise, and unknown ones between them.
  const char* asked[] = {"Name", "name", "Count", "COUNT", "Nope", "Name", "Name", "Item", "item", "Nope", "Count"};
  const DispId expected[] = {name, name, count, count, 0, name, name, item, item, 0, count};
  for (size_t i = 0; i < std::size(asked); ++i) {
    SCOPED_TRACE(asked[i]);
    if (expected[i] == 0) {
      EXPECT_EQ(errorOf([&] { wide->idOfName(asked[i]); }), errc::NoSuchMember);
    } else {
      EXPECT_EQ(wide->idOfName(asked[i]), expected[i]);
    }
  }
  std::vector<Arg> none;
  EXPECT_EQ(wide->invokeById(name, CallKind::Get, none).toString(), "wide");
  EXPECT_EQ(wide->invokeById(item, CallKind::Get, none).toString(), "item");
  EXPECT_EQ(errorOf([&] { wide->invokeById(39, CallKind::Get, none); }), errc::NoSuchMember);
  EXPECT_EQ(errorOf([&] { wide->invokeById(0x60020001, CallKind::Get, none); }), errc::NoSuchMember);
  EXPECT_EQ(w.get("name").str(), "wide");
}

TEST(Dispatch, ArgumentsFindTheirSlotsBeyondTheUsualFew) {
  Auto w(std::make_shared<Wide>());
  EXPECT_EQ(w.call("Ten", 1, 2, 3).str(), "123-------");
  EXPECT_EQ(w.call("Ten", named("P10", "z"), named("P9", "y"), 1).str(), "1-------yz");
  EXPECT_EQ(w.call("Ten", 1, 2, 3, 4, 5, 6, 7, 8, 9, 0).str(), "1234567890");
  EXPECT_EQ(errorOf([&] { w.call("Ten", 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1); }), errc::WrongArgumentCount);
  EXPECT_EQ(errorOf([&] { w.call("Ten", named("P3", 1), named("p3", 2)); }), errc::NamedArgumentNotFound);
  EXPECT_EQ(w.call("Join").str(), "");
  EXPECT_EQ(w.call("Join", "a", "b").str(), "ab");
  EXPECT_EQ(w.call("Join", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12).str(), "123456789101112");
}

TEST(Variant, ConversionsFollowAutomationRules) {
  EXPECT_EQ(Variant(true).toInt32(), -1);
  EXPECT_EQ(Variant(false).toInt32(), 0);
  EXPECT_EQ(Variant(true).toString(), "True");
  EXPECT_EQ(Variant("12").toInt32(), 12);
  EXPECT_EQ(Variant(2.5).toInt32(), 2);  // banker's rounding
  EXPECT_EQ(Variant(3.5).toInt32(), 4);
  EXPECT_TRUE(Variant(int16_t(-1)).toBool());
  EXPECT_TRUE(Variant("True").toBool());
  EXPECT_EQ(Variant().toString(), "");
  EXPECT_EQ(errorOf([] { Variant("abc").toInt32(); }), errc::TypeMismatch);
  EXPECT_EQ(errorOf([] { Variant("abc").toBool(); }), errc::TypeMismatch);
  EXPECT_EQ(errorOf([] { Variant(int32_t(40000)).toInt16(); }), errc::Overflow);
  EXPECT_EQ(errorOf([] { Variant::missing().toString(); }), errc::TypeMismatch);
}

TEST(Variant, TextIsAStringsOwnTextAndNoConversion) {
  const Variant text("Réponses");
  EXPECT_EQ(text.text(), "Réponses");
  EXPECT_EQ(&text.text(), &text.text());  // the value's own string, not a copy
  EXPECT_EQ(Variant("").text(), "");
  EXPECT_EQ(errorOf([] { Variant(int32_t(12)).text(); }), errc::TypeMismatch);
  EXPECT_EQ(errorOf([] { Variant().text(); }), errc::TypeMismatch);
}

TEST(Variant, SharedTextIsAStringLikeOwnedText) {
  // Each text as a value that owns it and as one that shares it: every
  // conversion, comparison and failure is the same.
  for (const std::string text : {"12", " 2.5 ", "True", "false", "abc", "", "Réponses"}) {
    SCOPED_TRACE(text);
    const Variant owned(text);
    const Variant shared = Variant::sharing(std::make_shared<const std::string>(text));
    EXPECT_EQ(shared.kind(), Variant::Kind::String);
    EXPECT_EQ(shared.text(), text);
    EXPECT_EQ(shared.toString(), text);
    EXPECT_EQ(shared.debugString(), owned.debugString());
    EXPECT_TRUE(sameValue(shared, owned));
    EXPECT_TRUE(sameValue(owned, shared));
    EXPECT_FALSE(sameValue(shared, Variant(text + ".")));
    EXPECT_FALSE(shared.isNumeric());
    EXPECT_EQ(errorOf([&] { shared.toBool(); }), errorOf([&] { owned.toBool(); }));
    EXPECT_EQ(errorOf([&] { shared.toDouble(); }), errorOf([&] { owned.toDouble(); }));
    EXPECT_EQ(errorOf([&] { shared.toInt16(); }), errorOf([&] { owned.toInt16(); }));
    EXPECT_EQ(errorOf([&] { shared.toObject(); }), errc::ObjectRequired);
    if (errorOf([&] { owned.toDouble(); }) == 0) {
      EXPECT_EQ(shared.toDouble(), owned.toDouble());
    }
    if (errorOf([&] { owned.toBool(); }) == 0) {
      EXPECT_EQ(shared.toBool(), owned.toBool());
    }
  }
  EXPECT_EQ(Variant::sharing(nullptr).text(), "");  // no text: the empty string
  EXPECT_EQ(Variant::sharing(nullptr).kind(), Variant::Kind::String);
}

TEST(Variant, SharedTextIsReadWhereItIsHeld) {
  const auto text = std::make_shared<const std::string>("premier élément");
  const Variant shared = Variant::sharing(text);
  const Variant copy = shared;
  EXPECT_EQ(&shared.text(), text.get());
  EXPECT_EQ(&copy.text(), text.get());
  Variant assigned = Variant(int32_t(1));
  assigned = copy;
  EXPECT_EQ(&assigned.text(), text.get());
}

TEST(Variant, RecordsAreValuesWithNamedFields) {
  Variant record(makeRecord("Fichier", {{"NomSource", "a.doc"}, {"NomDest", "b.doc"}, {"Modele", false}}));
  EXPECT_EQ(Auto(record).field("nomdest").str(), "b.doc");
  EXPECT_EQ(errorOf([&] { Auto(record).field("Autre"); }), errc::NoSuchMember);
}

TEST(CallMonitor, RecordsCallsAndInjectsFaults) {
  auto monitor = std::make_shared<CallMonitor>();
  monitor->setRecording(true);
  Auto s(std::make_shared<Sample>(monitor));
  monitor->failOnce("name", AutomationError(5941, "Microsoft Word", "gone"));
  try {
    s.get("Name");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 5941);
    EXPECT_EQ(e.source(), "Microsoft Word");
    EXPECT_EQ(e.description(), "gone");
  }
  EXPECT_EQ(s.get("Name").str(), "Sample");  // once only
  monitor->failAlways("GoTo", AutomationError(4198, "Microsoft Word", "failed"), "Sample");
  EXPECT_EQ(errorOf([&] { s.call("GoTo"); }), 4198);
  EXPECT_EQ(errorOf([&] { s.call("GoTo"); }), 4198);
  monitor->clearFaults();
  monitor->failAlways("GoTo", AutomationError(4198, "Microsoft Word", "failed"), "Document");
  EXPECT_EQ(errorOf([&] { s.call("GoTo"); }), 0);  // a fault of another class
  monitor->clearFaults();
  monitor->failCallNumber(2, AutomationError(7, "x", "y"));
  EXPECT_EQ(errorOf([&] { s.get("Name"); }), 0);
  EXPECT_EQ(errorOf([&] { s.get("Name"); }), 7);
  s.call("GoTo", named("Name", "t01"));
  ASSERT_GE(monitor->calls().size(), 2u);
  EXPECT_EQ(monitor->calls().front().toString(), "Sample.Name() -> error 5941");
  EXPECT_EQ(monitor->calls().back().toString(), "Sample.GoTo(Name:=\"t01\") -> ok");
}

TEST(CallMonitor, ShowsAPasswordAsStarsWhereverItIsGiven) {
  auto monitor = std::make_shared<CallMonitor>();
  monitor->setRecording(true);
  Auto s(std::make_shared<Sample>(monitor));
  s.call("Protect", 2, false, "secret");           // by position
  s.call("Protect", named("Password", "secret"));  // by name, in any case
  s.call("Protect", named("PASSWORD", "secret"), named("Type", 1));
  s.put("WritePassword", "secret");  // assigned
  s.call("Protect", 2);              // none given
  ASSERT_EQ(monitor->calls().size(), 5u);
  EXPECT_EQ(monitor->calls()[0].toString(), "Sample.Protect(2, False, \"***\") -> ok");
  EXPECT_EQ(monitor->calls()[1].toString(), "Sample.Protect(Password:=\"***\") -> ok");
  EXPECT_EQ(monitor->calls()[2].toString(), "Sample.Protect(PASSWORD:=\"***\", Type:=1) -> ok");
  EXPECT_EQ(monitor->calls()[3].toString(), "Sample.WritePassword =(\"***\") -> ok");
  EXPECT_EQ(monitor->calls()[4].toString(), "Sample.Protect(2) -> ok");
  for (const auto& call : monitor->calls()) EXPECT_EQ(call.toString().find("secret"), std::string::npos);
}
