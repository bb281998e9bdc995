// Attaching to the running instance of a class and starting new instances.
#include <memory>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "automation/DispatchObject.h"

namespace k58627::standin::testing {
namespace {

// An application object that tells instances apart by a serial number.
class FakeApplication : public DispatchObject {
 public:
  explicit FakeApplication(int serial) : serial_(serial) {}
  std::string className() const override { return "Application"; }
  int serial() const { return serial_; }

 protected:
  const MemberTable& members() const override {
    static const MemberTable table = Members<FakeApplication>()
                                         .prop("Serial", [](FakeApplication& a, Params&) { return Variant(a.serial_); })
                                         .build();
    return table;
  }

 private:
  int serial_;
};

class ObjectActivationTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    desktop_->registerClass("Word.Application.11", [this] {
      auto app = std::make_shared<FakeApplication>(++started_);
      desktop_->registerRunning("Word.Application.11", app);
      return app;
    });
  }
  static int serialOf(const DispatchPtr& object) { return std::static_pointer_cast<FakeApplication>(object)->serial(); }

  int started_ = 0;
};

TEST_F(ObjectActivationTest, NothingRunningAndUnknownClassesFailWithError429) {
  for (auto attempt : {+[](Desktop& d) { d.GetRunningObject("Word.application.11"); },
                       +[](Desktop& d) { d.CreateObject("Excel.application.11"); }}) {
    try {
      attempt(*desktop_);
      ADD_FAILURE() << "no failure";
    } catch (const AutomationError& error) {
      EXPECT_EQ(error.number(), 429);
      EXPECT_EQ(error.source(), "");
      EXPECT_EQ(error.description(), "ActiveX component can't create object");
    }
  }
  EXPECT_EQ(started_, 0);
}

TEST_F(ObjectActivationTest, CreateStartsANewInstanceEachTimeAndAttachFindsTheFirstStillRunning) {
  DispatchPtr first = desktop_->CreateObject("word.application.11");
  DispatchPtr second = desktop_->CreateObject("WORD.APPLICATION.11");
  EXPECT_NE(first, second);
  EXPECT_EQ(serialOf(first), 1);
  EXPECT_EQ(serialOf(second), 2);

  EXPECT_EQ(desktop_->GetRunningObject("Word.application.11"), first);
  EXPECT_EQ(desktop_->GetRunningObject("Word.application.11"), first);  // attaching starts nothing
  EXPECT_EQ(started_, 2);

  // The first instance ends: attaching finds the one still running.
  desktop_->revokeRunning("Word.application.11", first);
  EXPECT_EQ(desktop_->GetRunningObject("Word.application.11"), second);
  desktop_->revokeRunning("Word.application.11", second);
  EXPECT_THROW(desktop_->GetRunningObject("Word.application.11"), AutomationError);
}

TEST_F(ObjectActivationTest, RegisteringTheSameObjectTwiceKeepsItsPlace) {
  DispatchPtr first = desktop_->CreateObject("Word.application.11");
  DispatchPtr second = desktop_->CreateObject("Word.application.11");
  desktop_->registerRunning("Word.application.11", first);
  EXPECT_EQ(desktop_->runningObjects("word.application.11"), (std::vector<DispatchPtr>{first, second}));
  desktop_->revokeRunning("Word.application.11", first);
  EXPECT_EQ(desktop_->runningObjects("Word.application.11"), std::vector<DispatchPtr>{second});
}

// GetObject given resumeNext: the number the raising form raises, the instance
// it gives, and on a failure the reference left as it was (a failed Set).
TEST_F(ObjectActivationTest, TheFormThatGivesBackItsErrorReportsWhatTheRaisingFormRaises) {
  const DispatchPtr earlier = std::make_shared<FakeApplication>(0);
  const auto raisingForm = [this](const std::string& className) {
    try {
      return std::make_pair(desktop_->GetRunningObject(className), int32_t(0));
    } catch (const AutomationError& error) {
      return std::make_pair(DispatchPtr(), error.number());
    }
  };
  const auto check = [&](const std::string& className, const DispatchPtr& running) {
    SCOPED_TRACE(className);
    const auto [raised, number] = raisingForm(className);
    DispatchPtr reference = earlier;
    EXPECT_EQ(desktop_->GetRunningObject(className, reference, resumeNext), number);
    EXPECT_EQ(number, running ? 0 : 429);
    EXPECT_EQ(raised, running);
    EXPECT_EQ(reference, running ? running : earlier);
  };
  check("Word.application.11", nullptr);   // registered, none running
  check("Excel.application.11", nullptr);  // not registered
  const DispatchPtr word = desktop_->CreateObject("Word.application.11");
  check("WORD.application.11", word);
  desktop_->revokeRunning("Word.application.11", word);
  check("Word.application.11", nullptr);
  EXPECT_EQ(started_, 1);
}

}  // namespace
}  // namespace k58627::standin::testing
