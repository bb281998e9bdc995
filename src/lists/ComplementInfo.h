#pragma once
// ComplementInfo: the verdict's list of extra text items, implementing the
// host's interface of the same name; also reachable by member name.

#include "automation/DispatchObject.h"
#include "lists/GrowingList.h"
#include "host/AbstractModule.h"

namespace k58627 {

class ComplementInfo : public DispatchObject, public socle::ComplementInfo {
 public:
  void add(const std::string& soChaine) override { list_.add(soChaine); }
  int32_t count() override { return list_.count(); }
  std::string item(int32_t noItem) override { return list_.item(noItem); }

  std::string className() const override { return "ComplementInfo"; }

 protected:
  const MemberTable& members() const override;
  std::string errorSource() const override { return "K58627"; }

 private:
  GrowingList<std::string> list_;
};

}  // namespace k58627
