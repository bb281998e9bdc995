#pragma once
// ComplementInfo: the verdict's list of extra text items, implementing the
// host's interface of the same name; also reachable by member name.

#include "automation/DispatchObject.h"
#include "host/AbstractModule.h"
#include "lists/GrowingList.h"

namespace k58627 {

class ComplementInfo : public DispatchObject, public socle::ComplementInfo {
 public:
  void add(const std::string& soChaine) override { list_.add(std::make_shared<const std::string>(soChaine)); }
  int32_t count() override { return list_.count(); }
  std::string item(int32_t noItem) override {
    const SharedText& text = list_.at(noItem);
    return text ? *text : std::string();
  }

  std::string className() const override { return "ComplementInfo"; }

 protected:
  const MemberTable& members() const override;
  std::string errorSource() const override { return "K58627"; }

 private:
  // Each item's text is held once: a call by name hands it out shared, not copied.
  GrowingList<SharedText> list_;  // the empty item at position 0 is null
};

}  // namespace k58627
