#pragma once
// ComplementView: the verdict's complement list, which the host receives as
// its ComplementInfo interface, made reachable by member name for scripts
// (Complement.Count, Complement.Item(1)).

#include <memory>

#include "automation/DispatchObject.h"
#include "host/AbstractModule.h"

namespace k58627::player {

class ComplementView : public DispatchObject {
 public:
  explicit ComplementView(std::shared_ptr<socle::ComplementInfo> list) : list_(std::move(list)) {}
  std::string className() const override { return "ComplementInfo"; }

 protected:
  const MemberTable& members() const override;

 private:
  socle::ComplementInfo& list() const;
  std::shared_ptr<socle::ComplementInfo> list_;
};

}  // namespace k58627::player
