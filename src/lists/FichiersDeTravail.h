#pragma once
// FichiersDeTravail: a question's list of working files. Reached both as this
// C++ class and by member name (add, count, Item), with the dispatch
// identifiers of the component's type library.

#include <memory>

#include "automation/DispatchObject.h"
#include "lists/Fichier.h"
#include "lists/GrowingList.h"

namespace k58627 {

class FichiersDeTravail : public DispatchObject {
 public:
  static constexpr DispId kAdd = 0x60030001;
  static constexpr DispId kCount = 0x60030002;
  static constexpr DispId kItem = 0x68030000;

  void add(const std::string& siNomSource, const std::string& siNomDest, bool biModele);
  int32_t count() const { return list_.count(); }
  // A copy of the record at that position (0: the empty record); error 9 out of range.
  Fichier Item(int32_t noItem) const { return list_.at(noItem); }

  std::string className() const override { return "FichiersDeTravail"; }

 protected:
  const MemberTable& members() const override;
  std::string errorSource() const override { return "K58627"; }

 private:
  GrowingList<Fichier> list_;
};

}  // namespace k58627
