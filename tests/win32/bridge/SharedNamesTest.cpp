// Names shared across the objects of a server: one identifier per name, the
// same in any process, mapped back to each object's own member; a name whose
// identifier another name holds keeps the object's own.

#include "win32/automation/SharedNames.h"

#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "automation/DispatchObject.h"
#include "win32/bridge/SampleObject.h"

using namespace k58627;
using namespace k58627::win32;

namespace {

// An object without the sample's members but one.
class OtherObject : public DispatchObject {
 public:
  std::string className() const override { return "Other"; }

 protected:
  const MemberTable& members() const override {
    static const MemberTable table =
        Members<OtherObject>().prop("Count", [](OtherObject&, Params&) { return Variant(int32_t(3)); }).build();
    return table;
  }
};

TEST(SharedNames, ANameHasOneIdentifierInAnyCaseWhateverTheObjectsOwn) {
  const DISPID name = shared_names::identifierFor("Name", 1);
  EXPECT_TRUE(shared_names::isShared(name));
  EXPECT_EQ(shared_names::identifierFor("NAME", 7), name);
  EXPECT_NE(shared_names::identifierFor("Count", 1), name);
  EXPECT_FALSE(shared_names::isShared(1));
  EXPECT_FALSE(shared_names::isShared(DISPID_VALUE));
  EXPECT_FALSE(shared_names::isShared(shared_names::kAnnouncementId));
}

TEST(SharedNames, ASharedIdentifierMapsBackToEachObjectsOwnMember) {
  auto sample = std::make_shared<k58627::testing::SampleObject>();
  auto other = std::make_shared<OtherObject>();
  const DISPID name = shared_names::identifierFor("Name", sample->idOfName("Name"));
  const DISPID count = shared_names::identifierFor("Count", other->idOfName("Count"));

  EXPECT_EQ(shared_names::ownIdentifier(*sample, name), sample->idOfName("Name"));
  EXPECT_EQ(shared_names::ownIdentifier(*other, count), other->idOfName("Count"));
  EXPECT_EQ(shared_names::ownIdentifier(*other, name), std::nullopt) << "the object lacks the member";
  EXPECT_EQ(shared_names::ownIdentifier(*sample, count), std::nullopt);
}

// An object that cannot resolve names at all (its server ended) says so.
TEST(SharedNames, AnotherFailureOfTheObjectsResolutionIsThrown) {
  class Ended : public k58627::testing::SampleObject {
   public:
    DispId idOfName(std::string_view) override { throw AutomationError::standard(errc::ServerUnavailable); }
  } ended;
  const DISPID name = shared_names::identifierFor("Name", 1);
  try {
    shared_names::ownIdentifier(ended, name);
    ADD_FAILURE() << "nothing thrown";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), errc::ServerUnavailable);
  }
}

TEST(SharedNames, AnIdentifierNeverGivenOutNamesNothing) {
  k58627::testing::SampleObject sample;
  EXPECT_EQ(shared_names::ownIdentifier(sample, 0x2ABCDEF0), std::nullopt);
}

// Two names folding to one identifier: the first keeps it, the second keeps
// the object's own identifier, outside the shared range.
TEST(SharedNames, ANameWhoseIdentifierAnotherHoldsKeepsTheObjectsOwn) {
  const DISPID first = shared_names::identifierFor("m6001d", 11);
  ASSERT_TRUE(shared_names::isShared(first));
  EXPECT_EQ(shared_names::identifierFor("mfd458", 12), 12);
  EXPECT_EQ(shared_names::identifierFor("M6001D", 13), first) << "the holder itself, in another case";
}

}  // namespace
