// Exercise 701 played the way the host plays it: the module created by its
// programmatic identifier from the registered library, driven only through
// AbstractModule, then released so that the library can unload.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ComponentFixture.h"
#include "automation/Call.h"
#include "component/abi/ResultCode.h"
#include "host/AbstractModule.h"
#include "standin/host/ComponentLibrary.h"
#include "standin/host/CreateObject.h"
#include "support/StandInSession.h"

using namespace k58627;

namespace {

class ExerciseThroughComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    setCurrentPlatform(session.desktop);
    library = standin::ComponentLibrary::load(k58627::testing::libraryFile());
    ASSERT_EQ(library->registerServer(), com::kOk);
    session.deliverCourseFiles(701);
  }
  void TearDown() override {
    library.reset();
    setCurrentPlatform(nullptr);
  }

  // The module by its programmatic identifier, narrowed to the host's interface.
  std::shared_ptr<socle::AbstractModule> createModule() {
    return std::dynamic_pointer_cast<socle::AbstractModule>(standin::createObject(*session.desktop, "K58627.Module"));
  }

  // The learner ticks the answer boxes of "Réponses.doc" (form fields 1 to 4).
  void tick(DispatchPtr& application, std::initializer_list<int16_t> boxes) {
    for (int16_t box : boxes) {
      Auto(application)
          .get("Documents")
          .get("Item", "Réponses.doc")
          .get("FormFields", box)
          .get("CheckBox")
          .put("Value", true);
    }
  }

  k58627::testing::StandInSession session;
  std::shared_ptr<standin::ComponentLibrary> library;
};

}  // namespace

TEST_F(ExerciseThroughComponent, ARightAnswerIsGradedAndTheLibraryUnloadsOnceAllIsReleased) {
  std::shared_ptr<socle::AbstractModule> module = createModule();
  ASSERT_NE(module, nullptr);
  DispatchPtr application;
  int32_t handle = -1;
  module->InitQuestion(701, session.workingFolder, application, handle, Variant::missing());
  ASSERT_NE(application, nullptr);
  EXPECT_NE(handle, -1);
  EXPECT_TRUE(session.exists(session.working("Association.doc")));
  EXPECT_TRUE(session.exists(session.working("Réponses.doc")));

  tick(application, {2, 4});
  module->TestePoint();
  EXPECT_FALSE(module->ErreurGenerale());
  EXPECT_EQ(module->CauseErreur(), "");
  EXPECT_FALSE(module->BravoNuance());
  std::shared_ptr<socle::ComplementInfo> complement = module->Complement();
  ASSERT_NE(complement, nullptr);
  EXPECT_EQ(complement->count(), 0);

  module->Quitter(application, handle);
  EXPECT_EQ(application, nullptr) << "the module quit the word processor it started";
  module.reset();
  EXPECT_EQ(library->canUnloadNow(), com::kFalse) << "the complement list is still held";
  complement.reset();
  EXPECT_EQ(library->canUnloadNow(), com::kOk);
}

TEST_F(ExerciseThroughComponent, AWrongAnswerGivesTheExercisesLetter) {
  std::shared_ptr<socle::AbstractModule> module = createModule();
  ASSERT_NE(module, nullptr);
  DispatchPtr application;
  int32_t handle = -1;
  module->InitQuestion(701, session.workingFolder, application, handle, Variant::missing());
  module->TestePoint();
  EXPECT_EQ(module->CauseErreur(), "A") << "no box ticked";
  tick(application, {1});
  module->TestePoint();
  EXPECT_EQ(module->CauseErreur(), "B");
  module->Quitter(application, handle);
}
